#include "scenes/HoleInterface.h"

#include <string>

#include "hole/CameraStickHandler.h"
#include "hole/GameController.h"
#include "scenes/GaugeNeedle.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

using kr::Color;
using kr::Node;
using kr::Vec2;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kIdleGrey{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
const Color kPanel{0.08f, 0.09f, 0.12f, 0.55f};

kr::RectTransform* Place(Node* n, Vec2 anchor, Vec2 pos, Vec2 size) {
  kr::RectTransform* rt = kr::RectTransform::Of(n);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

kr::UiImage* AddImage(Node* n, Color color, kr::ImageShape shape, float corner = 0) {
  auto* img = n->AddComponent<kr::UiImage>();
  img->color = color;
  img->shape = shape;
  img->cornerRadius = corner;
  return img;
}

kr::Text* AddText(Node* n, const std::string& s, float size, kr::TextAlign align) {
  auto* t = n->AddComponent<kr::Text>();
  t->text = s;
  t->fontSize = size;
  t->bold = true;
  t->alignment = align;
  t->outline = true;
  t->wrap = false;
  t->raycastTarget = false;
  return t;
}

// A round stick: a faint disc that takes the finger and a handle that follows it.
kr::Joystick* AddStick(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, float size) {
  Node* n = parent->CreateChild(name);
  Place(n, anchor, pos, Vec2(size));
  AddImage(n, Color(0.05f, 0.06f, 0.08f, 0.28f), kr::ImageShape::Circle);
  auto* stick = n->AddComponent<kr::Joystick>();
  Node* rim = n->CreateChild("Rim");
  kr::RectTransform::Of(rim)->Stretch();
  kr::UiImage* ring = AddImage(rim, Color(1, 1, 1, 0.7f), kr::ImageShape::Ring);
  ring->ringThickness = 6;
  ring->raycastTarget = false;
  Node* handle = n->CreateChild("Handle");
  Place(handle, Vec2(0.5f), Vec2(0.0f), Vec2(size * 0.42f));
  AddImage(handle, Color(1, 1, 1, 0.8f), kr::ImageShape::Circle)->raycastTarget = false;
  return stick;
}

kr::Button* AddRoundButton(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, kr::UiImage** face,
                           kr::UiImage** icon, Color iconColor) {
  Node* n = parent->CreateChild(name);
  Place(n, anchor, pos, Vec2(120));
  *face = AddImage(n, kWhite, kr::ImageShape::Circle);
  auto* button = n->AddComponent<kr::Button>();
  Node* i = n->CreateChild("Icon");
  Place(i, Vec2(0.5f), Vec2(0.0f), Vec2(56));
  *icon = AddImage(i, iconColor, kr::ImageShape::RoundedRect, 10);
  (*icon)->raycastTarget = false;
  return button;
}

void BuildSlider(Node* canvas, GameController& gc, float sliderMax) {
  // The slider's parent is what the overview hides with the other controls.
  Node* group = canvas->CreateChild("AngleSliderGroup");
  // Above the pull stick, under the buttons of the top corner.
  Place(group, Vec2(1, 0), Vec2(-110, 700), Vec2(120, 360));
  Node* n = group->CreateChild("AngleSlider");
  Place(n, Vec2(0.5f), Vec2(0.0f), Vec2(96, 330));
  AddImage(n, kPanel, kr::ImageShape::RoundedRect, 48);
  auto* slider = n->AddComponent<kr::Slider>();
  slider->direction = kr::SliderDirection::BottomToTop;
  Node* fill = n->CreateChild("Fill");
  kr::RectTransform* fillRt = kr::RectTransform::Of(fill);
  fillRt->sizeDelta = Vec2(0.0f);
  AddImage(fill, Color(1.0f, 0.78f, 0.25f, 0.9f), kr::ImageShape::RoundedRect, 48)->raycastTarget = false;
  Node* handle = n->CreateChild("Handle");
  kr::RectTransform* handleRt = kr::RectTransform::Of(handle);
  handleRt->sizeDelta = Vec2(0, 0);
  Node* knob = handle->CreateChild("Knob");
  Place(knob, Vec2(0.5f), Vec2(0.0f), Vec2(110));
  AddImage(knob, kWhite, kr::ImageShape::Circle)->raycastTarget = false;
  slider->fillRect = fillRt;
  slider->handleRect = handleRt;
  slider->SetMaxValue(sliderMax);
  slider->SetValueWithoutNotify(gc.lastAngle);

  Node* gauge = group->CreateChild("AngleGauge");
  Place(gauge, Vec2(0, 1), Vec2(-80, -60), Vec2(120, 120));
  AddImage(gauge, kPanel, kr::ImageShape::Circle)->raycastTarget = false;
  Node* needle = gauge->CreateChild("AngleLine");
  Place(needle, Vec2(0.5f), Vec2(0.0f), Vec2(8, 8));
  auto* drawn = gauge->AddComponent<GaugeNeedle>();
  drawn->needle = needle;
  for (int i = 0; i < 5; ++i) {
    Node* dot = gauge->CreateChild("NeedleDot" + std::to_string(i));
    Place(dot, Vec2(0.5f), Vec2(0.0f), Vec2(12 - static_cast<float>(i)));
    AddImage(dot, kWhite, kr::ImageShape::Circle)->raycastTarget = false;
    drawn->dots.emplace_back(kr::RectTransform::Of(dot));
  }

  gc.angleSlider = slider;
  gc.angleLine = needle;
  kr::Ref<GameController> ref(&gc);
  slider->onValueChanged.AddListener([ref](float) {
    if (ref) ref->ChangeAngleValue();
  });
}

void BuildGround(Node* canvas, GameController& gc) {
  Node* icons = canvas->CreateChild("GroundTypeImgs");
  Place(icons, Vec2(0, 1), Vec2(110, -110), Vec2(110));
  // Fairway, rough, bunker, green: the floor, a rug, a sandbox, a putting mat.
  const Color colors[] = {{0.72f, 0.52f, 0.32f, 1}, {0.35f, 0.55f, 0.25f, 1}, {0.93f, 0.83f, 0.58f, 1},
                          {0.35f, 0.80f, 0.38f, 1}};
  const char* names[] = {"Fairway", "Rough", "Bunker", "Green"};
  const char* sprites[] = {"floor", "rug", "sand", "mat"};
  for (int i = 0; i < 4; ++i) {
    Node* icon = icons->CreateChild(names[i]);
    Place(icon, Vec2(0.5f), Vec2(0.0f), Vec2(96));
    kr::UiImage* image = AddImage(icon, colors[i], kr::ImageShape::Circle);
    image->sprite = sprites[i];
    image->raycastTarget = false;
    icon->SetActive(i == 0);
  }
  Node* text = canvas->CreateChild("GroundText");
  Place(text, Vec2(0, 1), Vec2(400, -110), Vec2(400, 90));
  gc.groundText = AddText(text, "Fairway", 56, kr::TextAlign::MiddleLeft);
  gc.groundTypeImgs = icons;

  Node* score = canvas->CreateChild("ScoreText");
  Place(score, Vec2(0.5f, 1), Vec2(0, -80), Vec2(700, 90));
  gc.scoreText = AddText(score, "", 60, kr::TextAlign::MiddleCenter);
}

void BuildButtons(Node* canvas, GameController& gc) {
  kr::UiImage *face = nullptr, *icon = nullptr;
  kr::Button* menu = AddRoundButton(canvas, "MenuButton", Vec2(1, 1), Vec2(-110, -110), &face, &icon, kIdleGrey);
  gc.menuBtnFrontImg = face;
  gc.menuBtnIconPlus = icon;
  // The plus: the icon is its bar across, a child its bar down.
  kr::RectTransform::Of(icon->GetNode())->sizeDelta = Vec2(56, 14);
  Node* down = icon->GetNode()->CreateChild("Down");
  Place(down, Vec2(0.5f), Vec2(0.0f), Vec2(14, 56));
  AddImage(down, kIdleGrey, kr::ImageShape::RoundedRect, 7)->raycastTarget = false;
  Node* minus = menu->GetNode()->CreateChild("IconMinus");
  Place(minus, Vec2(0.5f), Vec2(0.0f), Vec2(56, 14));
  kr::UiImage* minusImg = AddImage(minus, kIdleGrey, kr::ImageShape::RoundedRect, 7);
  minusImg->raycastTarget = false;
  minus->SetActive(false);
  gc.menuBtnIconMinus = minusImg;
  kr::Ref<GameController> ref(&gc);
  menu->onClick.AddListener([ref] {
    if (ref) ref->Option();
  });

  // The option menu waits off the right edge; opening it slides it in.
  Node* option = canvas->CreateChild("OptionArea");
  Place(option, Vec2(1, 1), Vec2(137, -400), Vec2(260, 420));
  AddImage(option, kPanel, kr::ImageShape::RoundedRect, 24);
  gc.optionArea = option;
  const char* levels[] = {"Low", "Mid", "High"};
  for (int i = 0; i < 3; ++i) {
    Node* b = option->CreateChild(std::string("Quality") + levels[i]);
    Place(b, Vec2(0.5f, 1), Vec2(0, -80 - 130.0f * static_cast<float>(i)), Vec2(220, 110));
    AddImage(b, Color(0, 0, 0, 0), kr::ImageShape::Rect);
    auto* button = b->AddComponent<kr::Button>();
    Node* bg = b->CreateChild("Face");
    kr::RectTransform::Of(bg)->Stretch();
    AddImage(bg, kWhite, kr::ImageShape::RoundedRect, 20)->raycastTarget = false;
    Node* label = b->CreateChild("Label");
    kr::RectTransform::Of(label)->Stretch();
    AddText(label, levels[i], 44, kr::TextAlign::MiddleCenter)->color = Color(80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1);
    button->onClick.AddListener([ref, i] {
      if (ref) ref->Quality(i);
    });
    gc.qualityBtns.emplace_back(b);
  }

  kr::Button* over =
      AddRoundButton(canvas, "OverlookButton", Vec2(1, 1), Vec2(-260, -110), &face, &icon, kIdleGrey);
  gc.overlookBtn = over->GetNode();
  gc.overlookFrontImg = face;
  gc.overlookIcon = icon;
  icon->sprite = "eye";
  over->onClick.AddListener([ref] {
    if (ref) ref->Overlook();
  });
}

void BuildOverlays(kr::Scene& scene, Node* canvas, GameController& gc) {
  Node* cancel = canvas->CreateChild("CancelView");
  Place(cancel, Vec2(1, 0), Vec2(-300, 560), Vec2(300, 90));
  AddImage(cancel, Color(0.75f, 0.15f, 0.12f, 0.85f), kr::ImageShape::RoundedRect, 45)->raycastTarget = false;
  Node* cancelText = cancel->CreateChild("Text");
  kr::RectTransform::Of(cancelText)->Stretch();
  AddText(cancelText, "Cancel", 48, kr::TextAlign::MiddleCenter);
  cancel->SetActive(false);
  gc.cancelView = cancel;

  Node* startCut = canvas->CreateChild("StartCutArea");
  kr::RectTransform::Of(startCut)->Stretch();
  Node* blink = startCut->CreateChild("Text");
  Place(blink, Vec2(0.5f, 0), Vec2(0, 160), Vec2(900, 100));
  AddText(blink, "Tap to skip", 56, kr::TextAlign::MiddleCenter);
  startCut->SetActive(false);
  gc.startCutArea = startCut;

  // The cover sits on its own canvas above everything, so a dimmed hole takes no taps.
  Node* coverCanvas = scene.CreateNode("CoverCanvas");
  coverCanvas->AddComponent<kr::Canvas>()->sortingOrder = 50;
  Node* cover = coverCanvas->CreateChild("Cover");
  kr::RectTransform::Of(cover)->Stretch();
  Node* black = cover->CreateChild("AllBlack");
  kr::RectTransform::Of(black)->Stretch();
  gc.allBlack = AddImage(black, Color(0, 0, 0, 0), kr::ImageShape::Rect);
  cover->SetActive(false);
}

}  // namespace

void HoleInterface::Build(kr::Scene& scene, GameController& gc, float sliderMax) {
  Node* canvasNode = scene.CreateNode("Canvas");
  gc.canvas = canvasNode->AddComponent<kr::Canvas>();

  // The pull area glows behind the pull stick while a shot can be started.
  Node* area = canvasNode->CreateChild("PullArea");
  Place(area, Vec2(1, 0), Vec2(-330, 300), Vec2(440));
  kr::UiImage* areaImg = AddImage(area, Color(1.0f, 0.85f, 0.3f, 0.8f), kr::ImageShape::Ring);
  areaImg->ringThickness = 14;
  areaImg->raycastTarget = false;
  // Lit only once the ball is ready, which the ready cue marks.
  areaImg->SetEnabled(false);
  gc.pullArea = areaImg;

  kr::Joystick* pull = AddStick(canvasNode, "PullStick", Vec2(1, 0), Vec2(-330, 300), 380);
  pull->deadZone = kPullStickDeadZone;
  gc.pullStick = pull;
  kr::Joystick* camera = AddStick(canvasNode, "CameraStick", Vec2(0, 0), Vec2(300, 280), 340);
  camera->GetNode()->AddComponent<CameraStickHandler>();
  gc.cameraStick = camera;

  BuildSlider(canvasNode, gc, sliderMax);
  BuildGround(canvasNode, gc);
  BuildButtons(canvasNode, gc);
  BuildOverlays(scene, canvasNode, gc);
}
