// The game's settings: assets/settings.json, overridden by the player's config file, then by flags.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kr {

struct AppOptions;

struct AdvertUnits {
  std::string androidInterstitial, androidBanner, androidReward;
  std::string iosInterstitial, iosBanner, iosReward;
};

// How the house advert network behaves on this machine, so every path can be tried.
struct AdvertNetworkSettings {
  double fill = 1.0;                 // chance that a load finds an advert, 0..1 (else: no fill)
  double loadSeconds = 0.5;          // real time from a load to its answer
  double loadFailure = 0.0;          // chance that a load fails with a network error, 0..1
  double noAnswer = 0.0;             // chance that a load never answers at all, 0..1
  double loadTimeoutSeconds = 10.0;  // a load without an answer by then has failed
  double showFailure = 0.0;          // chance that showing a loaded advert fails, 0..1
  double countdownSeconds = 3.0;     // a full-screen advert's close button appears after this long
  double rewardSeconds = 5.0;        // a rewarded advert must run this long to earn its reward
  double rewardAmount = 1.0;         // the reward a rewarded advert reports
  double closeEarly = 0.0;           // chance that the simulated viewer closes as soon as it can, 0..1
  double closeAfterSeconds = 6.0;    // the simulated viewer (runs without a window) closes after this long
  int seed = 1;                      // of the network's own dice, so a run is the same every time
  // Not from the files: set for runs without a window, where nobody else can close an advert.
  bool simulatedViewer = false;
};

// The defaults here are the ones shipped in assets/settings.json; the file is what the game reads.
struct Settings {
  struct Window {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
  } window;
  struct Adverts {
    bool isTest = true;  // use the network's test units instead of the game's own
    AdvertUnits units{"kestrune-android-interstitial", "kestrune-android-banner", "kestrune-android-reward",
                      "kestrune-ios-interstitial",     "kestrune-ios-banner",     "kestrune-ios-reward"};
    AdvertUnits testUnits{"house-test-android-interstitial", "house-test-android-banner", "house-test-android-reward",
                          "house-test-ios-interstitial",     "house-test-ios-banner",     "house-test-ios-reward"};
    AdvertNetworkSettings network;
  } adverts;
  struct Debug {
    bool enabled = false;  // the log panel, the debug console and the objects only testers see
  } debug;
  struct Links {
    std::string storePage = "https://kestrune.example/store";
    std::string introductionPage = "https://kestrune.example/about";
    std::string policyPage = "https://kestrune.example/";
  } links;
  struct Interstitial {
    // With no report from the advert, the between-hole scene goes on this long past the advert's own
    // length (its load and its run), as if it had closed.
    double waitPastAdvertSeconds = 5.0;
  } interstitial;

  // Applies the fields a file sets. A field of the wrong type or out of range keeps its earlier
  // value; returns one message per problem, each naming the file and the field. A missing file
  // is a problem only when `required`.
  std::vector<std::string> ApplyFile(const std::filesystem::path& file, bool required);
  std::vector<std::string> ApplyJson(const nlohmann::json& json, const std::string& source);
  void ApplyOptions(const AppOptions& options);

  // The shipped defaults, then the player's file; problems go to the log.
  static Settings Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile);
  static std::filesystem::path DefaultsFile();

  // The settings of this run, for the modules that read them.
  static const Settings& Current();
  static void SetCurrent(const Settings& settings);
};

}  // namespace kr
