// The UI model drawn offscreen: shapes and rich text where their rects say, canvas-group fades,
// canvas sorting, control tints, a held joystick, scroll clipping, fills and icons.
#include <string>
#include <vector>

#include "UiDrawFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace kr;
using test::Near;

namespace {
// Builds UI trees in code, renders them offscreen and probes pixels at canvas points. Positions
// are given in canvas units with y up from the bottom left; the fixture's At scales them and flips
// y to reach the pixel. Draw renders the tree as it stands, while anything that depends on input
// or time needs Frame first. Most probes sit well away from edges, so antialiasing does not affect
// them. Unless a test gives a colour, boxes are white and the background reads as black.
class UiModelDraw : public test::UiDrawFixture {};
}  // namespace

TEST_F(UiModelDraw, RoundedRectCircleAndRichTextLandWhereTheirRectsAre) {
  Node* root = MakeCanvas(0)->GetNode();
  Node* panel = Box(root, "panel", {100, 100}, {600, 300}, Color(0.2f, 0.6f, 1.0f, 1));
  ImageOf(panel)->shape = ImageShape::RoundedRect;
  // The corner's circle is centred on (200, 200). The probe at (110, 110) is 127 units from it,
  // beyond the radius of 100, so it must stay black although it is inside the rect.
  ImageOf(panel)->cornerRadius = 100;
  Node* dot = Box(root, "dot", {800, 100}, {300, 300}, Color(0, 1, 0, 1));
  ImageOf(dot)->shape = ImageShape::Circle;
  Node* label = root->CreateChild("label");
  auto* rt = RectTransform::Of(label);
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f);
  rt->anchoredPosition = {100, 700};
  rt->sizeDelta = {1400, 300};
  Text* text = label->AddComponent<Text>();
  text->text = "<color=#FF0000>RED</color> WHITE";
  text->fontSize = 150;
  text->alignment = TextAlign::MiddleLeft;

  PixelImage img = Draw();
  // The panel's colour in bytes: 0.2 × 255 = 51, 0.6 × 255 = 153 and 1 gives 255.
  EXPECT_TRUE(Near(At(img, {400, 250}), 51, 153, 255)) << At(img, {400, 250});
  EXPECT_TRUE(Near(At(img, {110, 110}), 0, 0, 0)) << "the corner is cut round: " << At(img, {110, 110});
  EXPECT_TRUE(Near(At(img, {110, 250}), 51, 153, 255)) << "the straight edge is filled";
  EXPECT_TRUE(Near(At(img, {950, 250}), 0, 255, 0)) << At(img, {950, 250});
  // The circle's centre is (950, 250) and its radius 150; this point is 198 away.
  EXPECT_TRUE(Near(At(img, {810, 110}), 0, 0, 0)) << "outside the circle, inside its rect";
  EXPECT_TRUE(Near(At(img, {750, 250}), 0, 0, 0)) << "between the shapes";
  EXPECT_EQ(At(img, {1500, 50}).r, 0) << "nothing drawn where there is no UI";

  // Red glyph pixels all lie left of the white ones, inside the text's rect.
  int redCount = 0, whiteCount = 0, redRight = -1, whiteLeft = kWidth;
  // Rows count downwards, so the rect's top at 1000 gives the smaller row y0 and its bottom at 700
  // the larger y1.
  int x0 = PxX(100), x1 = PxX(1500), y0 = PxY(1000), y1 = PxY(700);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Rgba8 p = img.At(x, y);
      // Both tests ask for nearly pure colours, which leaves out the blended pixels on glyph
      // edges.
      if (p.r > 200 && p.g < 60 && p.b < 60) {
        redCount++;
        redRight = std::max(redRight, x);
      } else if (p.r > 200 && p.g > 200 && p.b > 200) {
        whiteCount++;
        whiteLeft = std::min(whiteLeft, x);
      }
    }
  EXPECT_GT(redCount, 20);
  EXPECT_GT(whiteCount, 20);
  EXPECT_LT(redRight, whiteLeft) << "the tagged word is red, the rest white";
  int outside = 0;
  // Samples the top row of the picture and a row three pixels above the rect, over the full width.
  for (int x = 0; x < kWidth; ++x)
    for (int y : {0, y0 - 3}) outside += img.At(x, y).r > 30;
  EXPECT_EQ(outside, 0) << "no glyph above the text's rect";
}

