/*
 * Turns tallies and scores into display strings, and puts strings on text components, skipping
 * null targets. The builders keep no state between calls.
 */
#include "selection/SelectTexts.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace SelectTexts {

std::string Coins(int have, int of) { return std::to_string(have) + "/" + std::to_string(of); }

std::string Percent(int have, int of) {
  // A zero total shows "0%" without dividing. lround takes halves away from zero: 1 of 8 is 12.5
  // and shows "13%".
  float share = of == 0 ? 0.0f : static_cast<float>(have) / static_cast<float>(of) * 100.0f;
  return std::to_string(static_cast<int>(std::lround(share))) + "%";
}

std::string ChampScore(int score, int diff) {
  if (score <= 0) return "Score  --";
  std::string s = "Score " + std::to_string(score);
  if (diff == 0) return s + " \u00b10";
  if (diff > 0) return s + "+" + std::to_string(diff);
  // A negative number brings its own minus sign.
  return s + std::to_string(diff);
}

std::string Scores(const std::string& format, int par, int score) {
  std::string best = std::to_string(score);
  if (best == "0") best = "-";
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += std::to_string(par);
      // With the loop's own step this passes all three characters: "{0}/{1}" with par 36 and score
      // 0 gives "36/-".
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += best;
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

void Log(const char* cls, const char* op) { kr::Log::Info(std::string(cls) + " " + op); }

void SetText(kr::Node* node, const std::string& text) {
  if (!node) return;
  if (auto* t = node->GetComponent<kr::Text>()) t->text = text;
}

void SetText(kr::Text* t, const std::string& text) {
  if (t) t->text = text;
}

}  // namespace SelectTexts
