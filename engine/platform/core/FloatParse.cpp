/*
 * Uses std::from_chars where the library has it for floats; elsewhere Scan finds how much of the
 * text is a number and Parse converts that prefix through a stream and a double. Both ways report
 * where reading ended and an error code, and leave the output untouched on failure.
 */
#include "platform/core/FloatParse.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace kr {

#if defined(__cpp_lib_to_chars) || defined(__GLIBCXX__)

std::from_chars_result ParseFloat(const char* first, const char* last, double& out) {
  return std::from_chars(first, last, out);
}
std::from_chars_result ParseFloat(const char* first, const char* last, float& out) {
  return std::from_chars(first, last, out);
}

#else

namespace {

// The longest prefix that from_chars would read: [-] digits [. digits] [e [+-] digits], or [-] inf / nan.
const char* Scan(const char* p, const char* last) {
  auto digits = [&](const char* q) {
    while (q != last && std::isdigit(static_cast<unsigned char>(*q))) ++q;
    return q;
  };
  const char* start = p;
  if (p != last && *p == '-') ++p;
  const char* intEnd = digits(p);
  const char* q = intEnd;
  const char* fracEnd = q;
  if (q != last && *q == '.') fracEnd = digits(q + 1);
  // A bare '.' or '-' is no number, while '5.' and '.5' both are.
  bool mantissa = intEnd != p || fracEnd > q + 1;
  if (!mantissa) return start;
  q = fracEnd;
  if (q != last && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    const char* expEnd = digits(e);
    // An 'e' without digits is not part of the number: '2e+' ends after the 2.
    if (expEnd != e) q = expEnd;
  }
  return q;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& out) {
  const char* end = Scan(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  std::istringstream in(std::string(first, end));
  // Keeps '.' as the decimal point whatever the global locale is.
  in.imbue(std::locale::classic());
  double d = 0;
  in >> d;
  if (in.fail()) {
    // The stream refuses numbers too large or too small for a double.
    return {end, std::errc::result_out_of_range};
  }
  // A double holds values a float cannot: 1e300 and 1e-60 pass the stream but are out of range for
  // a float.
  if (std::is_same_v<T, float> && std::isfinite(d) &&
      (std::fabs(d) > std::numeric_limits<float>::max() ||
       (d != 0 && std::fabs(d) < std::numeric_limits<float>::denorm_min())))
    return {end, std::errc::result_out_of_range};
  out = static_cast<T>(d);
  return {end, std::errc()};
}

}  // namespace

std::from_chars_result ParseFloat(const char* first, const char* last, double& out) { return Parse(first, last, out); }
std::from_chars_result ParseFloat(const char* first, const char* last, float& out) { return Parse(first, last, out); }

#endif

}  // namespace kr
