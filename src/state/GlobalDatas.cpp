/*
 * Holds the game's shared state in static fields: progress, records per hole, coins, diamonds and
 * the current selection. The registered operations each call SetUp first, which fills in fresh
 * values once and reads the stored diamonds; the other stored progress arrives only with Load.
 * Records are stored as JSON text, one key per hole, and are checked on the way in so that a
 * damaged one leaves the record in memory alone. Save writes what Load reads, while diamonds are
 * written by SetDiamond as they change. Scene changes, the banner and the sounds are passed on to
 * their managers.
 */
#include "state/GlobalDatas.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "flow/Transition.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "services/MobileAdsManager.h"
#include "sound/BGMManager.h"

namespace {

using HoleResult = GlobalDatas::HoleResult;
using HoleResultArray = GlobalDatas::HoleResultArray;
using MyPlayMode = GlobalDatas::MyPlayMode;

// The first nine entries are the course's holes and the last is hole ten, which has a record of
// its own. The nine add up to 30 here and to 36 for course two.
constexpr std::array<int, 10> kCourseOnePar = {3, 3, 3, 3, 4, 4, 3, 3, 4, 12};
constexpr std::array<int, 10> kCourseTwoPar = {3, 4, 3, 4, 4, 4, 5, 4, 5, 12};
constexpr int kFreeplayMaxLevel = 4;
constexpr int kChampionshipMaxLevel = 2;
constexpr int kCountMax = 999;
constexpr int kFreshDiamonds = 10;
// Beyond anything a hole allows: a stored record past these was not written by the game.
constexpr int kMaxPar = 20;
// Also the upper limit for diff, which Plausible checks against the same constant.
constexpr int kMaxStrokes = 999;

// Index i holds hole i + 1; the lookups by hole number rely on that offset.
constexpr HoleResultArray MakeResults(const std::array<int, 10>& pars) {
  HoleResultArray out{};
  for (int i = 0; i < 9; ++i) out[i] = HoleResult{i + 1, pars[i], 0, 0, 0};
  return out;
}

constexpr HoleResult MakeHoleTen(const std::array<int, 10>& pars) {
  return HoleResult{10, pars[9], 0, 0, 0};
}

// Takes 64 bits so that a caller can add first and clamp afterwards without overflowing an int.
int ClampCount(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, 0, kCountMax));
}

// Member names in the order they are written; the order is part of the stored form.
struct Member {
  const char* name;
  // A pointer to the member, so ToText and FromText walk the same table and cannot disagree on a
  // name. A new stored field needs only a row there, plus a bound in Plausible.
  int HoleResult::*field;
};
constexpr Member kMembers[] = {{"hole", &HoleResult::hole},
                               {"par", &HoleResult::par},
                               {"score", &HoleResult::score},
                               {"diff", &HoleResult::diff},
                               {"level", &HoleResult::level}};

std::string ToText(const HoleResult& r) {
  // The ordered variant keeps the order of insertion, where the plain one would sort the names. A
  // result reads {"hole":3,"par":3,"score":4,"diff":1,"level":2}.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Member& m : kMembers) j[m.name] = r.*m.field;
  return j.dump();
}

// Missing members read as 0 and unknown ones are ignored; anything else odd rejects the whole text.
bool FromText(const std::string& text, HoleResult& out, std::string& problem) {
  // The last argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    problem = "is not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    problem = "is not a JSON object";
    return false;
  }
  HoleResult r;
  for (const Member& m : kMembers) {
    auto it = j.find(m.name);
    if (it == j.end()) continue;
    // A value written as 3.0 is a float to the parser and is refused, as are true and "3".
    if (!it->is_number_integer()) {
      problem = std::string("has a member \"") + m.name + "\" that is not an integer";
      return false;
    }
    // The parser keeps non-negative integers as unsigned. They are compared as such, because
    // 18446744073709551615 read as a signed value would turn into -1 and pass.
    bool inRange = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                            : it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX;
    if (!inRange) {
      problem = std::string("has a member \"") + m.name + "\" outside the 32-bit range";
      return false;
    }
    r.*m.field = static_cast<int>(it->get<int64_t>());
  }
  // Written only once every member has passed, so a rejected text leaves out untouched.
  out = r;
  return true;
}

