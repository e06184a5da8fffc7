/*
 * Assembles the testers' interface in code: a canvas holding a scrolling log panel, a command
 * console and a corner button that toggles the console. BuildDebugTools makes the canvas and calls
 * the two builders, which create nodes, lay them out and hand the parts to DebugLogPanel and
 * DebugConsole through their public fields. Those components hold the behaviour; here there is
 * only layout and wiring. The button callbacks test their reference before use, so a press after
 * the component is gone does nothing.
 */
#include "diagnostics/DebugTools.h"

#include "diagnostics/DebugConsole.h"
#include "diagnostics/DebugLogPanel.h"
#include "diagnostics/DebugSwitchParent.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

const kr::Color kPanelColor(0.04f, 0.05f, 0.08f, 0.82f);
constexpr float kPanelWidth = 960, kPanelHeight = 380, kButtonBar = 110;

// Both anchors go to one point, so sizeDelta is the full size here. On a stretched node it is the
// difference from the parent's size instead, hence the negative values further down.
kr::RectTransform* Rect(kr::Node* n, kr::Vec2 anchor, kr::Vec2 pivot, kr::Vec2 at, kr::Vec2 size) {
  kr::RectTransform* r = kr::RectTransform::Of(n);
  r->anchorMin = r->anchorMax = anchor;
  r->pivot = pivot;
  r->anchoredPosition = at;
  r->sizeDelta = size;
  return r;
}

kr::Text* Label(kr::Node* n, float size) {
  auto* t = n->AddComponent<kr::Text>();
  t->fontSize = size;
  t->color = kr::Color(1, 1, 1, 1);
  // A label must not catch presses meant for the button or field it lies on.
  t->raycastTarget = false;
  return t;
}

kr::Button* IconButton(kr::Node* parent, const char* name, const char* icon, float x) {
  kr::Node* n = parent->CreateChild(name);
  Rect(n, kr::Vec2(0, 0.5f), kr::Vec2(0, 0.5f), kr::Vec2(x, 0), kr::Vec2(100, 100));
  auto* bg = n->AddComponent<kr::UiImage>();
  bg->shape = kr::ImageShape::Circle;
  bg->color = kPanelColor;
  kr::Node* i = n->CreateChild("Icon");
  kr::RectTransform::Of(i)->Stretch();
  // The icon is 40 smaller than its button both ways: 100 - 40 leaves 60, with a margin of 20
  // around it.
  kr::RectTransform::Of(i)->sizeDelta = kr::Vec2(-40, -40);
  auto* img = i->AddComponent<kr::UiImage>();
  img->sprite = icon;
  img->raycastTarget = false;
  return n->AddComponent<kr::Button>();
}

