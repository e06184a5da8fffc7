/*
 * Fills a Settings object from JSON and returns problems as text instead of stopping. Fields
 * builds a table tying each dotted path to a type, limits and a pointer into the object. ApplyJson
 * follows each path through the JSON, lets Apply check and store the value, then has FindUnknown
 * report keys the table lacks. ApplyFile adds reading and parsing, and Load layers two files over
 * the built-in values. ApplyOptions has to come after Load for flags to win. Current and
 * SetCurrent share one slot.
 */
#include "platform/app/Settings.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/CommandLine.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"

namespace kr {

namespace {

// `target` points into the Settings given to Fields, so an entry is valid only while that object
// lives. Its C++ type must match `type` (int, double, bool or std::string), because Apply and
// CurrentValue cast it without a check.
struct SettingField {
  enum class Type { Int, Number, Bool, String };
  std::string path;  // dotted
  Type type;
  void* target;
  double min = 0, max = 0;  // numbers only
};

std::vector<SettingField> Fields(Settings& s) {
  using T = SettingField::Type;
  std::vector<SettingField> f = {
      {"window.width", T::Int, &s.window.width, 1, 16384},
      {"window.height", T::Int, &s.window.height, 1, 16384},
      {"window.fullscreen", T::Bool, &s.window.fullscreen},
      {"adverts.isTest", T::Bool, &s.adverts.isTest},
      {"adverts.network.fill", T::Number, &s.adverts.network.fill, 0, 1},
      {"adverts.network.loadSeconds", T::Number, &s.adverts.network.loadSeconds, 0, 3600},
      {"adverts.network.loadFailure", T::Number, &s.adverts.network.loadFailure, 0, 1},
      {"adverts.network.noAnswer", T::Number, &s.adverts.network.noAnswer, 0, 1},
      {"adverts.network.loadTimeoutSeconds", T::Number, &s.adverts.network.loadTimeoutSeconds, 0.1, 3600},
      {"adverts.network.showFailure", T::Number, &s.adverts.network.showFailure, 0, 1},
      {"adverts.network.countdownSeconds", T::Number, &s.adverts.network.countdownSeconds, 0, 60},
      {"adverts.network.rewardSeconds", T::Number, &s.adverts.network.rewardSeconds, 0, 120},
      {"adverts.network.rewardAmount", T::Number, &s.adverts.network.rewardAmount, 0, 1000000},
      {"adverts.network.closeEarly", T::Number, &s.adverts.network.closeEarly, 0, 1},
      {"adverts.network.closeAfterSeconds", T::Number, &s.adverts.network.closeAfterSeconds, 0, 3600},
      {"adverts.network.seed", T::Int, &s.adverts.network.seed, 0, 2147483647},
      {"debug.enabled", T::Bool, &s.debug.enabled},
      {"links.storePage", T::String, &s.links.storePage},
      {"links.introductionPage", T::String, &s.links.introductionPage},
      {"links.policyPage", T::String, &s.links.policyPage},
      {"interstitial.waitPastAdvertSeconds", T::Number, &s.interstitial.waitPastAdvertSeconds, 0, 600},
  };
  // Both groups hold the same six names, so one loop adds them under two prefixes, for example
  // "adverts.units.iosReward" and "adverts.testUnits.iosReward".
  for (auto [group, units] : {std::pair{"adverts.units.", &s.adverts.units}, std::pair{"adverts.testUnits.", &s.adverts.testUnits}}) {
    std::string g = group;
    f.push_back({g + "androidInterstitial", T::String, &units->androidInterstitial});
    f.push_back({g + "androidBanner", T::String, &units->androidBanner});
    f.push_back({g + "androidReward", T::String, &units->androidReward});
    f.push_back({g + "iosInterstitial", T::String, &units->iosInterstitial});
    f.push_back({g + "iosBanner", T::String, &units->iosBanner});
    f.push_back({g + "iosReward", T::String, &units->iosReward});
  }
  return f;
}

std::string Range(const SettingField& f) {
  std::ostringstream s;
  s << f.min << " to " << f.max;
  return s.str();
}

// Sets one field from its JSON value; an empty result means it was fine.
std::string Apply(const SettingField& f, const nlohmann::json& v) {
  using T = SettingField::Type;
  switch (f.type) {
    case T::Int:
      // A value written as 1280.0 parses as floating point, so it is refused here although it is
      // whole.
      if (!v.is_number_integer()) return "expected a whole number, got " + v.dump();
      // Limits are inclusive and compared as double before narrowing to int, so a number too big
      // for int is refused, not cut. 70000 for window.width gives "expected 1 to 16384, got
      // 70000".
      if (v.get<double>() < f.min || v.get<double>() > f.max) return "expected " + Range(f) + ", got " + v.dump();
      *static_cast<int*>(f.target) = v.get<int>();
      return {};
    case T::Number:
      // Whole numbers pass too, so both 3 and 3.0 suit a Number field.
      if (!v.is_number()) return "expected a number, got " + v.dump();
      if (v.get<double>() < f.min || v.get<double>() > f.max) return "expected " + Range(f) + ", got " + v.dump();
      *static_cast<double*>(f.target) = v.get<double>();
      return {};
    case T::Bool:
      if (!v.is_boolean()) return "expected true or false, got " + v.dump();
      *static_cast<bool*>(f.target) = v.get<bool>();
      return {};
    case T::String:
      if (!v.is_string()) return "expected a string, got " + v.dump();
      *static_cast<std::string*>(f.target) = v.get<std::string>();
      return {};
  }
  return {};
}

nlohmann::json CurrentValue(const SettingField& f) {
  using T = SettingField::Type;
  switch (f.type) {
    case T::Int: return *static_cast<int*>(f.target);
    case T::Number: return *static_cast<double*>(f.target);
    case T::Bool: return *static_cast<bool*>(f.target);
    case T::String: return *static_cast<std::string*>(f.target);
  }
  return {};
}

// Recurses only below known keys, so an unknown group gives one message and its contents give
// none.
void FindUnknown(const nlohmann::json& node, const std::string& prefix, const std::set<std::string>& known,
                 const std::string& source, std::vector<std::string>& problems) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (!known.count(path)) {
      problems.push_back(source + ": unknown field " + path + " (ignored)");
      continue;
    }
    if (it->is_object()) FindUnknown(*it, path, known, source, problems);
  }
}

}  // namespace