// What the game itself could have stored for hole `hole`; anything else is damage.
bool Plausible(const HoleResult& r, int hole, std::string& problem) {
  struct Bound {
    const char* name;
    int value, lo, hi;
  };
  // Since FromText reads missing members as 0, a text of {} gets this far and fails here on
  // "hole", as does a record without a par. A missing score, diff or level passes as 0. The level
  // limit is the freeplay one for every record; the championship tallies clamp to their own lower
  // maximum when they read.
  const Bound bounds[] = {{"hole", r.hole, hole, hole},
                          {"par", r.par, 1, kMaxPar},
                          {"score", r.score, 0, kMaxStrokes},
                          {"diff", r.diff, -kMaxPar, kMaxStrokes},
                          {"level", r.level, 0, kFreeplayMaxLevel}};
  for (const Bound& b : bounds)
    if (b.value < b.lo || b.value > b.hi) {
      problem = std::string("has \"") + b.name + "\" " + std::to_string(b.value) + ", outside " + std::to_string(b.lo) +
                ".." + std::to_string(b.hi);
      return false;
    }
  return true;
}

// Sums of records set in memory may be anything: add wide and saturate.
int Saturate(int64_t sum) { return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)); }

// Keeps a long damaged text from flooding the log: 200 bytes come out as 60 and three dots.
std::string Snippet(const std::string& text) {
  constexpr size_t kMax = 60;
  return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

void LoadRecord(const std::string& key, int hole, HoleResult& slot) {
  std::string text = kr::Prefs::GetString(key, "");
  // An empty text is no damage: the slot keeps its record and nothing is logged.
  if (text.empty()) return;
  std::string problem;
  HoleResult read;
  bool ok = false;
  // An exception here ends in the same warning as a failed check, so one bad record cannot stop
  // Load from reading the rest.
  try {
    ok = FromText(text, read, problem) && Plausible(read, hole, problem);
  } catch (const std::exception& e) {
    problem = std::string("could not be read (") + e.what() + ")";
  }
  if (!ok) {
    kr::Log::Warning("Load: stored \"" + key + "\" " + problem + " (text: " + Snippet(text) +
                     "); keeping the record in memory");
    return;
  }
  slot = read;
}

void SaveArray(const char* prefix, const HoleResultArray& results) {
  // Keys count from 0 while holes count from 1: "FreePlay0" is hole 1. The second course's prefix
  // goes on with a letter, so its keys cannot collide with the first's.
  for (size_t i = 0; i < results.size(); ++i) kr::Prefs::SetString(prefix + std::to_string(i), ToText(results[i]));
}

void LoadArray(const char* prefix, HoleResultArray& results) {
  // Hands over the hole number the key stands for, so a record stored under another hole's key is
  // rejected: "FreePlay3" must say hole 4.
  for (size_t i = 0; i < results.size(); ++i)
    LoadRecord(prefix + std::to_string(i), static_cast<int>(i) + 1, results[i]);
}

// A stored count outside its range is damage, not a choice: say so and clamp it.
int ReadStoredCount(const char* key, int def, int lo, int hi, const char* who) {
  // Only the returned value is corrected; the stored one stays until something writes the key
  // again. A stored "Coin" of 1500 gives 999 and a warning.
  int v = kr::Prefs::GetInt(key, def);
  if (v < lo || v > hi) {
    int clamped = std::clamp(v, lo, hi);
    kr::Log::Warning(std::string(who) + ": stored \"" + key + "\" is " + std::to_string(v) + ", outside " +
                     std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(clamped));
    return clamped;
  }
  return v;
}

// Picks by the selected course, not by an argument, so the tallies change meaning when
// select_course_number does. Any other course gives null, which the tallies turn into 0.
const HoleResultArray* FreeplayArray() {
  switch (GlobalDatas::select_course_number) {
    case 1:
      return &GlobalDatas::freeplay_results;
    case 2:
      return &GlobalDatas::freeplay_two_results;
    default:
      return nullptr;
  }
}

const HoleResultArray* ChampionshipArray() {
  switch (GlobalDatas::select_course_number) {
    case 1:
      return &GlobalDatas::championship_results;
    case 2:
      return &GlobalDatas::championship_two_results;
    default:
      return nullptr;
  }
}

// The array the coin and stroke tallies read for a mode, with its coin maximum per hole.
const HoleResultArray* TallyArray(MyPlayMode mode, int& maxLevel) {
  switch (mode) {
    case MyPlayMode::freeplay:
      maxLevel = kFreeplayMaxLevel;
      return FreeplayArray();
    case MyPlayMode::championship:
      maxLevel = kChampionshipMaxLevel;
      return ChampionshipArray();
    // Mode non has no tally array and leaves maxLevel as the caller set it; SumDiff handles that
    // mode before it gets here.
    default:
      return nullptr;
  }
}

}  // namespace