void BuildLogPanel(kr::Node* root, kr::RectTransform* safeArea) {
  kr::Node* panelNode = root->CreateChild("DebugLogPanel");
  // Anchored at the bottom with its pivot in the middle: height 0 at y 0 is collapsed on the edge.
  kr::RectTransform* panel = Rect(panelNode, kr::Vec2(0, 0), kr::Vec2(0.5f, 0.5f),
                                  kr::Vec2(kPanelWidth * 0.5f + 20, kPanelHeight * 0.5f), kr::Vec2(kPanelWidth, kPanelHeight));
  // With the centre at x = 960 / 2 + 20 = 500, the left edge stands 20 from the side; with y = 380
  // / 2 = 190, the bottom edge rests on 0.
  panel->keepInSafeArea = true;
  auto* bg = panelNode->AddComponent<kr::UiImage>();
  bg->color = kPanelColor;
  bg->raycastTarget = false;

  // The view scrolls and clips; the button bar is outside it, riding on the panel's top edge.
  kr::Node* view = panelNode->CreateChild("View");
  kr::RectTransform::Of(view)->Stretch();
  // Leaves 12 free at the sides and 8 above and below, so the text area is 936 by 364 at the
  // starting size.
  kr::RectTransform::Of(view)->sizeDelta = kr::Vec2(-24, -16);
  auto* hit = view->AddComponent<kr::UiImage>();  // so a drag anywhere on the view scrolls it
  hit->color = kr::Color(0, 0, 0, 0);
  auto* scroll = view->AddComponent<kr::ScrollRect>();
  kr::Node* content = view->CreateChild("Content");
  kr::RectTransform* contentRect = kr::RectTransform::Of(content);
  // Tied to the view's top edge with a top pivot, the content takes the view's width and grows
  // downwards as the fitter follows the text.
  contentRect->SetAnchors(kr::Vec2(0, 1), kr::Vec2(1, 1));
  contentRect->pivot = kr::Vec2(0.5f, 1.0f);
  contentRect->sizeDelta = kr::Vec2(0, 0);
  kr::Text* text = Label(content, 24);
  text->richText = true;
  auto* fitter = content->AddComponent<kr::ContentSizeFitter>();
  scroll->content = contentRect;

  kr::Node* bar = panelNode->CreateChild("Buttons");
  // The bar's bottom left corner is tied to the panel's top left one, so it moves with that edge
  // when the panel changes height.
  kr::RectTransform* barRect = Rect(bar, kr::Vec2(0, 1), kr::Vec2(0, 0), kr::Vec2(0, 0), kr::Vec2(kPanelWidth, kButtonBar));
  auto* logPanel = panelNode->AddComponent<DebugLogPanel>();
  kr::Ref<DebugLogPanel> ref(logPanel);
  // At the bar's far end, clear of the console's corner when the panel stands tall.
  IconButton(bar, "Open", "plus", kPanelWidth - 220)->onClick.AddListener([ref] {
    if (ref) ref->Open();
  });
  // Starts at 860 and is 100 wide, so it ends exactly at the bar's 960. Open covers 740 to 840,
  // which leaves a gap of 20 between them.
  IconButton(bar, "Close", "minus", kPanelWidth - 100)->onClick.AddListener([ref] {
    if (ref) ref->Close();
  });
  logPanel->logText = text;
  logPanel->scroll = scroll;
  logPanel->sizeFitter = fitter;
  logPanel->logPanel = panel;
  logPanel->safeArea = safeArea;
  logPanel->button = barRect;
}

