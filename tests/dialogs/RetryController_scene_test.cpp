// The hole's diamond dialog as the player sees it: the icons before and after a payment, and the count
// after an advert, on the real dialog the hole builds.
#include "hole/HoleTestSupport.h"

#include "dialogs/RetryController.h"
#include "platform/ui/RectTransform.h"

using holetest::FlatRoom;
using holetest::HoleFixture;

namespace {

class RetryDialogTest : public HoleFixture {
 protected:
  RetryController* OpenDialog() {
    Load(FlatRoom("fairway"));
    RetryController* d = gc->retryController.Get();
    EXPECT_NE(d, nullptr);
    if (!d) return nullptr;
    d->Open();
    Seconds(0.35f);
    EXPECT_TRUE(d->opened);
    return d;
  }
  static kr::Vec2 At(kr::Graphic* g) { return kr::RectTransform::Of(g->GetNode())->anchoredPosition; }
};

TEST_F(RetryDialogTest, ThePaymentSlidesTheOldCountOutAndTheNewOneInAndOpenPutsThemBack) {
  GlobalDatas::SetDiamond(5 - GlobalDatas::diamond_count);
  RetryController* d = OpenDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->diaCountText->text, "\u00d75");
  EXPECT_EQ(d->diaUpedText->text, "\u00d74");
  EXPECT_NEAR(d->diaUpedImage->color.a, 200 / 255.0f, 1e-4f);
  EXPECT_EQ(At(d->diaImage.Get()), kr::Vec2(-300, -5));
  EXPECT_EQ(At(d->diaUpedImage.Get()), kr::Vec2(135, -5));

  d->resetConf = true;  // a reset: no scene load, so the window can be looked at after it
  d->OnRetryYes();
  Seconds(0.5f);
  EXPECT_EQ(GlobalDatas::diamond_count, 4);
  EXPECT_NEAR(d->diaImage->color.a, 0, 1e-4f);
  EXPECT_NEAR(d->diaCountText->color.a, 0, 1e-4f);
  EXPECT_NEAR(d->diaArrowImage->color.a, 0, 1e-4f);
  EXPECT_NEAR(At(d->diaImage.Get()).x, -370, 0.01f);
  EXPECT_NEAR(d->diaUpedImage->color.a, 1, 1e-4f);
  EXPECT_NEAR(d->diaUpedText->color.a, 1, 1e-4f);
  EXPECT_NEAR(At(d->diaUpedImage.Get()).x, -85, 0.01f);
  EXPECT_EQ(d->GetReset(), "") << "the answer waits for the animation";
  Seconds(0.4f);
  EXPECT_EQ(d->GetReset(), "Yes");
  Seconds(0.4f);
  EXPECT_FALSE(d->GetNode()->activeSelf());

  d->Open();
  EXPECT_EQ(At(d->diaImage.Get()), kr::Vec2(-300, -5));
  EXPECT_NEAR(d->diaImage->color.a, 1, 1e-4f);
  EXPECT_EQ(d->diaCountText->text, "\u00d74");
}

TEST_F(RetryDialogTest, TheRewardAddsThreeUpTo999AndOpensTheQuestionAgain) {
  struct Case {
    int have;
    int after;
  } cases[] = {{0, 3}, {998, 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.have);
    GlobalDatas::SetDiamond(c.have - GlobalDatas::diamond_count);
    RetryController* d = OpenDialog();
    ASSERT_NE(d, nullptr);
    d->diaGet = true;  // the offer, whatever the count, as Yes with no diamonds leads to it
    d->OnRetryYes();
    Seconds(0.7f);
    EXPECT_EQ(d->diaGetCountText->text, "\u00d7" + std::to_string(c.have));
    EXPECT_EQ(d->diaGetUpedText->text, "\u00d7" + std::to_string(c.have + 3));
    // This hole runs without the persistent root: no advert can be shown, which counts as watched.
    d->OnDiaGetYes(true);
    Seconds(1.5f);
    EXPECT_EQ(GlobalDatas::diamond_count, c.after);
    Seconds(0.5f);
    EXPECT_TRUE(d->opened);
    EXPECT_EQ(d->diaCountText->text, "\u00d7" + std::to_string(c.after));
  }
}

}  // namespace