// Every field gets its value at process start from AssignInitial, the one list of initial values.
int GlobalDatas::coin_count;
int GlobalDatas::course_one_progress;
int GlobalDatas::course_two_progress;
int GlobalDatas::select_hole_number;
int GlobalDatas::select_course_number;
bool GlobalDatas::hole_out;
bool GlobalDatas::progress_up;
GlobalDatas::MyPlayMode GlobalDatas::play_mode;
std::array<int, 10> GlobalDatas::course_one_hole_par;
std::array<int, 10> GlobalDatas::course_two_hole_par;
std::array<std::string, 4> GlobalDatas::course_names;
int GlobalDatas::championship_sum_coin;
int GlobalDatas::freeplay_sum_coin;
int GlobalDatas::diamond_count;
bool GlobalDatas::debugOn;
bool GlobalDatas::soundOff;
kr::Color GlobalDatas::coin_color;
bool GlobalDatas::bannerIsShow;
GlobalDatas::HoleResultArray GlobalDatas::championship_results;
GlobalDatas::HoleResultArray GlobalDatas::championship_two_results;
GlobalDatas::HoleResultArray GlobalDatas::freeplay_results;
GlobalDatas::HoleResultArray GlobalDatas::freeplay_two_results;
GlobalDatas::HoleResultArray GlobalDatas::current_results;
GlobalDatas::HoleResult GlobalDatas::hole_ten_result;
int GlobalDatas::sum_par;
int GlobalDatas::sum_par_course;
// Defined after every other field, so they all exist when this assigns them.
bool GlobalDatas::set_up = (AssignInitial(), false);

void GlobalDatas::SetUp() {
  if (set_up) return;
  // Set before the work, not after: RunSetUp calls HoleResults and HoleTen, which call SetUp
  // themselves and would otherwise recurse without end.
  set_up = true;
  RunSetUp();
}

// Runs at process start, again in RunSetUp and on a reset. It touches neither set_up nor the
// preference store. A new field needs a line here, or it would carry its old value through a
// reset.
void GlobalDatas::AssignInitial() {
  coin_count = 0;
  course_one_progress = 0;
  course_two_progress = 0;
  select_hole_number = 1;
  select_course_number = 1;
  hole_out = false;
  progress_up = false;
  play_mode = MyPlayMode::non;

  course_one_hole_par = kCourseOnePar;
  course_two_hole_par = kCourseTwoPar;
  course_names = {"My Home", "Daddy's house", "Luxury Home", "Remove ads"};

  // Nine holes at two coins each make 18, and nine at four make 36; both follow from the maximum
  // levels and must change with them.
  championship_sum_coin = 18;
  freeplay_sum_coin = 36;
  diamond_count = kFreshDiamonds;

  debugOn = false;
  soundOff = false;
  coin_color = {1.0f, 0.9f, 0.3f, 1.0f};
  bannerIsShow = false;

  championship_results = MakeResults(kCourseOnePar);
  championship_two_results = MakeResults(kCourseTwoPar);
  freeplay_results = MakeResults(kCourseOnePar);
  freeplay_two_results = MakeResults(kCourseTwoPar);
  current_results = MakeResults(kCourseOnePar);
  hole_ten_result = MakeHoleTen(kCourseOnePar);
  sum_par = 0;
  // Course 0 marks the cached sum as belonging to no real course. The pair is still right for
  // SumPar(0), whose answer is 0.
  sum_par_course = 0;
}

