// The number formats the hole-end panel and the course table share.
#pragma once
#include <string>

namespace ResultFormat {

// "+2", "-1", and "±0" for zero.
std::string Difference(int diff);
// coins ÷ maximum × 100, rounded to a whole number: 1 of 18 is "6"; "0" for a maximum of 0.
std::string PercentNumber(int coins, int maximum);
// The same followed by "%".
std::string Percent(int coins, int maximum);
// `format` with "{0}", "{1}", … replaced by the arguments in order.
std::string Fill(const std::string& format, std::initializer_list<std::string> args);

}  // namespace ResultFormat
