// The game's global state that outlives scenes: wallet, progress, choices, hole results and their storage.
#pragma once
#include <array>
#include <string>

#include "platform/core/Math.h"

// Static members only; never instantiated.
//
// The fields are plain statics so scenes read and write them directly. Their one-time set-up (which
// reads "DiamondCount" from the store) runs on the first call of any operation below, or of SetUp();
// the boot scene calls SetUp() once the store is open, so no scene sees the fields before it. Until
// then they hold the same initial values, with the diamond count at its fresh-install 10. Code that
// runs without the boot scene (tests) and writes a field before any operation calls SetUp() first,
// or the set-up will overwrite what it wrote.
class GlobalDatas {
 public:
  enum class MyPlayMode : int { non = 0, freeplay = 1, championship = 2 };

  struct HoleResult {
    int hole = 0;
    int par = 0;
    int score = 0;  // 0: not played
    int diff = 0;   // score - par
    int level = 0;  // coins collected, summed over plays
    bool operator==(const HoleResult&) const = default;
  };
  using HoleResultArray = std::array<HoleResult, 9>;

  static int coin_count;
  static int course_one_progress;
  static int course_two_progress;
  static int select_hole_number;
  static int select_course_number;
  static bool hole_out;
  static bool progress_up;
  static MyPlayMode play_mode;
  static std::array<int, 10> course_one_hole_par;
  static std::array<int, 10> course_two_hole_par;
  static std::array<std::string, 4> course_names;
  static int championship_sum_coin;
  static int freeplay_sum_coin;
  static int diamond_count;
  static bool debugOn;
  static bool soundOff;
  static kr::Color coin_color;
  static bool bannerIsShow;
  static HoleResultArray championship_results;
  static HoleResultArray championship_two_results;
  static HoleResultArray freeplay_results;
  static HoleResultArray freeplay_two_results;
  static HoleResultArray current_results;
  static HoleResult hole_ten_result;

  static bool IsChampionship();
  static bool IsFreePlay();

  static HoleResultArray HoleResults(int course);
  static HoleResult HoleTen();
  static void ResetCurrentResults(int corse);
  static int SumPar(int course);
  static int SumLevel(MyPlayMode mode);
  static int SumScore(MyPlayMode mode);
  static int SumDiff(MyPlayMode mode);
  static int GetHoleLOA(MyPlayMode mode, int hole);

  static void Save();
  static void Load();
  static int SetCoin(int add);
  static int SetDiamond(int add);
  static bool GetLuxuryHome();
  static bool GetRemovead();

  static void TransitionScene(const std::string& scene, bool simp);
  static void BannerView(bool show);
  static void SetBGM(int controll);
  static void SetSE(int controll, int se);

  // Runs the one-time set-up if it has not run in this process yet.
  static void SetUp();
  // A fresh launch for tests: every field back as at process start, then the set-up, reading the store
  // as it is now. With setUpNow false the set-up waits for the next use, as at process start; the
  // engine's reset runs it that way.
  static void ResetForTests(bool setUpNow = true);

 private:
  static void RunSetUp();
  // Every field to its value at process start.
  static void AssignInitial();
  static bool set_up;
  static int sum_par;
  static int sum_par_course;  // the course sum_par was computed for; 0 when none
};