TEST_F(UiModelDraw, CanvasGroupAlphaMultipliesDownTheTreeAndZeroHidesTheSubtree) {
  Node* root = MakeCanvas(0)->GetNode();
  Box(root, "plain", {0, 0}, {300, 300});
  Node* half = Box(root, "half", {400, 0}, {300, 300});
  half->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // Placed within the half group, so it covers 400..700 on both axes of the canvas. Its own 0.5
  // times the parent's 0.5 leaves 0.25, or 64 of 255.
  Node* inner = Box(half, "quarter", {0, 400}, {300, 300});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Node* gone = Box(root, "gone", {800, 0}, {300, 300});
  gone->AddComponent<CanvasGroup>()->alpha = 0.0f;
  // Has no group of its own and would be white; only the parent's zero alpha keeps it out of the
  // picture.
  Box(gone, "child of gone", {0, 0}, {300, 300});
  Node* off = Box(root, "inactive", {1200, 0}, {300, 300});
  off->SetActive(false);
  // Here the node stays active and just its image is off, unlike the inactive node above.
  Node* disabled = Box(root, "disabled image", {1200, 400}, {300, 300});
  ImageOf(disabled)->SetEnabled(false);

  // Tagged words fade with the rest: a red word under the half group is at most half red.
  Node* label = half->CreateChild("label");
  auto* lrt = RectTransform::Of(label);
  lrt->anchorMin = lrt->anchorMax = lrt->pivot = Vec2(0.0f);
  lrt->anchoredPosition = {0, 800};
  lrt->sizeDelta = {600, 250};
  Text* t = label->AddComponent<Text>();
  t->text = "<color=#FF0000>HHH</color>";
  t->fontSize = 200;

  PixelImage img = Draw();
  // The brightest red stands for a fully covered glyph pixel, since edge pixels are darker. Halved
  // it is about 128: over 130 the tag's colour would have skipped the group's alpha, and under 100
  // hardly anything was drawn.
  int reddest = 0;
  for (int y = PxY(1050); y <= PxY(800); ++y)
    for (int x = PxX(400); x <= PxX(1000); ++x) reddest = std::max(reddest, int(img.At(x, y).r));
  EXPECT_GT(reddest, 100) << "the word is drawn";
  EXPECT_LE(reddest, 130) << "and faded by its group";
  EXPECT_TRUE(Near(At(img, {150, 150}), 255, 255, 255)) << At(img, {150, 150});
  EXPECT_TRUE(Near(At(img, {550, 150}), 128, 128, 128, 3)) << "halved: " << At(img, {550, 150});
  EXPECT_TRUE(Near(At(img, {550, 550}), 64, 64, 64, 3)) << "half of half: " << At(img, {550, 550});
  EXPECT_TRUE(Near(At(img, {950, 150}), 0, 0, 0)) << At(img, {950, 150});
  EXPECT_TRUE(Near(At(img, {1350, 150}), 0, 0, 0)) << At(img, {1350, 150});
  EXPECT_TRUE(Near(At(img, {1350, 550}), 0, 0, 0)) << At(img, {1350, 550});
}

TEST_F(UiModelDraw, HigherSortingOrderIsDrawnOnTopWhateverTheTreeOrder) {
  // Made first, so tree order alone would put it underneath. Red covers 0..800 and green
  // 400..1200, which makes (600, 600) a point in both.
  Canvas* top = MakeCanvas(5, "top");
  Box(top->GetNode(), "red", {0, 0}, {800, 800}, Color(1, 0, 0, 1));
  Canvas* bottom = MakeCanvas(1, "bottom");
  Box(bottom->GetNode(), "green", {400, 400}, {800, 800}, Color(0, 1, 0, 1));
  PixelImage img = Draw();
  EXPECT_TRUE(Near(At(img, {600, 600}), 255, 0, 0)) << "overlap: " << At(img, {600, 600});
  EXPECT_TRUE(Near(At(img, {1000, 1000}), 0, 255, 0));

  // Changed between two draws with no frame stepped, so the order has to be read again at each
  // draw.
  top->sortingOrder = 0;
  img = Draw();
  EXPECT_TRUE(Near(At(img, {600, 600}), 0, 255, 0)) << "overlap after the swap: " << At(img, {600, 600});

  // Equal orders: the later canvas in the tree is on top; within a canvas later siblings are.
  top->sortingOrder = 1;
  img = Draw();
  EXPECT_TRUE(Near(At(img, {600, 600}), 0, 255, 0));
  // Covers 100..300, which green does not reach, so this probe tests sibling order within one
  // canvas alone.
  Box(top->GetNode(), "blue", {100, 100}, {200, 200}, Color(0, 0, 1, 1));
  img = Draw();
  EXPECT_TRUE(Near(At(img, {200, 200}), 0, 0, 255));
}