void GlobalDatas::RunSetUp() {
  // Anything written straight to a field before the first SetUp is lost at this point. It also has
  // to come before the calls below, which read the par tables.
  AssignInitial();
  // The one value the set-up takes from the store; coins, progress and records wait for Load.
  diamond_count = ReadStoredCount("DiamondCount", kFreshDiamonds, 0, kCountMax, "GlobalDatas");
  // The set-up fills the records through the operations, as the game's start always has.
  championship_results = HoleResults(1);
  championship_two_results = HoleResults(2);
  freeplay_results = HoleResults(1);
  freeplay_two_results = HoleResults(2);
  current_results = HoleResults(1);
  hole_ten_result = HoleTen();
}

void GlobalDatas::ResetForTests(bool setUpNow) {
  // Back to the values a new process holds before its first use of the class.
  AssignInitial();
  // Cleared after the assignment, so the next operation sets up afresh. The preference store is
  // left as it is, so the diamond count comes back from there.
  set_up = false;
  if (setUpNow) SetUp();
}

bool GlobalDatas::IsChampionship() {
  SetUp();
  return play_mode == MyPlayMode::championship;
}

bool GlobalDatas::IsFreePlay() {
  SetUp();
  return play_mode == MyPlayMode::freeplay;
}

GlobalDatas::HoleResultArray GlobalDatas::HoleResults(int course) {
  SetUp();
  kr::Log::Info("HoleResults()");
  HoleResultArray out{};
  for (int hole = 1; hole <= 9; ++hole) {
    // A course other than 1 or 2 still gets nine numbered records, but with par 0.
    int par = course == 2 ? course_two_hole_par[hole - 1] : course == 1 ? course_one_hole_par[hole - 1] : 0;
    out[hole - 1] = HoleResult{hole, par, 0, 0, 0};
  }
  return out;
}

GlobalDatas::HoleResult GlobalDatas::HoleTen() {
  SetUp();
  // Taken from course one's table whatever course is selected, so the par is 12.
  return HoleResult{10, course_one_hole_par[9], 0, 0, 0};
}

// Starts a round with clean records for the given course; the saved freeplay and championship
// arrays are not touched.
void GlobalDatas::ResetCurrentResults(int corse) {
  SetUp();
  current_results = HoleResults(corse);
}

int GlobalDatas::SumPar(int course) {
  SetUp();
  // The cache holds one course at a time and never looks at the tables again. That works as long
  // as the par tables stay fixed after the set-up.
  if (sum_par_course == course) return sum_par;
  const std::array<int, 10>* pars = course == 1 ? &course_one_hole_par : course == 2 ? &course_two_hole_par : nullptr;
  int sum = 0;
  // Hole ten is left out: course one gives 30, not 42. An unknown course adds up to 0 and is
  // cached like the others.
  if (pars)
    for (int i = 0; i < 9; ++i) sum += (*pars)[i];
  sum_par = sum;
  sum_par_course = course;
  return sum;
}

int GlobalDatas::SumLevel(MyPlayMode mode) {
  SetUp();
  int maxLevel = 0;
  const HoleResultArray* results = TallyArray(mode, maxLevel);
  if (!results) return 0;
  int sum = 0;
  // Clamped hole by hole, so a single odd record cannot push the total past the course maximum. A
  // level of 4 counts as 2 in championship mode.
  for (const HoleResult& r : *results) sum += std::clamp(r.level, 0, maxLevel);
  return sum;
}

