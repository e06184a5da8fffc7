// Reads a decimal floating-point number as std::from_chars does (no locale, no leading space or '+'),
// also where the standard library has no floating-point from_chars (libc++ before 17; there a float
// goes through a double, and infinity and nan are not read).
#pragma once
#include <charconv>

namespace kr {

std::from_chars_result ParseFloat(const char* first, const char* last, double& out);
std::from_chars_result ParseFloat(const char* first, const char* last, float& out);

}  // namespace kr