TEST_F(UiModelDraw, ButtonColourBlockTintsItsImageWhenPressedAndWhenDisabled) {
  Node* root = MakeCanvas(0)->GetNode();
  Node* b = Box(root, "button", {200, 200}, {400, 300});
  auto* button = b->AddComponent<Button>();
  // Lets the button settle into its normal state before the first picture.
  Frame();
  PixelImage img = Draw();
  EXPECT_TRUE(Near(At(img, {400, 350}), 255, 255, 255)) << At(img, {400, 350});

  Input::QueuePointerDown(400, 350);
  // The pointer is not released, so the button is still held after these 0.2 s.
  Frame(12);  // past the colour fade
  img = Draw();
  // Taken from the button's own colours, so a new default shade does not break the test. One
  // channel serves for all three, which holds as long as the pressed colour is grey. The image is
  // white, so the tint is the result.
  int pressed = static_cast<int>(button->colors.pressedColor.r * 255 + 0.5f);
  EXPECT_TRUE(Near(At(img, {400, 350}), pressed, pressed, pressed, 3)) << "pressed: " << At(img, {400, 350});

  Input::QueuePointerUp();
  // Set before the queued release is processed, so the next frames run with the button already
  // disabled.
  button->interactable = false;
  Frame(12);
  img = Draw();
  // Disabled: grey at half alpha over black.
  const Color& d = button->colors.disabledColor;
  // Over black, blending leaves colour times alpha.
  int v = static_cast<int>(d.r * d.a * 255 + 0.5f);
  EXPECT_TRUE(Near(At(img, {400, 350}), v, v, v, 3)) << "disabled: " << At(img, {400, 350});
}

TEST_F(UiModelDraw, HeldJoystickDrawsItsHandleOffsetTowardsTheReading) {
  Node* root = MakeCanvas(0)->GetNode();
  // A stick with graphics of its own: a ring and a red handle.
  Node* stick = Box(root, "stick", {200, 200}, {400, 400}, Color(1, 1, 1, 0.5f));
  ImageOf(stick)->shape = ImageShape::Ring;
  ImageOf(stick)->ringThickness = 20;
  Node* handle = stick->CreateChild("Handle");
  auto* hrt = RectTransform::Of(handle);
  // A radius of 60 keeps the handle clear of the stick's centre once it has moved 200 units away.
  hrt->sizeDelta = {120, 120};
  handle->AddComponent<UiImage>()->shape = ImageShape::Circle;
  handle->GetComponent<UiImage>()->color = Color(1, 0, 0, 1);
  auto* j = stick->AddComponent<Joystick>();
  // A bare stick: the renderer gives it a ring and a white dot.
  Node* bare = root->CreateChild("bare");
  auto* brt = RectTransform::Of(bare);
  brt->anchorMin = brt->anchorMax = brt->pivot = Vec2(0.0f);
  brt->anchoredPosition = {1000, 200};
  brt->sizeDelta = {400, 400};
  auto* jb = bare->AddComponent<Joystick>();
  Frame();

  PixelImage img = Draw();
  EXPECT_TRUE(Near(At(img, {400, 400}), 255, 0, 0)) << "at rest the handle is centred: " << At(img, {400, 400});
  EXPECT_GT(At(img, {1200, 400}).r, 200) << "the bare stick's dot is centred";
  // The bare ring's outer edge is 200 units from its centre at 1200, so 196 falls just inside it.
  // The low threshold allows for a ring that is partly transparent.
  EXPECT_GT(At(img, {1200 + 196, 400}).r, 60) << "the bare stick's ring";

  // Sets the reading directly, without a pointer. Full deflection moves the handle by half the
  // stick's width, from x = 400 to 600.
  j->SetHeldReading(1.0f, 0.0f);
  // Negative y is down, so the dot goes from y = 400 to the rect's bottom edge at 200; the probe
  // is 10 units above that.
  jb->SetHeldReading(0.0f, -1.0f);
  Frame();
  img = Draw();
  EXPECT_TRUE(Near(At(img, {400, 400}), 0, 0, 0)) << "the centre is uncovered: " << At(img, {400, 400});
  EXPECT_TRUE(Near(At(img, {600, 400}), 255, 0, 0)) << "the handle sits on the right edge: " << At(img, {600, 400});
  EXPECT_LT(At(img, {1200, 400}).r, 30) << "the bare dot left the centre";
  EXPECT_GT(At(img, {1200, 200 + 10}).r, 200) << "and went down with the reading";

  j->Release();
  Frame();
  img = Draw();
  EXPECT_TRUE(Near(At(img, {400, 400}), 255, 0, 0)) << "released: back in the centre";
}