int GlobalDatas::SumScore(MyPlayMode mode) {
  SetUp();
  int maxLevel = 0;
  const HoleResultArray* results = TallyArray(mode, maxLevel);
  if (!results) return 0;
  // Fields can be set to any int through the registry, so the sum runs in 64 bits and Saturate
  // brings it back. The scores themselves are not clamped.
  int64_t sum = 0;
  for (const HoleResult& r : *results) sum += r.score;
  return Saturate(sum);
}

int GlobalDatas::SumDiff(MyPlayMode mode) {
  SetUp();
  int maxLevel = 0;
  // Mode non means the round in progress here, unlike in SumLevel and SumScore, where it gives 0.
  const HoleResultArray* results = mode == MyPlayMode::non ? &current_results : TallyArray(mode, maxLevel);
  if (!results) return 0;
  int64_t sum = 0;
  for (const HoleResult& r : *results) sum += r.diff;
  return Saturate(sum);
}

int GlobalDatas::GetHoleLOA(MyPlayMode mode, int hole) {
  SetUp();
  // Answered before the mode is looked at, so hole ten gives its level in every mode and for every
  // course.
  if (hole == 10) return std::clamp(hole_ten_result.level, 0, kFreeplayMaxLevel);
  int maxLevel = 0;
  const HoleResultArray* results = TallyArray(mode, maxLevel);
  // Guards the index below: hole numbers run from 1 to 9 and the array from 0 to 8.
  if (!results || hole < 1 || hole > 9) return 0;
  return std::clamp((*results)[hole - 1].level, 0, maxLevel);
}

void GlobalDatas::Save() {
  SetUp();
  kr::Log::Info("Save");
  // One transaction: a save lands whole or not at all, and costs one flush instead of forty.
  kr::Prefs::Transaction save;
  // The writes belong between opening the transaction and its Commit. Each prefix and key has to
  // match the one in Load, or that part of the progress is not found again.
  SaveArray("Championship", championship_results);
  SaveArray("ChampionshipTwo", championship_two_results);
  SaveArray("FreePlay", freeplay_results);
  SaveArray("FreePlayTwo", freeplay_two_results);
  kr::Prefs::SetString("HoleTen", ToText(hole_ten_result));
  kr::Prefs::SetInt("Coin", coin_count);
  kr::Prefs::SetInt("CourseProgress", course_one_progress);
  kr::Prefs::SetInt("CourseProgressTwo", course_two_progress);
  // The fields in memory stay as they are on a failure, so a later Save can try again.
  if (!save.Commit()) kr::Log::Error("Save: the preference store refused the save; nothing was written");
}

void GlobalDatas::Load() {
  // Must come before the reads: a first set-up happening later would put fresh records over the
  // loaded ones.
  SetUp();
  kr::Log::Info("Load");
  LoadArray("Championship", championship_results);
  LoadArray("ChampionshipTwo", championship_two_results);
  LoadArray("FreePlay", freeplay_results);
  LoadArray("FreePlayTwo", freeplay_two_results);
  LoadRecord("HoleTen", 10, hole_ten_result);
  // Unlike a record, a count with no stored entry does not keep its value in memory but falls back
  // to 0.
  coin_count = ReadStoredCount("Coin", 0, 0, kCountMax, "Load");
  // Course one counts the luxury hole as its tenth.
  course_one_progress = ReadStoredCount("CourseProgress", 0, 0, 10, "Load");
  course_two_progress = ReadStoredCount("CourseProgressTwo", 0, 0, 10, "Load");
}

// Adds to the count rather than replacing it, and a negative amount spends. The new total is
// stored at once, without waiting for Save.
int GlobalDatas::SetCoin(int add) {
  SetUp();
  // Widened before the addition, then held to 0..999: 998 and 5 give 999, and 5 and -8 give 0.
  // Spending too much is not reported, so a caller has to check the count beforehand.
  coin_count = ClampCount(static_cast<int64_t>(coin_count) + add);
  kr::Prefs::SetInt("Coin", coin_count);
  return coin_count;
}

