// The texts the select screens build from the tallies: coins, percentages, scores; and their log lines.
#pragma once
#include <string>

#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace SelectTexts {

// "12/36"
std::string Coins(int have, int of);
// 12 of 36 gives "33%": worked in single precision and rounded, as the panel always showed it.
std::string Percent(int have, int of);
// "Score  --" with no score; else "Score 31+4", "Score 29-2", "Score 27 ±0".
std::string ChampScore(int score, int diff);
// The format with {0} the par and {1} the best score, "-" for a hole never played.
std::string Scores(const std::string& format, int par, int score);

// "Class Operation" in the engine's log.
void Log(const char* cls, const char* op);
// The text on `node` (or nothing when there is none).
void SetText(kr::Node* node, const std::string& text);
void SetText(kr::Text* t, const std::string& text);

}  // namespace SelectTexts