TEST_F(UiModelDraw, ScrollViewClipsItsContentToTheViewport) {
  Node* root = MakeCanvas(0)->GetNode();
  Node* view = Box(root, "scroll", {200, 200}, {600, 400}, Color(0, 0, 1, 1));
  auto* scroll = view->AddComponent<ScrollRect>();
  // Fully transparent, so it adds no colour and the view's blue shows beside the content.
  Node* viewport = Box(view, "viewport", {0, 0}, {600, 400}, Color(0, 0, 0, 0));
  scroll->viewport = RectTransform::Of(viewport);
  // On the canvas this covers x 300..500 and y -100..1100. It passes the viewport's 200..600 at
  // both ends, so the black probes at y 700 and 120 lie within the content and are dark only
  // because of the clip.
  Node* content = Box(viewport, "content", {100, -300}, {200, 1200}, Color(1, 0, 0, 1));
  scroll->content = RectTransform::Of(content);
  PixelImage img = Draw();
  EXPECT_TRUE(Near(At(img, {400, 400}), 255, 0, 0)) << "content inside the viewport";
  EXPECT_TRUE(Near(At(img, {400, 700}), 0, 0, 0)) << "content above the viewport is cut: " << At(img, {400, 700});
  EXPECT_TRUE(Near(At(img, {400, 120}), 0, 0, 0)) << "and below: " << At(img, {400, 120});
  EXPECT_TRUE(Near(At(img, {650, 400}), 0, 0, 255)) << "the view's own background";

  // Without a viewport the scroll view clips to its own rect.
  scroll->viewport = nullptr;
  img = Draw();
  EXPECT_TRUE(Near(At(img, {400, 700}), 0, 0, 0)) << At(img, {400, 700});
  EXPECT_TRUE(Near(At(img, {400, 400}), 255, 0, 0));
}

TEST_F(UiModelDraw, FillAmountCutsImagesHorizontallyVerticallyAndRadially) {
  Node* root = MakeCanvas(0)->GetNode();
  // Returns the image so that a caller can go on to change it, as the circle does.
  auto make = [&](const char* name, Vec2 corner, FillMethod method, float amount) {
    UiImage* im = ImageOf(Box(root, name, corner, {400, 400}));
    im->fillMethod = method;
    im->fillAmount = amount;
    return im;
  };
  make("horizontal", {0, 0}, FillMethod::Horizontal, 0.5f);
  make("vertical", {500, 0}, FillMethod::Vertical, 0.25f);
  // Radial fills start at twelve o'clock and run clockwise about the rect's centre, so a quarter
  // lights the top right.
  make("quarter", {1000, 0}, FillMethod::Radial360, 0.25f);
  make("threeQuarters", {0, 500}, FillMethod::Radial360, 0.75f);
  // 0.625 of a turn is 225 degrees, which ends on the lower left diagonal from the centre (700,
  // 700). The probe at (640, 580) is at about 207 degrees and lit; the one at (600, 700) is at 270
  // and dark.
  UiImage* circle = make("radialCircle", {500, 500}, FillMethod::Radial360, 0.625f);
  circle->shape = ImageShape::Circle;
  make("empty", {1000, 500}, FillMethod::Horizontal, 0.0f);

  PixelImage img = Draw();
  struct Probe {
    Vec2 at;
    bool lit;
    const char* what;
  } probes[] = {
      {{100, 200}, true, "horizontal: left half"},
      {{300, 200}, false, "horizontal: right half"},
      {{700, 50}, true, "vertical: bottom quarter"},
      {{700, 200}, false, "vertical: above it"},
      {{1300, 300}, true, "radial 1/4: top right"},
      {{1100, 300}, false, "radial 1/4: top left"},
      {{1300, 100}, false, "radial 1/4: bottom right"},
      {{1220, 380}, true, "radial 1/4: just right of twelve o'clock"},
      {{1180, 380}, false, "radial 1/4: just left of twelve o'clock"},
      {{300, 600}, true, "radial 3/4: bottom right"},
      {{100, 600}, true, "radial 3/4: bottom left"},
      {{100, 800}, false, "radial 3/4: top left"},
      {{800, 600}, true, "radial 5/8 circle: below the centre, right"},
      {{640, 580}, true, "radial 5/8 circle: just past six o'clock"},
      {{600, 700}, false, "radial 5/8 circle: left of the centre"},
      {{1200, 700}, false, "fill 0 draws nothing"},
  };
  // The images are white on black, so the red channel alone tells lit from dark.
  for (const Probe& p : probes) EXPECT_EQ(At(img, p.at).r > 200, p.lit) << p.what << ": " << At(img, p.at);
}