int GlobalDatas::SetDiamond(int add) {
  SetUp();
  diamond_count = ClampCount(static_cast<int64_t>(diamond_count) + add);
  // Save leaves this key out, so this write is what carries diamonds over to the next start, where
  // RunSetUp reads them.
  kr::Prefs::SetInt("DiamondCount", diamond_count);
  return diamond_count;
}

bool GlobalDatas::GetLuxuryHome() {
  SetUp();
  // Read from the store on every call, with no copy in a field, so a change to the key shows at
  // once. A missing key means false.
  return kr::Prefs::GetInt("LuxuryHome", 0) != 0;
}

bool GlobalDatas::GetRemovead() {
  SetUp();
  return kr::Prefs::GetInt("Removeads", 0) != 0;
}

void GlobalDatas::TransitionScene(const std::string& scene, bool simp) {
  SetUp();
  // Loads directly when the caller asks for the simple way or when there is no Transition to play;
  // otherwise the Transition does the loading.
  if (simp || !Transition::In) {
    kr::SceneManager::Get().LoadSceneAsync(scene);
    return;
  }
  Transition::In->TransitionLoadScene(scene);
}

void GlobalDatas::BannerView(bool show) {
  SetUp();
  MobileAdsManager* ads = MobileAdsManager::In.Get();
  // Without an ads manager bannerIsShow keeps its old value, since no banner was shown or closed.
  if (!ads) return;
  // Removed ads win over the request: asking to show then closes the banner instead.
  bool effective = show && !GetRemovead();
  if (effective)
    ads->WatchBannerView();
  else
    ads->CloseBannerView();
  // Records what was done, not what was asked for.
  bannerIsShow = effective;
}

void GlobalDatas::SetBGM(int controll) {
  SetUp();
  BGMManager* manager = BGMManager::In.Get();
  if (!manager) return;
  // 0 plays, 1 stops, 2 pauses and 3 resumes; other codes do nothing. SetSE uses the same codes
  // for the interface sounds.
  switch (controll) {
    case 0:
      manager->PlayBGM();
      break;
    case 1:
      manager->StopBGM();
      break;
    case 2:
      manager->PauseBGM();
      break;
    case 3:
      manager->UnPauseBGM();
      break;
    default:
      break;
  }
}

void GlobalDatas::SetSE(int controll, int se) {
  SetUp();
  BGMManager* manager = BGMManager::In.Get();
  if (!manager) return;
  switch (controll) {
    case 0:
      // The only code that uses se, which PlaySE takes as the number of the clip.
      manager->PlaySE(se);
      break;
    case 1:
      manager->StopSE();
      break;
    case 2:
      manager->PauseSE();
      break;
    case 3:
      manager->UnPauseSE();
      break;
    default:
      break;
  }
}

namespace {

// Like StaticField, but reading or writing through the registry first runs the one-time set-up.
template <class M>
void AddField(kr::ClassInfo& info, const std::string& name, M* ptr, bool writable = true) {
  kr::FieldInfo f;
  f.name = name;
  // The object argument is ignored, as the field is static. Capturing the bare pointer works for
  // the same reason: the field lives as long as the process.
  f.get = [ptr](void*) {
    GlobalDatas::SetUp();
    return kr::ValueTraits<M>::To(*ptr);
  };
  // A read-only field gets no setter at all, so f.set stays empty.
  if (writable)
    f.set = [ptr](void*, const kr::Value& v, std::string& e) {
      // Before the write, not after: otherwise the next operation would run the set-up and wipe
      // the value just written.
      GlobalDatas::SetUp();
      return kr::ValueTraits<M>::From(v, *ptr, e);
    };
  // Registering a name again replaces its entry without listing it twice in the order.
  if (!info.fields.count(name)) info.fieldOrder.push_back(name);
  info.fields[name] = std::move(f);
}

}  // namespace

