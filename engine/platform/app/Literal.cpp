/*
 * Turns script text into Literal values, or throws a Malformed ScenarioError when the text is no
 * value. FromToken settles quoted tokens itself and hands the rest to FromText, which tries a
 * string, true or false, null, a number, a vector and at last a bare name. ListFromText cuts its
 * input with SplitList and sends each part through FromText. The functions share no state, so they
 * can be called in any order.
 */
#include "platform/app/Literal.h"

#include <cctype>
#include <charconv>

#include "platform/app/ScenarioError.h"
#include "platform/core/FloatParse.h"
#include "platform/core/Registry.h"

namespace kr {

static std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits at commas outside quotes and brackets.
static std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      // ReadQuoted leaves i just past the closing quote, and the step back cancels the loop's ++i.
      // In "a,b",2 it goes from 0 to 5, back to 4, and the loop lands on the comma at 5.
      Tokenizer::ReadQuoted(text, i);
      --i;
      continue;
    }
    if (c == '(' || c == '[') depth++;
    if (c == ')' || c == ']') depth--;
    if (c == ',' && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last part is added even when empty, so "1," gives two parts and FromText then complains
  // about the missing second value.
  parts.push_back(text.substr(start));
  return parts;
}

bool Literal::ParseNumber(std::string_view text, Value& out) {
  std::string_view body = text;
  bool negative = false;
  // std::from_chars takes a leading minus but no plus, so the sign is cut off here and only a
  // minus is put back.
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  bool looksNumeric = !body.empty() && (std::isdigit(static_cast<unsigned char>(body[0])) ||
                                        (body[0] == '.' && body.size() > 1 && std::isdigit(static_cast<unsigned char>(body[1]))));
  // False means "try another form". Past this point the text has to be a number or the call
  // throws: -x returns false, 3abc throws.
  if (!looksNumeric) return false;
  std::string normal = (negative ? "-" : "") + std::string(body);
  const char* first = normal.data();
  const char* last = normal.data() + normal.size();
  // Without a point or exponent the number is an Int, so 7 is an Int and 1e3 is a Float.
  if (body.find_first_of(".eE") == std::string_view::npos) {
    int64_t i = 0;
    auto r = std::from_chars(first, last, i);
    if (r.ec == std::errc::result_out_of_range)
      throw ScenarioError::Malformed("integer out of range: " + std::string(text));
    if (r.ec == std::errc() && r.ptr == last) {
      out = Value::Int(i);
      return true;
    }
  } else {
    double d = 0;
    auto r = ParseFloat(first, last, d);
    if (r.ec == std::errc() && r.ptr == last) {
      out = Value::Float(d, false);
      return true;
    }
  }
  throw ScenarioError::Malformed("not a number: " + std::string(text));
}

Literal Literal::FromToken(const Token& token) {
  if (token.quoted) {
    Literal l;
    l.value = Value::String(token.text);
    return l;
  }
  return FromText(token.text);
}

Literal Literal::FromText(std::string_view raw) {
  std::string_view text = Trim(raw);
  Literal l;
  if (text.empty()) throw ScenarioError::Malformed("a value is missing");
  if (text[0] == '"') {
    size_t pos = 0;
    l.value = Value::String(Tokenizer::ReadQuoted(text, pos));
    // Catches leftovers such as "a"b, where the string ends before the text does.
    if (pos != text.size()) throw ScenarioError::Malformed("unexpected text after a string: " + std::string(text));
    return l;
  }
  if (text == "true" || text == "false") {
    l.value = Value::Bool(text == "true");
    return l;
  }
  if (text == "null") {
    l.isNull = true;
    return l;
  }
  if (ParseNumber(text, l.value)) return l;
  if (text.front() == '(') {
    if (text.back() != ')') throw ScenarioError::Malformed("a vector must end with ')': " + std::string(text));
    // For (1,2) this passes on 1,2, whose two parts make a Vec2.
    std::vector<std::string_view> parts = SplitList(text.substr(1, text.size() - 2));
    if (parts.size() < 2 || parts.size() > 4)
      throw ScenarioError::Malformed("a vector has 2 to 4 numbers: " + std::string(text));
    Vec4 v(0.0f);
    for (size_t k = 0; k < parts.size(); ++k) {
      Value n;
      if (!ParseNumber(Trim(parts[k]), n))
        throw ScenarioError::Malformed("a vector holds numbers only: " + std::string(text));
      std::string tooBig;
      if (!DoubleFitsFloat(n.AsDouble(), tooBig))
        throw ScenarioError::Malformed("a vector's numbers must fit in 32 bits: " + tooBig);
      v[static_cast<int>(k)] = static_cast<float>(n.AsDouble());
    }
    if (parts.size() == 2) l.value = Value::Vector(Vec2(v));
    else if (parts.size() == 3) l.value = Value::Vector(Vec3(v));
    else l.value = Value::Vector(v);
    return l;
  }
  // Other forms have been ruled out by now, so a bracket, comma or quote left in the text cannot
  // belong to a bare name.
  if (text.find_first_of("()[],\"") != std::string_view::npos)
    throw ScenarioError::Malformed("not a value: " + std::string(text));
  l.isName = true;
  l.value = Value::String(std::string(text));
  return l;
}

std::vector<Literal> Literal::ListFromText(std::string_view text) {
  std::vector<Literal> out;
  if (Trim(text).empty()) return out;
  for (std::string_view part : SplitList(text)) out.push_back(FromText(part));
  return out;
}

}  // namespace kr