std::vector<std::string> Settings::ApplyJson(const nlohmann::json& json, const std::string& source) {
  std::vector<std::string> problems;
  if (!json.is_object()) {
    problems.push_back(source + ": expected a JSON object, got " + json.dump());
    return problems;
  }
  std::vector<SettingField> fields = Fields(*this);
  std::set<std::string> known;  // every field and every group above one
  // "adverts.network.fill" adds "adverts", "adverts.network" and the full path. Without the
  // groups, FindUnknown would report them and never look inside.
  for (const SettingField& f : fields)
    for (size_t dot = f.path.find('.'); ; dot = f.path.find('.', dot + 1)) {
      known.insert(f.path.substr(0, dot));
      if (dot == std::string::npos) break;
    }
  std::set<std::string> badGroups;  // each reported once
  for (const SettingField& f : fields) {
    const nlohmann::json* node = &json;
    size_t start = 0;
    // Takes one path part per turn. For "adverts.network.fill", `start` is 0, 8, then 16; the last
    // search finds no dot, so `node` ends on the value of "fill".
    for (;;) {
      size_t dot = f.path.find('.', start);
      std::string part = f.path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      // An absent key is no problem: the field keeps its value, which lets a later file set only a
      // few fields. The check must also precede the lookup below, since operator[] on a const json
      // needs the key to exist.
      if (!node->contains(part)) {
        node = nullptr;
        break;
      }
      node = &(*node)[part];
      if (dot == std::string::npos) break;
      if (!node->is_object()) {
        std::string group = f.path.substr(0, dot);
        // Many fields share a group, so "adverts": 5 would otherwise be reported again for each
        // field below it.
        if (badGroups.insert(group).second)
          problems.push_back(source + ": " + group + ": expected an object, got " + node->dump());
        node = nullptr;
        break;
      }
      start = dot + 1;
    }
    if (!node) continue;
    std::string before = CurrentValue(f).dump();
    std::string why = Apply(f, *node);
    // Apply leaves the target untouched when it fails, so `before` is still the value in force.
    if (!why.empty()) problems.push_back(source + ": " + f.path + ": " + why + " (keeping " + before + ")");
  }
  FindUnknown(json, "", known, source, problems);
  return problems;
}

std::vector<std::string> Settings::ApplyFile(const std::filesystem::path& file, bool required) {
  // Opening a FIFO would block the start; a folder would read as an empty file.
  std::error_code ec;
  // The error_code overload does not throw, and links are followed. A missing file passes this
  // check and fails at the open below, where `required` decides whether to report it.
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return {file.string() + ": is not a regular file; the whole file is ignored"};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (!required) return {};
    return {file.string() + ": cannot read the settings file; using the built-in defaults"};
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json json;
  // Parsing finishes before a field is touched, so a syntax error changes nothing, while a bad
  // value later costs only its own field.
  try {
    json = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number past what a double holds
    std::string what = e.what();
    if (size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    return {file.string() + ": not valid JSON (" + what + "); the whole file is ignored"};
  }
  return ApplyJson(json, file.string());
}

void Settings::ApplyOptions(const AppOptions& options) {
  if (options.width) window.width = *options.width;
  if (options.height) window.height = *options.height;
  if (options.fullscreen) window.fullscreen = true;
  // Assigned either way, unlike the flags around it, which can only switch something on.
  adverts.network.simulatedViewer = options.headless;
  if (options.debug) debug.enabled = true;
}

std::filesystem::path Settings::DefaultsFile() { return AssetFolder::File("settings.json"); }

Settings Settings::Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile) {
  Settings s;
  // Order matters: the second file overwrites what the first one set. Problems are logged and
  // loading goes on.
  for (const std::string& p : s.ApplyFile(defaultsFile, true)) Log::Error("Settings: " + p);
  for (const std::string& p : s.ApplyFile(userFile, false)) Log::Error("Settings: " + p);
  return s;
}

// Built on first use, so Current gives the built-in defaults until SetCurrent is called.
// SetCurrent assigns into this same object, so references taken earlier see the new values.
static Settings& CurrentSlot() {
  static Settings s;
  return s;
}

const Settings& Settings::Current() { return CurrentSlot(); }
void Settings::SetCurrent(const Settings& settings) { CurrentSlot() = settings; }

}  // namespace kr