TEST_F(UiModelDraw, SpriteNamesDrawTheirIconsTintedAndUnknownNamesFallBackToTheShape) {
  std::vector<std::string> warnings;
  // Collects warnings while the pictures are drawn; other log types are ignored.
  int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Warning) warnings.push_back(m);
  });
  Node* root = MakeCanvas(0)->GetNode();
  UiImage* coin = ImageOf(Box(root, "coin", {100, 100}, {500, 500}, Color(1.0f, 0.9f, 0.3f, 1)));
  coin->sprite = "coin";
  UiImage* rug = ImageOf(Box(root, "rug", {700, 100}, {500, 500}));
  rug->sprite = "rug";
  UiImage* typo = ImageOf(Box(root, "typo", {1300, 100}, {300, 300}, Color(0, 0, 1, 1)));
  typo->sprite = "cion";
  PixelImage img = Draw();
  // A second draw, so that a warning given at every draw would be counted twice.
  Draw();
  // The listener refers to the local warnings vector, so it has to go before the test returns.
  Log::Unsubscribe(token);

  Rgba8 c = At(img, {350, 350});
  EXPECT_GT(c.r, 200);
  EXPECT_GT(c.g, 170);
  // A grey icon times a blue tint of 0.3 gives at most 77, while red keeps the icon's full grey
  // level.
  EXPECT_LT(c.b, 100) << "a gold coin from a grey icon and a gold tint: " << c;
  EXPECT_TRUE(Near(At(img, {110, 110}), 0, 0, 0)) << "the coin is round";
  // Drawn with a white tint, so the red seen here comes from the icon itself.
  Rgba8 r = At(img, {850, 350});
  EXPECT_GT(r.r, r.g + 60) << "the rug keeps its own red: " << r;
  EXPECT_TRUE(Near(At(img, {1450, 250}), 0, 0, 255)) << "unknown sprite: its rect shape";
  int named = 0;
  // Counts just the warnings that contain the misspelt name, so an unrelated one does not disturb
  // the result.
  for (auto& w : warnings) named += w.find("cion") != std::string::npos;
  EXPECT_EQ(named, 1) << "warned once, not every frame";
}

TEST_F(UiModelDraw, AFocusedInputFieldShowsACaretAfterItsText) {
  Node* root = MakeCanvas(0)->GetNode();
  Node* fieldNode = Box(root, "field", {100, 400}, {1200, 200}, Color(0, 0, 0.5f, 1));
  // A sibling of the field and not its child; the field reaches it through textComponent.
  Node* textNode = root->CreateChild("text");
  auto* rt = RectTransform::Of(textNode);
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f);
  rt->anchoredPosition = {120, 400};
  rt->sizeDelta = {1160, 200};
  Text* text = textNode->AddComponent<Text>();
  text->fontSize = 120;
  text->alignment = TextAlign::MiddleLeft;
  auto* field = fieldNode->AddComponent<InputField>();
  field->textComponent = text;
  field->SetTextWithoutNotify("abc");

  // Counts the columns with a white pixel among the seven just right of the text, over the field's
  // full height. The field is dark blue, so white there can come from a caret.
  auto whiteColumnsRightOfText = [&](const PixelImage& img) {
    TextLayoutResult layout = TextLayout::Layout("abc", [&] {
      TextStyle st = text->Style();
      // Laid out at the size in screen pixels, so the width can be added to a pixel column. The
      // line width of 1e6 rules out wrapping.
      st.size = text->fontSize * K();
      return st;
    }(), {0, 0, 1e6f, 0});
    int textEnd = PxX(120) + static_cast<int>(layout.width);
    int columns = 0;
    for (int x = textEnd + 1; x < textEnd + 8; ++x)
      for (int y = PxY(600); y <= PxY(400); ++y)
        if (img.At(x, y).r > 200 && img.At(x, y).b > 200) {
          // One white pixel settles a column, so a tall caret counts once for each column it
          // covers.
          columns++;
          break;
        }
    return columns;
  };
  EXPECT_EQ(whiteColumnsRightOfText(Draw()), 0) << "no caret while not editing";
  field->ActivateInputField();
  ASSERT_TRUE(field->IsFocused());
  EXPECT_GT(whiteColumnsRightOfText(Draw()), 0) << "the caret shows where typing goes";
  field->DeactivateInputField();
}
