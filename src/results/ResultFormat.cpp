/*
 * Turns numbers into the short texts of the result tables and puts such texts into the numbered
 * places of a format string.
 */
#include "results/ResultFormat.h"

#include <cmath>
#include <vector>

namespace ResultFormat {

std::string Difference(int diff) {
  if (diff > 0) return "+" + std::to_string(diff);
  if (diff < 0) return std::to_string(diff);
  return "\u00b10";
}

std::string PercentNumber(int coins, int maximum) {
  if (maximum == 0) return "0";
  // Converted to float first, as whole-number division would give 0 for any count below the
  // maximum.
  float percent = static_cast<float>(coins) / static_cast<float>(maximum) * 100.0f;
  return std::to_string(std::lround(percent));
}

std::string Percent(int coins, int maximum) { return PercentNumber(coins, maximum) + "%"; }

std::string Fill(const std::string& format, std::initializer_list<std::string> args) {
  std::vector<std::string> values(args);
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        std::string index = format.substr(i + 1, close - i - 1);
        if (index.find_first_not_of("0123456789") == std::string::npos) {
          size_t n = std::stoul(index);
          // An index without an argument, such as {3} with three values, is copied out unchanged.
          if (n < values.size()) {
            out += values[n];
            // Continues after the closing brace, so inserted text is not searched for places
            // itself.
            i = close;
            continue;
          }
        }
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace ResultFormat