void BuildConsole(kr::Node* root) {
  // The component goes on the canvas root, not on the panel, because the panel is switched off
  // below and the console has to be there to bring it back.
  auto* console = root->AddComponent<DebugConsole>();
  kr::Node* panel = root->CreateChild("DebugConsole");
  kr::RectTransform* pr = kr::RectTransform::Of(panel);
  pr->SetAnchors(kr::Vec2(0, 1), kr::Vec2(1, 1));
  pr->pivot = kr::Vec2(0.5f, 1.0f);
  pr->anchoredPosition = kr::Vec2(0, 0);
  // The width leaves 140 free on either side, enough to clear the 120 wide corner button. The
  // height is 96 + 272 + 24 = 392: the input line, the output area and the gaps.
  pr->sizeDelta = kr::Vec2(-280, 96 + 8 * 34 + 24);
  pr->keepInSafeArea = true;
  auto* bg = panel->AddComponent<kr::UiImage>();
  bg->color = kPanelColor;

  kr::Node* line = panel->CreateChild("Line");
  kr::RectTransform* lr = kr::RectTransform::Of(line);
  lr->SetAnchors(kr::Vec2(0, 1), kr::Vec2(1, 1));
  lr->pivot = kr::Vec2(0.5f, 1.0f);
  lr->anchoredPosition = kr::Vec2(0, -8);
  lr->sizeDelta = kr::Vec2(-16, 96);
  auto* lineBg = line->AddComponent<kr::UiImage>();
  lineBg->color = kr::Color(0.16f, 0.18f, 0.24f, 1.0f);
  auto* field = line->AddComponent<kr::InputField>();
  kr::Node* typed = line->CreateChild("Text");
  kr::RectTransform::Of(typed)->Stretch();
  kr::RectTransform::Of(typed)->sizeDelta = kr::Vec2(-32, 0);
  kr::Text* typedText = Label(typed, 36);
  typedText->alignment = kr::TextAlign::MiddleLeft;
  // Typed text is shown as it stands, not read as markup, and stays on one line.
  typedText->richText = false;
  typedText->wrap = false;
  kr::Node* hint = line->CreateChild("Placeholder");
  kr::RectTransform::Of(hint)->Stretch();
  kr::RectTransform::Of(hint)->sizeDelta = kr::Vec2(-32, 0);
  kr::Text* hintText = Label(hint, 32);
  hintText->alignment = kr::TextAlign::MiddleLeft;
  hintText->color = kr::Color(1, 1, 1, 0.4f);
  hintText->text = "get / set / call   e.g. set GlobalDatas.coin_count 70   (Up: history, Esc: close)";
  field->textComponent = typedText;
  field->placeholder = hintText;

  // The answers scroll under the line; a long one wraps and pushes the older ones up out of view.
  kr::Node* view = panel->CreateChild("Output");
  kr::RectTransform* vr = kr::RectTransform::Of(view);
  vr->Stretch();
  // The height left is 392 - 120 = 272. Moving the centre down by 52 puts the top 112 below the
  // panel's top, 8 under the input line that ends at 104, and leaves 8 free at the bottom. Change
  // the line's height here and in the offset together.
  vr->sizeDelta = kr::Vec2(-32, -(96 + 24));
  vr->anchoredPosition = kr::Vec2(0, -(96 + 8) * 0.5f);
  auto* outScroll = view->AddComponent<kr::ScrollRect>();
  kr::Node* out = view->CreateChild("Content");
  kr::RectTransform* orr = kr::RectTransform::Of(out);
  orr->SetAnchors(kr::Vec2(0, 1), kr::Vec2(1, 1));
  orr->pivot = kr::Vec2(0.5f, 1.0f);
  orr->sizeDelta = kr::Vec2(0, 0);
  kr::Text* output = Label(out, 28);
  output->alignment = kr::TextAlign::UpperLeft;
  output->richText = true;
  out->AddComponent<kr::ContentSizeFitter>();
  outScroll->content = orr;
  console->outputScroll = outScroll;

  console->panel = panel;
  console->field = field;
  console->output = output;
  // The console starts closed; the panel is hidden only once its parts are built and handed over.
  panel->SetActive(false);

  // A corner a tester's thumb finds without a keyboard; nothing of the game's sits there.
  kr::Node* corner = root->CreateChild("DebugConsoleCorner");
  Rect(corner, kr::Vec2(0, 1), kr::Vec2(0, 1), kr::Vec2(0, 0), kr::Vec2(120, 120))->keepInSafeArea = true;
  auto* cornerBg = corner->AddComponent<kr::UiImage>();
  cornerBg->shape = kr::ImageShape::RoundedRect;
  cornerBg->cornerRadius = 20;
  cornerBg->color = kr::Color(0.04f, 0.05f, 0.08f, 0.35f);
  kr::Node* mark = corner->CreateChild("Mark");
  kr::RectTransform::Of(mark)->Stretch();
  kr::Text* markText = Label(mark, 40);
  markText->text = ">_";
  markText->alignment = kr::TextAlign::MiddleCenter;
  kr::Ref<DebugConsole> ref(console);
  corner->AddComponent<kr::Button>()->onClick.AddListener([ref] {
    if (ref) ref->Toggle();
  });
}

}  // namespace

void BuildDebugTools(kr::Node* parent, bool debugOn) {
  kr::Node* root = parent->CreateChild("DebugCanvas");
  root->AddComponent<kr::Canvas>()->sortingOrder = kDebugSortingOrder;
  // Created first, so it starts before the panel and the console and can hide them unstarted.
  root->AddComponent<DebugSwitchParent>()->debugOn = debugOn;
  // Nothing is placed under this node. It only gives the log panel a rectangle that follows the
  // safe area.
  kr::Node* safe = root->CreateChild("SafeArea");
  kr::RectTransform* safeRect = kr::RectTransform::Of(safe);
  safeRect->Stretch();
  safeRect->keepInSafeArea = true;
  BuildLogPanel(root, safeRect);
  BuildConsole(root);
}
