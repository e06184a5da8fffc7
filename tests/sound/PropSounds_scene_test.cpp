// Prop sounds: a hit copies the prop's sound template at a loudness from the impulse, a copy too quiet to
// hear goes at once, nothing sounds in the first second, during a reset or with the sound switched off;
// a sliding sound follows its body's speed; a SoundObject picks its source by the hit's world x.
#include "sound/SeController.h"
#include "sound/SeManager.h"
#include "sound/SoundObject.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "props/ReactiveRoom.h"
#include "sound/SoundSynth.h"

using kr::Vec3;
using reactivetest::ReactiveRoom;

namespace {

class PropSounds : public ReactiveRoom {
 protected:
  void SetUp() override {
    ReactiveRoom::SetUp();
    LoadDen();
    crate = Find("Crate");
    ASSERT_NE(crate->GetComponent<SeManager>(), nullptr);
  }
  // The copies of the crate's knock now playing.
  std::vector<kr::AudioSource*> Knocks() const {
    std::vector<kr::AudioSource*> out;
    for (kr::Node* c : crate->GetChildren())
      if (c->activeSelf() && c->name == "Knock") out.push_back(c->GetComponent<kr::AudioSource>());
    return out;
  }
  // Throws the ball at the crate's -z face at `speed` and returns the loudness of the knock it makes
  // (0: none heard) once the ball has bounced off.
  float HitCrate(float speed) {
    Throw(Vec3(-30, 3, 84), Vec3(0, 0, speed));
    float heard = 0;
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      for (kr::AudioSource* s : Knocks()) heard = std::max(heard, s->volume);
    }
    return heard;
  }
  kr::Node* crate = nullptr;
};

}  // namespace

TEST_F(PropSounds, AHarderHitIsLouderAndATapIsNotHeard) {
  Seconds(1.1f);
  float soft = HitCrate(12), medium = HitCrate(25), hard = HitCrate(45);
  EXPECT_GT(soft, SeController::kQuiet);
  EXPECT_GT(medium, soft * 1.5f);
  EXPECT_GT(hard, medium * 1.3f);
  EXPECT_LE(hard, 1.0f);
  EXPECT_EQ(HitCrate(2), 0.0f) << "a tap's copy is quiet and goes in its first frame";
  EXPECT_TRUE(crate->GetChild(0)->name == "Knock" && !crate->GetChild(0)->activeSelf()) << "the template stays";
}

TEST_F(PropSounds, NoSoundInTheFirstSecondDuringAResetOrWithTheSoundOff) {
  EXPECT_EQ(HitCrate(40), 0.0f) << "bodies still settling";
  Seconds(1.0f);
  gc->reseting = true;
  EXPECT_EQ(HitCrate(40), 0.0f) << "during a reset";
  gc->reseting = false;
  GlobalDatas::soundOff = true;
  EXPECT_EQ(HitCrate(40), 0.0f) << "the sound switch is off";
  GlobalDatas::soundOff = false;
  EXPECT_GT(HitCrate(40), 0.3f);
  // Every copy goes once its clip has played.
  Seconds(0.5f);
  EXPECT_TRUE(Knocks().empty());
}

TEST_F(PropSounds, ASlidingSoundFollowsItsBodysSpeedAndEndsWhenItSlowsDown) {
  kr::Scene* scene = gc->GetNode()->GetScene();
  kr::Node* sled = scene->CreateNode("Sled");
  auto* body = sled->AddComponent<kr::Rigidbody>();
  sled->AddComponent<kr::BoxCollider>();
  body->SetUseGravity(false);
  sled->SetPosition(Vec3(0, 20, 60));
  kr::Node* templ = sled->CreateChild("Slide");
  templ->SetActive(false);
  auto* source = templ->AddComponent<kr::AudioSource>();
  source->clip = kr::AudioClipLibrary::Find("hum");
  source->loop = true;
  templ->AddComponent<SeController>();

  struct Case {
    float speed;
    bool lasts;
  } cases[] = {{9.0f, true}, {2.4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    body->SetVelocity(Vec3(c.speed, 0, 0));
    Frames(1);
    SeController* copy = SeController::Copy(templ);
    ASSERT_NE(copy, nullptr);
    copy->rig = body;
    kr::Ref<kr::Node> node(copy->GetNode());
    node->SetActive(true);
    auto* s = node->GetComponent<kr::AudioSource>();
    // Started at speed / 15 (above the quiet line for both), then it follows speed / 30.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->volume, c.speed / 30.0f, 1e-3f);
    Frames(2);
    EXPECT_EQ(node.Alive(), c.lasts);
    if (!c.lasts) continue;
    body->SetVelocity(Vec3(2.0f, 0, 0));
    Frames(3);
    EXPECT_FALSE(node.Alive()) << "slowed to speed 2: quiet, gone";
  }
}

TEST(SoundObjectPick, TheSourceIsTheLastDigitOfTheHitsWholeX) {
  const std::pair<float, int> cases[] = {{23.7f, 3}, {-0.4f, 0}, {5.2f, 5}, {-17.9f, 7}, {120.0f, 0}, {9.99f, 9}};
  for (auto [x, index] : cases) EXPECT_EQ(SoundObject::SourceIndexAt(x), index) << x;
}

TEST_F(PropSounds, ASoundObjectPlaysTheSourceAtTheHitAndNothingPastItsLast) {
  auto* chimes = Find("Chimes")->GetComponent<SoundObject>();
  ASSERT_NE(chimes, nullptr);
  EXPECT_FALSE(chimes->started);
  Seconds(1.1f);
  ASSERT_TRUE(chimes->started);
  ASSERT_EQ(chimes->sources.size(), 3u);
  auto playing = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < chimes->sources.size(); ++i)
      if (chimes->sources[i]->isPlaying()) on.push_back(static_cast<int>(i));
    return on;
  };
  // The chimes' face looks toward -z at z 89, from x 15 to 45.
  struct Case {
    float x;
    std::vector<int> plays;
  } cases[] = {{21.5f, {1}}, {32.4f, {2}}, {25.3f, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    for (auto& s : chimes->sources) s->Stop();
    Throw(Vec3(c.x, 2, 84), Vec3(0, 0, 30));
    Seconds(0.3f);
    EXPECT_EQ(playing(), c.plays);
  }
}
