/*
 * Builds the node tree of the tutorial and hands its parts to the Tutorial component, which runs
 * the pages. A canvas holds a full-screen backdrop with the component and a button, and under it a
 * scaled group with four cards. The small helpers make one node each, and the builder stores the
 * results in the component's fields page by page. Everything on the cards ignores taps, so a tap
 * anywhere reaches the backdrop's button. The cards and the overlay both start inactive, and
 * Tutorial has to switch them on.
 */
#include "tutorial/TutorialOverlay.h"

#include <string>

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialArt.h"

// Built in code rather than from a screen file: the pages keep the fixed card positions their finger
// icons move between, and the card is scaled as a whole to fit, which screen files do not express.
namespace {

// Together with kPictureAt this fixes where a painted spot lands: a picture point (x, y) is at ((x
// - 0.5) * 760, -110 + (0.5 - y) * 760) on the card. Changing either shifts the pictures away from
// the finger icons.
constexpr float kPictureSide = 760.0f;
const kr::Vec2 kPictureAt(0, -110);  // the pictures' finger spots are painted for this place
constexpr float kIconSide = 200.0f;

kr::Node* Place(kr::Node* parent, const std::string& name, kr::Vec2 at, kr::Vec2 size) {
  kr::Node* n = parent->CreateChild(name);
  kr::RectTransform* r = kr::RectTransform::Of(n);
  r->anchoredPosition = at;
  r->sizeDelta = size;
  return n;
}

kr::UiImage* Picture(kr::Node* page, const std::string& name, const std::string& sprite, kr::Vec2 at, float side) {
  auto* img = Place(page, name, at, kr::Vec2(side))->AddComponent<kr::UiImage>();
  img->sprite = sprite;
  // A picture that took the tap would keep it from the button behind the cards.
  img->raycastTarget = false;
  return img;
}

// A page's captions share this one place, so only one of them can be readable at a time. The box
// spans y 400 to 510, above the hint at 315 to 375 and the picture, whose top is at 270.
kr::Text* Caption(kr::Node* page, const std::string& name, const std::string& text) {
  auto* t = Place(page, name, kr::Vec2(0, 455), kr::Vec2(1120, 110))->AddComponent<kr::Text>();
  t->text = text;
  t->fontSize = 48;
  t->bold = true;
  t->alignment = kr::TextAlign::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

kr::Text* Hint(kr::Node* page, const std::string& text) {
  auto* t = Place(page, "Info", kr::Vec2(0, 345), kr::Vec2(1000, 60))->AddComponent<kr::Text>();
  t->text = text;
  t->fontSize = 38;
  t->color = kr::Color(0.35f, 0.38f, 0.45f, 1.0f);
  t->alignment = kr::TextAlign::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

kr::CanvasGroup* Page(kr::Node* cards, int number) {
  kr::Node* page = Place(cards, "Page" + std::to_string(number), kr::Vec2(0), kr::Vec2(1200, 1100));
  auto* card = page->AddComponent<kr::UiImage>();
  card->shape = kr::ImageShape::RoundedRect;
  card->cornerRadius = 48;
  card->color = kr::Color(0.98f, 0.97f, 0.94f, 1.0f);
  card->raycastTarget = false;
  // Inactive until its turn, so that the four cards, which lie on the same spot, do not show
  // together.
  page->SetActive(false);
  // The group is what Tutorial fades, and the builder also reaches the page's node through it.
  return page->AddComponent<kr::CanvasGroup>();
}

}  // namespace

Tutorial* BuildTutorialOverlay(kr::Node* parent) {
  // Comes first so that the sprite names used below are known to the icon painter by the time an
  // image asks for them.
  tutorial_art::AddAll();
  kr::Node* canvasNode = parent->CreateChild("TutorialCanvas");
  canvasNode->AddComponent<kr::Canvas>()->sortingOrder = kTutorialSortingOrder;

  // The overlay's own object: a dimmed full-screen backdrop whose tap goes to the tutorial.
  kr::Node* overlay = canvasNode->CreateChild("Tutorial");
  kr::RectTransform::Of(overlay)->Stretch();
  auto* backdrop = overlay->AddComponent<kr::UiImage>();
  backdrop->color = kr::Color(0.06f, 0.08f, 0.12f, 0.78f);
  auto* group = overlay->AddComponent<kr::CanvasGroup>();
  auto* tutorial = overlay->AddComponent<Tutorial>();
  // This group sits on the overlay itself, so fading it takes the backdrop and the cards along,
  // while a page's own group fades just that card.
  tutorial->mainCGroup = group;
  // The listener holds a Ref and tests it, so a tap does nothing once the Ref is empty.
  kr::Ref<Tutorial> ref(tutorial);
  overlay->AddComponent<kr::Button>()->onClick.AddListener([ref] {
    if (ref) ref->Tap();
  });

  kr::Node* cards = Place(overlay, "Cards", kr::Vec2(0), kr::Vec2(1200, 1100));
  // Scaling the parent leaves the positions inside a card in 1200 x 1100 units, so the numbers
  // below, and any that Tutorial moves icons by, do not depend on the scale. On the canvas a card
  // measures 1008 x 924.
  cards->SetLocalScale(kr::Vec3(kTutorialPageScale, kTutorialPageScale, 1.0f));
  const float side = kPictureSide;
  const kr::Vec2 at = kPictureAt;
  auto icon = [](kr::Node* page, const std::string& name, const std::string& sprite, kr::Vec2 pos, float s = kIconSide) {
    return Picture(page, name, sprite, pos, s);
  };
  Tutorial& t = *tutorial;

  t.page1CGroup = Page(cards, 1);
  kr::Node* p = t.page1CGroup->GetNode();
  // The pictures of a page have the same place and size, so the see-through layers line up with
  // the base picture, which is added first.
  t.p1_down1 = Picture(p, "Down1", "tutorialDown1", at, side);
  t.p1_down2 = Picture(p, "Down2", "tutorialDown2", at, side);
  t.p1_down3 = Picture(p, "Down3", "tutorialDown3", at, side);
  t.p1_shot = Picture(p, "Shot", "tutorialShot", at, side);
  t.p1_iconDown = icon(p, "IconDown", "handDown", kr::Vec2(45, 0));
  // The lower rim of the painted stick ring is at 0.62 + 0.19 = 0.81, or about -346 on the card,
  // so the release rings appear where a full pull ends.
  t.p1_iconRelease = icon(p, "IconRelease", "fingerRelease", kr::Vec2(45, -347), 180);
  t.p1_comment1 = Caption(p, "Comment1", "Pull the stick back to aim");
  t.p1_comment2 = Caption(p, "Comment2", "Let go to shoot");
  t.p1_Info = Hint(p, "Tap to go on");

  t.page2CGroup = Page(cards, 2);
  // `p` is reused for each page, so it has to be moved on before that page's children are added.
  p = t.page2CGroup->GetNode();
  t.p2_angle1 = Picture(p, "Angle1", "tutorialAngle1", at, side);
  t.p2_angle2 = Picture(p, "Angle2", "tutorialAngle2", at, side);
  t.p2_angle3 = Picture(p, "Angle3", "tutorialAngle3", at, side);
  // The slider runs from 230 down to -230 here, so the up icon is placed at its middle and the
  // down icon at its top.
  t.p2_iconUp = icon(p, "IconUp", "handUp", kr::Vec2(-198, 0));
  t.p2_iconDown = icon(p, "IconDown", "handDown", kr::Vec2(-198, 230));
  t.p2_comment1 = Caption(p, "Comment1", "Slide up for a high shot");
  t.p2_comment2 = Caption(p, "Comment2", "Slide down for a low one");
  t.p2_Info = Hint(p, "Tap to go on");

  t.page3CGroup = Page(cards, 3);
  p = t.page3CGroup->GetNode();
  t.p3_camera1 = Picture(p, "Camera1", "tutorialCamera1", at, side);
  t.p3_camera2 = Picture(p, "Camera2", "tutorialCamera2", at, side);
  t.p3_camera3 = Picture(p, "Camera3", "tutorialCamera3", at, side);
  t.p3_camera4 = Picture(p, "Camera4", "tutorialCamera4", at, side);
  t.p3_camera5 = Picture(p, "Camera5", "tutorialCamera5", at, side);
  // The stick's centre is at (0, -350). The right icon is placed on it, the left one 150 to its
  // right, the down one 120 above and the up one 110 below, each with room to move in its own
  // direction.
  t.p3_iconRight = icon(p, "IconRight", "handRight", kr::Vec2(0, -350));
  t.p3_iconLeft = icon(p, "IconLeft", "handLeft", kr::Vec2(150, -350));
  t.p3_iconDown = icon(p, "IconDown", "handDown", kr::Vec2(45, -230));
  t.p3_iconUp = icon(p, "IconUp", "handUp", kr::Vec2(45, -460));
  t.p3_comment1 = Caption(p, "Comment1", "Drag the camera stick right to turn the view");
  t.p3_comment2 = Caption(p, "Comment2", "Drag it left to turn the other way");
  t.p3_comment3 = Caption(p, "Comment3", "Drag down to look from above");
  t.p3_comment4 = Caption(p, "Comment4", "Drag up to look from lower down");
  t.p3_Info = Hint(p, "Tap to go on");

  t.page4CGroup = Page(cards, 4);
  p = t.page4CGroup->GetNode();
  t.p4_zoom1 = Picture(p, "Zoom1", "tutorialZoom1", at, side);
  t.p4_zoom2 = Picture(p, "Zoom2", "tutorialZoom2", at, side);
  t.p4_zoom3 = Picture(p, "Zoom3", "tutorialZoom3", at, side);
  t.p4_zoom4 = Picture(p, "Zoom4", "tutorialZoom4", at, side);
  // One place for all four pinch icons, since the two fingertips move within the painted sprites
  // and not by moving the node.
  const kr::Vec2 pinchAt(230, -250);
  t.p4_iconPinchiOut1 = icon(p, "IconPinchOut1", "pinchOut1", pinchAt, 300);
  t.p4_iconPinchiOut2 = icon(p, "IconPinchOut2", "pinchOut2", pinchAt, 300);
  t.p4_iconPinchiIn1 = icon(p, "IconPinchIn1", "pinchIn1", pinchAt, 300);
  t.p4_iconPinchiIn2 = icon(p, "IconPinchIn2", "pinchIn2", pinchAt, 300);
  t.p4_comment1 = Caption(p, "Comment1", "Spread two fingers to zoom in");
  t.p4_comment2 = Caption(p, "Comment2", "Pinch them together to zoom out");
  t.p4_Info = Hint(p, "Tap to start playing");

  // Hidden only after the tree is complete. The returned pointer is to a component on this node,
  // so it is good only while the node exists.
  overlay->SetActive(false);
  return tutorial;
}
