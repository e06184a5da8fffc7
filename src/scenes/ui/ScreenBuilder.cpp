/*
 * Walks a checked screen description depth first, creating nodes and components and registering
 * their refs with the Screen on the way. Build makes one root per canvas, and Builder::Element
 * recurses through the elements below it. Controls take two steps: Control adds the component
 * before the children exist, and Link connects it to them afterwards.
 */
#include "scenes/ui/ScreenBuilder.h"

#include <cassert>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace screen {

namespace {

kr::RectTransform* RectAt(kr::Node* n, const std::string& path) {
  kr::Node* target = n->Find(path);
  // With NDEBUG the assert vanishes, and a missing path then yields null.
  assert(target && "checked by the reader");
  return target ? kr::RectTransform::Of(target) : nullptr;
}

class Builder {
 public:
  // Only a reference is kept, so the Screen must outlive the builder.
  explicit Builder(Screen& screen) : screen_(screen) {}

  void Element(kr::Node* parent, const ElementDesc& e, bool onCanvas) {
    kr::Node* n = parent->CreateChild(e.name);
    kr::RectTransform* rt = kr::RectTransform::Of(n);
    rt->anchorMin = e.anchorMin;
    rt->anchorMax = e.anchorMax;
    rt->pivot = e.pivot;
    rt->anchoredPosition = e.position;
    rt->sizeDelta = e.size;
    // Only direct children of a canvas can be held in the safe area. Nested elements get false
    // although their `safeArea` defaults to true, since they are laid out within their parent.
    rt->keepInSafeArea = onCanvas && e.safeArea;
    // Registered without a component, so Screen::Get searches the node for the wanted type. Naming
    // the element before its children also keeps Screen::Nodes in file order.
    screen_.Name(e.ref, n);
    if (e.image) Image(n, *e.image);
    if (e.text) Text(n, *e.text);
    kr::Component* control = Control(n, e.control);
    if (e.canvasGroup) {
      auto* g = n->AddComponent<kr::CanvasGroup>();
      g->alpha = e.canvasGroup->alpha;
      g->interactable = e.canvasGroup->interactable;
      g->blocksRaycasts = e.canvasGroup->blocksRaycasts;
      screen_.Name(e.canvasGroup->ref, n, g);
    }
    for (const ElementDesc& child : e.children) Element(n, child, false);
    // Controls point at their parts once those exist.
    if (control) Link(n, e.control, control);
    // Comes last, so components and children are added and linked while this element itself is
    // still active.
    if (!e.active) n->SetActive(false);
  }

 private:
  void Image(kr::Node* n, const ImageDesc& d) {
    auto* img = n->AddComponent<kr::UiImage>();
    img->color = d.color;
    img->shape = d.shape;
    img->cornerRadius = d.cornerRadius;
    img->ringThickness = d.ringThickness;
    img->sprite = d.sprite;
    img->fillAmount = d.fillAmount;
    img->fillMethod = d.fillMethod;
    img->raycastTarget = d.raycastTarget;
    if (!d.enabled) img->SetEnabled(false);
    // Registered with its component, so Screen::Get casts this one instead of searching the node.
    screen_.Name(d.ref, n, img);
  }

  void Text(kr::Node* n, const TextDesc& d) {
    auto* t = n->AddComponent<kr::Text>();
    t->text = d.text;
    t->fontSize = d.size;
    t->bold = d.bold;
    t->alignment = d.align;
    t->outline = d.outline;
    t->shadow = d.shadow;
    t->wrap = d.wrap;
    t->richText = d.richText;
    t->lineSpacing = d.lineSpacing;
    t->color = d.color;
    t->raycastTarget = d.raycastTarget;
    if (!d.enabled) t->SetEnabled(false);
    screen_.Name(d.ref, n, t);
  }

  // Sets only what needs no child node; parts, ranges and starting values wait for Link. Returns
  // null for None, and Element then skips Link.
  kr::Component* Control(kr::Node* n, const ControlDesc& c) {
    kr::Component* made = nullptr;
    switch (c.kind) {
      case ControlKind::None:
        return nullptr;
      case ControlKind::Button: {
        auto* b = n->AddComponent<kr::Button>();
        b->interactable = c.interactable;
        made = b;
        break;
      }
      case ControlKind::Toggle: {
        auto* t = n->AddComponent<kr::Toggle>();
        t->interactable = c.interactable;
        made = t;
        break;
      }
      case ControlKind::Slider: {
        auto* s = n->AddComponent<kr::Slider>();
        s->interactable = c.interactable;
        s->direction = c.direction;
        made = s;
        break;
      }
      case ControlKind::Joystick: {
        auto* j = n->AddComponent<kr::Joystick>();
        j->deadZone = c.deadZone;
        j->handleRange = c.handleRange;
        made = j;
        break;
      }
    }
    // Reached by every kind but None. A ref shared by an element and its control makes two
    // entries, which Screen::One rejects.
    screen_.Name(c.ref, n, made);
    return made;
  }

  // Paths are relative to the control's own node, and an empty path leaves that part unset. Must
  // run after the children are built, or the lookups find nothing.
  void Link(kr::Node* n, const ControlDesc& c, kr::Component* control) {
    if (auto* t = dynamic_cast<kr::Toggle*>(control)) {
      if (!c.graphic.empty()) t->graphic = n->Find(c.graphic)->GetComponent<kr::Graphic>();
      t->SetIsOnWithoutNotify(c.isOn);
    } else if (auto* s = dynamic_cast<kr::Slider*>(control)) {
      if (!c.fill.empty()) s->fillRect = RectAt(n, c.fill);
      if (!c.handle.empty()) s->handleRect = RectAt(n, c.handle);
      // Whole numbers and both limits go in before the value, so the value is applied against the
      // final range rather than the default one.
      s->SetWholeNumbers(c.wholeNumbers);
      s->SetMinValue(c.min);
      s->SetMaxValue(c.max);
      s->SetValueWithoutNotify(c.value);
    } else if (auto* j = dynamic_cast<kr::Joystick*>(control)) {
      if (!c.handle.empty()) j->handle = RectAt(n, c.handle);
    }
  }

  Screen& screen_;
};

}  // namespace

Screen ScreenBuilder::Build(kr::Scene& scene, const ScreenDesc& desc) {
  Screen screen;
  screen.SetFile(desc.file);
  Builder b(screen);
  for (const CanvasDesc& c : desc.canvases) {
    kr::Node* node = scene.CreateNode(c.name);
    auto* canvas = node->AddComponent<kr::Canvas>();
    canvas->sortingOrder = c.sortingOrder;
    screen.AddCanvas(node);
    screen.Name(c.ref, node, canvas);
    // `true` marks these as direct canvas children, the only ones whose `safeArea` setting counts.
    for (const ElementDesc& e : c.children) b.Element(node, e, true);
  }
  return screen;
}

}  // namespace screen
