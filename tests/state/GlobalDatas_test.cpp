// Global game state: first-use set-up, saving, loading (also in a new process), counters and stored flags.
#include "state/GlobalDatas.h"

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "GameStateFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

// Checks the global game state over its life: the initial values, the moment the set-up reads the
// store, what a save writes, how a load treats good, missing and damaged entries, and which
// counters are stored at once. Tests change the static fields directly or place raw entries
// through Prefs, then call the operations and compare the outcome. FillEveryRecord supplies
// recognisable records, and Snapshot turns the state into JSON so that two moments, or two
// processes, can be compared key by key. As the state is static, the tests depend on the fixture's
// engine reset or on ResetForTests to begin from known values.
extern char** environ;

namespace kr::test {
namespace {

using G = GlobalDatas;
using HoleResult = G::HoleResult;
using Mode = G::MyPlayMode;

// Every array a save covers, with its key prefix and the par table of its course.
struct StoredArray {
  const char* prefix;
  G::HoleResultArray* results;
  const std::array<int, 10>* pars;
};
// The entries point at the live arrays, so writing through them changes the game state. The par
// tables have ten entries, of which the loops here use the first nine, matching the nine slots by
// index.
std::vector<StoredArray> StoredArrays() {
  return {{"Championship", &G::championship_results, &G::course_one_hole_par},
          {"ChampionshipTwo", &G::championship_two_results, &G::course_two_hole_par},
          {"FreePlay", &G::freeplay_results, &G::course_one_hole_par},
          {"FreePlayTwo", &G::freeplay_two_results, &G::course_two_hole_par}};
}

// A distinct played record for every slot, negative differences included.
void FillEveryRecord() {
  int a = 0;
  for (auto& s : StoredArrays()) {
    for (int i = 0; i < 9; ++i) {
      int par = (*s.pars)[i];
      // The slots are numbered on across the arrays, giving scores from 1 to 7, and levels stay
      // within 0 to 4, so Load accepts the records. For array 2, slot 3: 21 % 7 is 0, so the score
      // is 1, the par 3, the difference -2 and the level 5 % 5 = 0.
      int score = 1 + (a * 9 + i) % 7;
      (*s.results)[i] = HoleResult{i + 1, par, score, score - par, (a + i) % 5};
    }
    a++;
  }
  G::hole_ten_result = HoleResult{10, 12, 15, 3, 4};
}

// Reads the fields directly and calls no GlobalDatas operation, so taking a snapshot does not
// start the first-use set-up. The engine reset test depends on this to see the state before the
// store is read.
nlohmann::json Snapshot() {
  auto records = [](const G::HoleResultArray& rs) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& r : rs) out.push_back({r.hole, r.par, r.score, r.diff, r.level});
    return out;
  };
  const HoleResult& t = G::hole_ten_result;
  return {{"championship", records(G::championship_results)},
          {"championshipTwo", records(G::championship_two_results)},
          {"freeplay", records(G::freeplay_results)},
          {"freeplayTwo", records(G::freeplay_two_results)},
          {"current", records(G::current_results)},
          {"holeTen", {t.hole, t.par, t.score, t.diff, t.level}},
          {"coin", G::coin_count},
          {"progress", G::course_one_progress},
          {"progressTwo", G::course_two_progress},
          {"diamond", G::diamond_count},
          {"selectHole", G::select_hole_number},
          {"selectCourse", G::select_course_number},
          {"mode", static_cast<int>(G::play_mode)},
          {"holeOut", G::hole_out},
          {"progressUp", G::progress_up}};
}