KR_REGISTER(GlobalDatas) {
  using G = GlobalDatas;
  // One engine reset is a fresh launch of the game too; the set-up runs again on first use.
  kr::Engine::Get().resets.Add([] { G::ResetForTests(false); });
  // These numbers stand for the modes outside the C++ code, so they have to agree with the enum's
  // own values.
  kr::RegisterEnum<G::MyPlayMode>("MyPlayMode", {{"non", 0}, {"freeplay", 1}, {"championship", 2}});
  kr::RegisterClass<G::HoleResult>("HoleResult")
      .Field("hole", &G::HoleResult::hole)
      .Field("par", &G::HoleResult::par)
      .Field("score", &G::HoleResult::score)
      .Field("diff", &G::HoleResult::diff)
      .Field("level", &G::HoleResult::level);
  kr::RegisterClass<G>("GlobalDatas")
      .StaticOp("IsChampionship", &G::IsChampionship)
      .StaticOp("IsFreePlay", &G::IsFreePlay)
      .StaticOp("HoleResults", &G::HoleResults)
      .StaticOp("HoleTen", &G::HoleTen)
      .StaticOp("ResetCurrentResults", &G::ResetCurrentResults)
      .StaticOp("SumPar", &G::SumPar)
      .StaticOp("SumLevel", &G::SumLevel)
      .StaticOp("SumScore", &G::SumScore)
      .StaticOp("SumDiff", &G::SumDiff)
      .StaticOp("GetHoleLOA", &G::GetHoleLOA)
      .StaticOp("Save", &G::Save)
      .StaticOp("Load", &G::Load)
      .StaticOp("SetCoin", &G::SetCoin)
      .StaticOp("SetDiamond", &G::SetDiamond)
      .StaticOp("GetLuxuryHome", &G::GetLuxuryHome)
      .StaticOp("GetRemovead", &G::GetRemovead)
      .StaticOp("TransitionScene", &G::TransitionScene)
      .StaticOp("BannerView", &G::BannerView)
      .StaticOp("SetBGM", &G::SetBGM)
      .StaticOp("SetSE", &G::SetSE);
  // The fields go in through AddField, which needs the class entry itself, so that access by name
  // sees the same set-up state as the operations above.
  kr::ClassInfo& info = kr::Registry::Get().AddClass("GlobalDatas", typeid(G));
  AddField(info, "coin_count", &G::coin_count);
  AddField(info, "course_one_progress", &G::course_one_progress);
  AddField(info, "course_two_progress", &G::course_two_progress);
  AddField(info, "select_hole_number", &G::select_hole_number);
  AddField(info, "select_course_number", &G::select_course_number);
  AddField(info, "hole_out", &G::hole_out);
  AddField(info, "progress_up", &G::progress_up);
  AddField(info, "play_mode", &G::play_mode);
  // The tables never change after set-up.
  AddField(info, "course_one_hole_par", &G::course_one_hole_par, false);
  AddField(info, "course_two_hole_par", &G::course_two_hole_par, false);
  AddField(info, "course_names", &G::course_names, false);
  AddField(info, "championship_sum_coin", &G::championship_sum_coin, false);
  AddField(info, "freeplay_sum_coin", &G::freeplay_sum_coin, false);
  // A write here changes only the field; SetDiamond is what stores the count. The same goes for
  // coin_count and SetCoin.
  AddField(info, "diamond_count", &G::diamond_count);
  AddField(info, "debugOn", &G::debugOn);
  AddField(info, "soundOff", &G::soundOff);
  AddField(info, "coin_color", &G::coin_color, false);
  AddField(info, "bannerIsShow", &G::bannerIsShow);
  // Written records are not checked on this path, which is why the tallies clamp levels and add in
  // 64 bits.
  AddField(info, "championship_results", &G::championship_results);
  AddField(info, "championship_two_results", &G::championship_two_results);
  AddField(info, "freeplay_results", &G::freeplay_results);
  AddField(info, "freeplay_two_results", &G::freeplay_two_results);
  AddField(info, "current_results", &G::current_results);
  AddField(info, "hole_ten_result", &G::hole_ten_result);
}