TEST_F(GameStateTest, FreshInstallStartsWithTheInitialState) {
  EXPECT_FALSE(G::IsFreePlay());
  EXPECT_EQ(G::coin_count, 0);
  EXPECT_EQ(G::diamond_count, 10);
  EXPECT_EQ(G::course_one_progress, 0);
  EXPECT_EQ(G::course_two_progress, 0);
  EXPECT_EQ(G::select_hole_number, 1);
  EXPECT_EQ(G::select_course_number, 1);
  EXPECT_EQ(G::play_mode, Mode::non);
  for (auto& s : StoredArrays())
    for (int i = 0; i < 9; ++i) EXPECT_EQ((*s.results)[i], (HoleResult{i + 1, (*s.pars)[i], 0, 0, 0})) << s.prefix << i;
  // The championship in progress starts with the pars of course one, just as the fresh free play
  // records do.
  EXPECT_EQ(G::current_results, G::freeplay_results);
  EXPECT_EQ(G::hole_ten_result, (HoleResult{10, 12, 0, 0, 0}));
  EXPECT_EQ(G::coin_color, kr::Color(1.0f, 0.9f, 0.3f, 1.0f));
  EXPECT_EQ(G::course_names[1], "Daddy's house");
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(GameStateTest, ModeQueriesFollowPlayMode) {
  struct Case {
    Mode mode;
    bool championship, freeplay;
  };
  for (Case c :
       {Case{Mode::non, false, false}, Case{Mode::freeplay, false, true}, Case{Mode::championship, true, false}}) {
    G::play_mode = c.mode;
    EXPECT_EQ(G::IsChampionship(), c.championship) << static_cast<int>(c.mode);
    EXPECT_EQ(G::IsFreePlay(), c.freeplay) << static_cast<int>(c.mode);
  }
}

// The diamond count comes into memory through the set-up alone. Once 42 has been read, neither a
// Load nor a second SetUp picks up the 7 stored later.
TEST_F(GameStateTest, DiamondCountIsReadOnceAtFirstUseAndNeverByLoad) {
  GlobalDatas::ResetForTests(false);  // a launch that has not used GlobalDatas yet
  Prefs::SetInt("DiamondCount", 42);
  EXPECT_EQ(G::SetCoin(0), 0);  // first use
  EXPECT_EQ(G::diamond_count, 42);
  Prefs::SetInt("DiamondCount", 7);
  G::Load();
  EXPECT_EQ(G::diamond_count, 42);
  G::SetUp();  // already set up: nothing is read again
  EXPECT_EQ(G::diamond_count, 42);
}

TEST_F(GameStateTest, AnEngineResetIsAFreshLaunchThatSetsUpOnFirstUse) {
  Engine::Get().Reset();
  // Taken after the reset and before any operation, so it holds the initial values without
  // anything from the store.
  const nlohmann::json start = Snapshot();
  const auto pars = G::course_one_hole_par;
  const auto names = G::course_names;
  G::SetUp();
  FillEveryRecord();
  G::coin_count = 12;
  G::play_mode = Mode::championship;
  G::select_course_number = 2;
  G::hole_out = true;
  G::course_one_hole_par[0] = 9;
  G::course_names[0] = "Elsewhere";
  G::coin_color = {0, 0, 0, 1};
  G::debugOn = true;
  G::SetDiamond(-3);
  // Makes sure the changes above really show in a snapshot; otherwise the comparison after the
  // reset would prove nothing.
  ASSERT_NE(Snapshot(), start);
  // A stored 4 differs from the initial 10, so the diamond count tells whether the set-up has run.
  // It stays 10 through the snapshot and becomes 4 once IsChampionship, the first operation after
  // the reset, is called.
  Prefs::SetInt("DiamondCount", 4);

  Engine::Get().Reset();
  EXPECT_EQ(Snapshot(), start);
  EXPECT_EQ(G::course_one_hole_par, pars);
  EXPECT_EQ(G::course_names, names);
  EXPECT_EQ(G::coin_color, (kr::Color{1.0f, 0.9f, 0.3f, 1.0f}));
  EXPECT_FALSE(G::debugOn);
  EXPECT_EQ(G::diamond_count, 10) << "the store is not read before the first use";
  EXPECT_FALSE(G::IsChampionship());
  EXPECT_EQ(G::diamond_count, 4) << "the first use runs the set-up, which reads the store";
}

TEST_F(GameStateTest, DamagedStoredDiamondCountIsClampedWithAWarning) {
  Prefs::SetInt("DiamondCount", 5000);
  GlobalDatas::ResetForTests();
  G::SetUp();
  EXPECT_EQ(G::diamond_count, 999);
  // The warning has to name the key and the value found in the store, not the 999 it was cut to.
  EXPECT_TRUE(Warned("\"DiamondCount\"", "5000"));
}

TEST_F(GameStateTest, SaveStoresExactlyTheNamedKeys) {
  G::Save();
  // Four arrays of nine slots make 36 keys, and these four bring the total to 40. DiamondCount is
  // not among them, because Save leaves it out and SetDiamond stores it.
  std::set<std::string> expected = {"HoleTen", "Coin", "CourseProgress", "CourseProgressTwo"};
  for (auto& s : StoredArrays())
    for (int i = 0; i < 9; ++i) expected.insert(s.prefix + std::to_string(i));
  std::vector<std::string> keys = Prefs::Keys();
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
  // Turning the list into a set would hide a key listed twice, so the length is checked as well.
  EXPECT_EQ(keys.size(), 40u);

  G::SetDiamond(-1);
  expected.insert("DiamondCount");
  keys = Prefs::Keys();
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
  EXPECT_EQ(InfoCount("Save"), 1);
}

TEST_F(GameStateTest, SaveLandsWholeOrNotAtAll) {
  G::coin_count = 9;
  // The store refuses the luxury record, which is written after all 36 course records.
  sqlite3* db = nullptr;
  // This is a second connection to the store's own file. The trigger becomes part of the database,
  // so it still applies to the store's writes after this connection is closed.
  ASSERT_EQ(sqlite3_open((dir / PrefStore::kFileName).c_str(), &db), SQLITE_OK);
  const char* trigger =
      "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.k = 'HoleTen' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
  ASSERT_EQ(sqlite3_exec(db, trigger, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  G::Save();
  // The course records written before the refusal must be rolled back with it, leaving no key
  // behind.
  EXPECT_TRUE(Prefs::Keys().empty());
  EXPECT_TRUE(Erred("Save", "nothing was written"));
}

TEST_F(GameStateTest, SaveWritesRecordsInTheirExactTextForm) {
  G::SetUp();
  // Keys count slots from 0 while records count holes from 1, so slot 2 is stored as FreePlay2
  // with hole 3.
  G::freeplay_results[2] = HoleResult{3, 3, 4, 1, 2};
  G::championship_two_results[0] = HoleResult{1, 3, 2, -1, 0};
  G::hole_ten_result = HoleResult{10, 12, 11, -1, 4};
  G::coin_count = 55;
  G::course_one_progress = 10;
  G::course_two_progress = 3;
  G::Save();
  EXPECT_EQ(Prefs::GetString("FreePlay2"), R"({"hole":3,"par":3,"score":4,"diff":1,"level":2})");
  EXPECT_EQ(Prefs::GetString("ChampionshipTwo0"), R"({"hole":1,"par":3,"score":2,"diff":-1,"level":0})");
  EXPECT_EQ(Prefs::GetString("HoleTen"), R"({"hole":10,"par":12,"score":11,"diff":-1,"level":4})");
  // A hole that was not played is saved too, with its par and zeros for the rest.
  EXPECT_EQ(Prefs::GetString("FreePlayTwo8"), R"({"hole":9,"par":5,"score":0,"diff":0,"level":0})");
  // The fallback of -1 differs from the expected numbers, so a missing key cannot pass for a
  // stored one.
  EXPECT_EQ(Prefs::GetInt("Coin", -1), 55);
  EXPECT_EQ(Prefs::GetInt("CourseProgress", -1), 10);
  EXPECT_EQ(Prefs::GetInt("CourseProgressTwo", -1), 3);
}

TEST_F(GameStateTest, SaveAndLoadRoundTripAfterARelaunchInThisProcess) {
  G::SetUp();
  FillEveryRecord();
  G::coin_count = 321;
  G::course_one_progress = 7;
  G::course_two_progress = 4;
  G::Save();
  nlohmann::json saved = Snapshot();
  // The reset inside puts the records back to their initial values, so whatever matches afterwards
  // must have come from the store.
  Relaunch();
  G::Load();
  nlohmann::json loaded = Snapshot();
  for (const char* k :
       {"championship", "championshipTwo", "freeplay", "freeplayTwo", "holeTen", "coin", "progress", "progressTwo"})
    EXPECT_EQ(loaded[k], saved[k]) << k;
  EXPECT_EQ(InfoCount("Load"), 1);
}

// Runs only as the child of SaveThenLoadInANewProcess: a real new launch of the game.
TEST(GlobalDatasNewProcess, DISABLED_LoadAndReport) {
  // The parent test passes both paths through the environment. The DISABLED_ prefix keeps this
  // test out of ordinary runs, where they would not be set.
  const char* data = getenv("KR_RELAUNCH_DATA");
  const char* out = getenv("KR_RELAUNCH_OUT");
  ASSERT_TRUE(data && out);
  ASSERT_EQ(Prefs::Open(data), PrefStore::OpenResult::Opened);
  // No SetUp comes before this call: as the first use in the process, Load has to run the set-up
  // itself, which is what brings in the stored diamond count the parent compares.
  G::Load();
  // The temporary stream is closed at the end of the statement, so the report is complete before
  // the process exits.
  std::ofstream(out) << Snapshot().dump();
  Prefs::Close();
}

TEST_F(GameStateTest, SaveThenLoadInANewProcess) {
  G::SetUp();
  FillEveryRecord();
  G::coin_count = 321;
  G::course_one_progress = 9;
  G::course_two_progress = 4;
  // Stored at once as 15, from the initial 10. Save does not write diamonds, so the child's count
  // depends on this call.
  G::SetDiamond(5);
  // Not saved: the new process must start these from their initial values.
  G::select_hole_number = 6;
  G::select_course_number = 2;
  G::play_mode = Mode::championship;
  G::hole_out = true;
  G::progress_up = true;
  G::current_results[3].score = 9;
  G::Save();
  nlohmann::json saved = Snapshot();
  // The parent lets go of the store before the child opens the same folder.
  Prefs::Close();

  std::string outFile = (dir / "child.json").string();
  std::vector<std::string> env = {"KR_RELAUNCH_DATA=" + dir.string(), "KR_RELAUNCH_OUT=" + outFile};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  // These pointers lead into the strings of env, so they are gathered once that list is complete;
  // adding to it later could move the strings. The list must end with a null pointer.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // On Linux this link names the running program, so the child is the same test binary.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=GlobalDatasNewProcess.DISABLED_LoadAndReport";
  std::string disabled = "--gtest_also_run_disabled_tests";
  // The filter alone would not run a disabled test; the second flag is needed too.
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  // Waiting comes before reading the report, so the file is not read while the child may still be
  // writing it.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  std::ifstream in(outFile);
  // GoogleTest can also exit with 0 when no test matched the filter, so the report itself is the
  // proof that the child's test ran.
  ASSERT_TRUE(in) << "the child wrote no report";
  nlohmann::json child = nlohmann::json::parse(in);
  for (const char* k : {"championship", "championshipTwo", "freeplay", "freeplayTwo", "holeTen", "coin", "progress",
                        "progressTwo", "diamond"})
    EXPECT_EQ(child[k], saved[k]) << k;
  // Gives a baseline of initial values for the fields that are not saved. The parent's own values
  // were changed above and would be the wrong thing to compare with.
  GlobalDatas::ResetForTests();
  nlohmann::json initial = Snapshot();
  for (const char* k : {"current", "selectHole", "selectCourse", "mode", "holeOut", "progressUp"})
    EXPECT_EQ(child[k], initial[k]) << k;
}

TEST_F(GameStateTest, LoadOnAnEmptyStoreKeepsRecordsAndZeroesCounts) {
  G::SetUp();
  FillEveryRecord();
  nlohmann::json before = Snapshot();
  // The counts start above zero so that the fall to 0 can be seen. Missing keys affect the two
  // kinds of data differently: records stay as they are in memory, while counts become 0.
  G::coin_count = 80;
  G::course_one_progress = 5;
  G::course_two_progress = 2;
  G::Load();
  nlohmann::json after = Snapshot();
  for (const char* k : {"championship", "championshipTwo", "freeplay", "freeplayTwo", "holeTen"})
    EXPECT_EQ(after[k], before[k]) << k;
  EXPECT_EQ(G::coin_count, 0);
  EXPECT_EQ(G::course_one_progress, 0);
  EXPECT_EQ(G::course_two_progress, 0);
  // A missing key is the normal case on a new install and is not reported as damage.
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(GameStateTest, LoadReplacesOnlySlotsThatHaveAStoredText) {
  G::SetUp();
  FillEveryRecord();
  // Copied before the load, as slot 4 gets no stored text and must come out unchanged next to slot
  // 3, which is replaced.
  HoleResult keptSlot = G::freeplay_results[4];
  Prefs::SetString("FreePlay3", R"({"hole":4,"par":3,"score":2,"diff":-1,"level":3})");
  Prefs::SetString("HoleTen", R"({"hole":10,"par":12,"score":20,"diff":8,"level":1})");
  G::Load();
  EXPECT_EQ(G::freeplay_results[3], (HoleResult{4, 3, 2, -1, 3}));
  EXPECT_EQ(G::freeplay_results[4], keptSlot);
  EXPECT_EQ(G::hole_ten_result, (HoleResult{10, 12, 20, 8, 1}));
}

TEST_F(GameStateTest, OddStoredTextsParseOrKeepTheRecordWithAWarning) {
  struct Case {
    const char* text;
    bool parsed;  // false: the record in memory is kept
    HoleResult expect;
    const char* warningNames;  // what the warning must name besides the key; empty: no warning
  };
  // Its par of 4 appears in none of the texts below, so a kept record cannot be mistaken for a
  // parsed one.
  const HoleResult kept{5, 4, 6, 2, 1};
  // The texts go to slot 4, so the hole must be 5. Missing score, difference or level become 0,
  // unknown members are ignored and the order is free, but a missing hole refuses the record.
  // Numbers must be whole and fit an int: 4294967296 is 2 to the power of 32 and would turn into 0
  // if cut to 32 bits. A level outside 0 to 4, a negative score or a par of 0 is refused as well.
  const Case cases[] = {
      {R"({"hole":5,"par":3,"score":4,"diff":1})", true, {5, 3, 4, 1, 0}, ""},
      {R"({"hole":5,"par":3,"score":4,"diff":1,"level":2,"bonus":9,"note":"x"})", true, {5, 3, 4, 1, 2}, ""},
      {R"({"level":2,"diff":-1,"score":2,"par":3,"hole":5})", true, {5, 3, 2, -1, 2}, ""},
      {R"( { "hole" : 5 , "par" : 3 } )", true, {5, 3, 0, 0, 0}, ""},
      {R"({"score":5})", false, kept, "\"hole\""},
      {R"({"hole":5,"par":3,"score":-2147483648,"diff":0,"level":0})", false, kept, "\"score\""},
      {"", false, kept, ""},
      {"not json", false, kept, "not valid JSON"},
      {R"({"hole":3,"par":3)", false, kept, "not valid JSON"},
      {R"({"hole":1}x)", false, kept, "not valid JSON"},
      {R"([3,3,4,1,2])", false, kept, "not a JSON object"},
      {"null", false, kept, "not a JSON object"},
      {R"({"hole":3,"par":3,"score":"4","diff":1,"level":2})", false, kept, "\"score\""},
      {R"({"hole":3,"par":3,"score":4,"diff":1,"level":2.5})", false, kept, "\"level\""},
      {R"({"hole":true})", false, kept, "\"hole\""},
      {R"({"hole":3,"par":3,"score":4294967296})", false, kept, "\"score\""},
      // Whole and typed, but nothing the game could have written.
      {R"({"hole":3,"par":3,"score":4,"diff":1,"level":2})", false, kept, "\"hole\" 3"},
      {R"({"hole":5,"par":3,"score":-1,"diff":-4,"level":0})", false, kept, "\"score\" -1"},
      {R"({"hole":5,"par":3,"score":2147483647,"diff":0,"level":0})", false, kept, "\"score\" 2147483647"},
      {R"({"hole":5,"par":3,"score":4,"diff":1,"level":5})", false, kept, "\"level\" 5"},
      {R"({"hole":5,"par":3,"score":4,"diff":1,"level":-1})", false, kept, "\"level\" -1"},
      {R"({"hole":5,"par":0,"score":4,"diff":4,"level":1})", false, kept, "\"par\" 0"},
      {R"({"hole":5,"par":3,"score":4,"diff":-2147483648,"level":1})", false, kept, "\"diff\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clearing here makes the count of warnings below belong to this case alone.
    lines.clear();
    G::ResetForTests();
    // Has to follow the reset, which would put the slot back to its initial record.
    G::freeplay_two_results[4] = kept;
    Prefs::SetString("FreePlayTwo4", c.text);
    G::Load();
    EXPECT_EQ(G::freeplay_two_results[4], c.expect);
    if (*c.warningNames) {
      // Stops the test when there is no warning, as the next line reads the first one.
      ASSERT_EQ(Warnings().size(), 1u);
      EXPECT_TRUE(Warned("\"FreePlayTwo4\"", c.warningNames)) << Warnings()[0];
    } else {
      EXPECT_TRUE(Warnings().empty()) << Warnings()[0];
    }
  }
}

TEST_F(GameStateTest, ValuesStoredAsTheWrongTypeAreDroppedWithAWarningNamingTheKey) {
  const HoleResult kept{1, 4, 6, 2, 1};
  G::freeplay_results[0] = kept;
  G::coin_count = 0;
  Prefs::SetInt("FreePlay0", 42);
  // The text is not converted to the number 12; the count ends at 0, as for a missing key.
  Prefs::SetString("Coin", "12");
  Prefs::SetInt("HoleTen", 7);
  G::Load();
  EXPECT_EQ(G::freeplay_results[0], kept);
  EXPECT_EQ(G::coin_count, 0);
  // Warnings about a wrong type put the key in single quotes, while those about a value out of
  // range use double quotes.
  EXPECT_TRUE(Warned("'FreePlay0'", "not a string")) << (Warnings().empty() ? "" : Warnings()[0]);
  EXPECT_TRUE(Warned("'Coin'", "not an integer")) << (Warnings().empty() ? "" : Warnings()[0]);
  EXPECT_TRUE(Warned("'HoleTen'", "not a string"));
  // One warning for each of the three wrong entries; the keys missing from the store add none.
  EXPECT_EQ(Warnings().size(), 3u);
}

TEST_F(GameStateTest, HoleTenIsCheckedAgainstItsOwnHoleNumber) {
  const HoleResult kept = G::hole_ten_result;
  // Hole 9 would suit the last slot of a course array, but this key accepts hole 10 alone.
  Prefs::SetString("HoleTen", R"({"hole":9,"par":3,"score":3,"diff":0,"level":4})");
  G::Load();
  EXPECT_EQ(G::hole_ten_result, kept);
  EXPECT_TRUE(Warned("\"HoleTen\"", "\"hole\" 9"));
  lines.clear();
  // The par may differ from the built-in 12: a stored 3 is accepted and replaces it.
  Prefs::SetString("HoleTen", R"({"hole":10,"par":3,"score":3,"diff":0,"level":4})");
  G::Load();
  EXPECT_EQ(G::hole_ten_result, (HoleResult{10, 3, 3, 0, 4}));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(GameStateTest, DamagedStoredCountsAreClampedWithAWarning) {
  Prefs::SetInt("Coin", 1500);
  Prefs::SetInt("CourseProgress", -4);
  // Progress of 10 is within the range and is kept without a warning, so just the other two
  // entries are reported.
  Prefs::SetInt("CourseProgressTwo", 10);
  G::Load();
  EXPECT_EQ(G::coin_count, 999);
  EXPECT_EQ(G::course_one_progress, 0);
  EXPECT_EQ(G::course_two_progress, 10);
  EXPECT_TRUE(Warned("\"Coin\"", "1500"));
  EXPECT_TRUE(Warned("\"CourseProgress\"", "-4"));
  EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(GameStateTest, CoinAndDiamondChangesSaturateAndAreStoredAtOnce) {
  struct Case {
    int start, add, expect;
  };
  // Adding INT_MAX to 500 would overflow a plain int sum, so the result has to be limited without
  // one. The case 10 + 0 shows that an unchanged count is stored too: the round before left 0 in
  // the store, and 10 must replace it.
  const Case cases[] = {{997, 5, 999}, {3, -5, 0},          {0, -1, 0},        {10, 0, 10},   {999, 1, 999},
                        {0, 999, 999}, {500, INT_MAX, 999}, {500, INT_MIN, 0}, {998, 1, 999}, {1, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
    G::coin_count = c.start;
    EXPECT_EQ(G::SetCoin(c.add), c.expect);
    EXPECT_EQ(G::coin_count, c.expect);
    EXPECT_EQ(Prefs::GetInt("Coin", -1), c.expect);
    G::diamond_count = c.start;
    EXPECT_EQ(G::SetDiamond(c.add), c.expect);
    EXPECT_EQ(G::diamond_count, c.expect);
    EXPECT_EQ(Prefs::GetInt("DiamondCount", -1), c.expect);
  }
}

TEST_F(GameStateTest, CoinsAndDiamondsSurviveARelaunchWithoutSave) {
  G::SetCoin(12);
  G::SetDiamond(-3);
  // The set-up in here already brings back the diamonds, 10 - 3 = 7. The coins return with the
  // Load that follows.
  Relaunch();
  G::Load();
  EXPECT_EQ(G::coin_count, 12);
  EXPECT_EQ(G::diamond_count, 7);
}

TEST_F(GameStateTest, UnlockFlagsAreReadFreshFromTheStore) {
  struct Case {
    bool stored;
    int value;
    bool expect;
  };
  // Any listed number other than 0 counts as set, -1 included; an absent key counts as not set.
  for (Case c :
       {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 2, true}, Case{true, -1, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(c.value) : std::string("absent"));
    // Removes the flags of the previous round, so the absent case is truly absent. The game state
    // is not reset between rounds, so a remembered answer would show up as a wrong one.
    Prefs::DeleteAll();
    if (c.stored) {
      Prefs::SetInt("LuxuryHome", c.value);
      Prefs::SetInt("Removeads", c.value);
    }
    EXPECT_EQ(G::GetLuxuryHome(), c.expect);
    EXPECT_EQ(G::GetRemovead(), c.expect);
  }
}

TEST_F(GameStateTest, ScenariosReachFieldsAndOperationsByName) {
  // Leaves the set-up undone, so the 33 stored next can be seen only if reading the field through
  // the registry starts it.
  G::ResetForTests(false);
  Prefs::SetInt("DiamondCount", 33);
  const ClassInfo* cls = Registry::Get().FindClass("GlobalDatas");
  ASSERT_NE(cls, nullptr);
  std::string e;
  EXPECT_EQ(cls->FindField("diamond_count")->get(nullptr).i, 33);  // reading sets up first

  const OpInfo* setCoin = cls->FindOp("SetCoin");
  ASSERT_NE(setCoin, nullptr);
  EXPECT_EQ(setCoin->invoke(nullptr, {Value::Int(5)}, e).i, 5) << e;
  EXPECT_EQ(cls->FindField("coin_count")->get(nullptr).i, 5);

  // Changed directly in memory, so the value read by name must show the live record and not an
  // earlier copy.
  G::freeplay_results[2].score = 4;
  Value results = cls->FindField("freeplay_results")->get(nullptr);
  ASSERT_EQ(results.items.size(), 9u);
  ASSERT_NE(results.items[2].Member("score"), nullptr);
  EXPECT_EQ(results.items[2].Member("score")->i, 4);
  EXPECT_EQ(results.items[2].Member("par")->i, 3);

  // The mode is set by its name as text, and the game's own query must then agree.
  EXPECT_TRUE(cls->FindField("play_mode")->set(nullptr, Value::String("championship"), e)) << e;
  EXPECT_TRUE(G::IsChampionship());
  EXPECT_EQ(cls->FindOp("SumPar")->invoke(nullptr, {Value::Int(2)}, e).i, 36);
  // The par table has no setter, so a scenario can read it by name but not change it.
  EXPECT_EQ(cls->FindField("course_one_hole_par")->set, nullptr);
}

}  // namespace
}  // namespace kr::test
