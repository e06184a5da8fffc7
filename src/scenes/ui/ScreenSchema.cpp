/*
 * Parses a screen's JSON into a ScreenDesc and collects the problems with their JSON paths instead
 * of stopping at the first. ScreenSchema::Read drives it: the text is parsed, Reader::Root
 * descends through canvases and elements, and the layout check runs only if that left no errors.
 * Each level opens an ObjectReader on its JSON object and writes into a description its caller has
 * already allocated. The SchemaErrors object is shared by all the steps, and whether it is empty
 * decides the result.
 */
#include "scenes/ui/ScreenSchema.h"

#include <set>

#include "scenes/schema/JsonText.h"
#include "scenes/schema/ObjectReader.h"
#include "scenes/ui/ScreenLayout.h"

namespace screen {

namespace {

using schema::DescribeJson;
using schema::Json;
using schema::ObjectReader;
using schema::SchemaErrors;
using Need = ObjectReader::Need;

constexpr float kFar = 10000.0f;  // no offset or size on a screen reaches this
// A canvas's direct children are level 1, so twelve levels pass and a list at level 13 is reported
// and not read. This also bounds the recursion between List and Element.
constexpr int kMaxDepth = 12;

// Corners are fractions of the parent with y growing upwards, so "top" has y = 1. Equal min and
// max make a point anchor, for which Element demands a size; only "stretch" spans an area.
struct NamedAnchor {
  const char* name;
  kr::Vec2 min, max;
};

constexpr NamedAnchor kAnchors[] = {
    {"bottomLeft", {0, 0}, {0, 0}},   {"bottom", {0.5f, 0}, {0.5f, 0}}, {"bottomRight", {1, 0}, {1, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},   {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
    {"topLeft", {0, 1}, {0, 1}},      {"top", {0.5f, 1}, {0.5f, 1}},   {"topRight", {1, 1}, {1, 1}},
    {"stretch", {0, 0}, {1, 1}},
};

// Walks the JSON tree and fills the description as it goes. After an error the description may be
// half filled, so it is fit for use only while `errors_` is empty.
class Reader {
 public:
  explicit Reader(SchemaErrors& errors) : errors_(errors) {}

  void Root(const Json& j, ScreenDesc& out) {
    ObjectReader r(j, "", errors_);
    if (!r.IsObject()) return;
    int format = 0;
    // The comparison runs only on a number that was read and lies in range, so a missing or
    // malformed format gets one message and not two. A file of format 2 passes the range and is
    // refused here.
    if (r.Integer("format", format, Need::Required, 1, 1000) && format != ScreenSchema::kFormat)
      errors_.Add("format", "this game reads format " + std::to_string(ScreenSchema::kFormat) +
                                ", the file is format " + std::to_string(format));
    if (const Json* c = r.Get("canvases", Need::Required)) {
      if (!c->is_array() || c->empty()) {
        errors_.Add("canvases", "expected an array of at least one canvas, got " + DescribeJson(*c));
      } else {
        std::set<std::string> names;
        // The array gets its full size before the loop, so the reference `cd` stays valid while
        // the canvas is read into it.
        out.canvases.resize(c->size());
        for (size_t i = 0; i < c->size(); ++i) {
          CanvasDesc& cd = out.canvases[i];
          cd.jsonPath = schema::IndexPath("canvases", i);
          Canvas((*c)[i], cd);
          // An empty name is left out of the duplicate test because Name has already reported it;
          // two nameless canvases would otherwise be called duplicates as well.
          if (!cd.name.empty() && !names.insert(cd.name).second)
            errors_.Add(cd.jsonPath + ".name", "\"" + cd.name + "\" names two canvases");
        }
      }
    }
    r.Finish();
  }

 private:
  void Canvas(const Json& j, CanvasDesc& c) {
    ObjectReader r(j, c.jsonPath, errors_);
    if (!r.IsObject()) return;
    Name(r, c.name);
    r.String("ref", c.ref, Need::Optional);
    r.Integer("sortingOrder", c.sortingOrder, Need::Optional, -1000, 1000);
    if (const Json* ch = r.Get("children", Need::Optional)) List(*ch, r.PathOf("children"), c.children, 1);
    r.Finish();
  }

  // Shared by canvases and elements. The slash is refused because Below splits paths at it, so an
  // element with a slash in its name could not be found.
  void Name(ObjectReader& r, std::string& name) {
    if (!r.String("name", name, Need::Required)) return;
    if (name.empty())
      errors_.Add(r.PathOf("name"), "must not be empty");
    else if (name.find('/') != std::string::npos)
      errors_.Add(r.PathOf("name"), "must not contain '/' (the code finds elements by paths of names)");
  }

  // Reads one level of siblings. Element calls it again for its own children with a depth one
  // higher, and a list that is no array or lies too deep is reported once at its own path.
  void List(const Json& j, const std::string& path, std::vector<ElementDesc>& out, int depth) {
    if (!j.is_array()) {
      errors_.Add(path, "expected an array of elements, got " + DescribeJson(j));
      return;
    }
    if (depth > kMaxDepth) {
      errors_.Add(path, "elements nest deeper than " + std::to_string(kMaxDepth) + " levels");
      return;
    }
    std::set<std::string> names;
    // Sized once up front, so `e` is not moved while its subtree is being read.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ElementDesc& e = out[i];
      e.jsonPath = schema::IndexPath(path, i);
      Element(j[i], e, depth);
      // Names need to differ only among siblings: "Left/Label" and "Right/Label" can stand side by
      // side, but two children called "Label" under one parent would make the path ambiguous.
      if (!e.name.empty() && !names.insert(e.name).second)
        errors_.Add(e.jsonPath + ".name", "\"" + e.name + "\" is used twice at this level; paths need unique names");
    }
  }

  // The order matters in two places: the anchor is read before the size, whose rules depend on it,
  // and the children are read before Parts, which searches them.
  void Element(const Json& j, ElementDesc& e, int depth) {
    ObjectReader r(j, e.jsonPath, errors_);
    if (!r.IsObject()) return;
    Name(r, e.name);
    r.String("ref", e.ref, Need::Optional);
    Anchor(r, e);
    r.Vec2("pivot", e.pivot, Need::Optional, 0, 1);
    r.Vec2("position", e.position, Need::Optional, -kFar, kFar);
    // A point anchor gives the element no size of its own, so one must be written.
    const bool pointAnchor = e.anchorMin == e.anchorMax;
    // With a point anchor the size is the element's whole extent, so it is required and cannot be
    // negative. With a stretched anchor it is added to the anchor span, so it may be left out, and
    // -40 makes the element 40 smaller than the span.
    r.Vec2("size", e.size, pointAnchor ? Need::Required : Need::Optional, pointAnchor ? 0 : -kFar, kFar);
    r.Bool("safeArea", e.safeArea, Need::Optional);
    r.Bool("offscreen", e.offscreen, Need::Optional);
    r.Bool("active", e.active, Need::Optional);
    // emplace marks the image as present before its members are read, so even an empty object
    // gives the element an image with the default values.
    if (const Json* i = r.Get("image", Need::Optional)) Image(*i, r.PathOf("image"), e.image.emplace());
    if (const Json* t = r.Get("text", Need::Optional)) Text(*t, r.PathOf("text"), e.text.emplace());
    Controls(r, e.control);
    if (const Json* g = r.Get("canvasGroup", Need::Optional)) Group(*g, r.PathOf("canvasGroup"), e.canvasGroup.emplace());
    if (e.image && e.text)
      errors_.Add(r.PathOf("text"), "an element draws one graphic; put the text on a child of the image");
    if (const Json* ch = r.Get("children", Need::Optional)) List(*ch, r.PathOf("children"), e.children, depth + 1);
    Parts(e);
    r.Finish();
  }

  // The parts a control names must be elements below it.
  void Parts(const ElementDesc& e) {
    const ControlDesc& c = e.control;
    // `key` is the control's member that holds the path and is used only to place the message, so
    // a bad "fill" is reported at the control's own "fill". A part that is not named is skipped.
    auto part = [&](const char* key, const std::string& path, bool graphic) {
      if (path.empty()) return;
      const ElementDesc* found = Below(e, path);
      const std::string where = schema::JoinPath(c.jsonPath, key);
      if (!found)
        errors_.Add(where, "no element \"" + path + "\" below \"" + e.name + "\" (a path of names, like \"Track/Fill\")");
      else if (graphic && !found->image && !found->text)
        errors_.Add(where, "\"" + path + "\" has no image or text to show");
    };
    part("fill", c.fill, false);
    part("handle", c.handle, false);
    // Only the toggle's graphic has to draw something itself; a fill or handle may be a bare
    // element.
    part("graphic", c.graphic, true);
  }

  // Follows a path one name at a time from `e`, which is not itself part of the path. For
  // "Track/Fill" the slash at 5 gives "Track", the search moves to that child, and the rest from 6
  // gives "Fill", which is returned because no slash follows. A name that is not found makes `at`
  // null, and the result is null.
  static const ElementDesc* Below(const ElementDesc& e, const std::string& path) {
    const ElementDesc* at = &e;
    size_t start = 0;
    while (at && start <= path.size()) {
      const size_t slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      const ElementDesc* next = nullptr;
      // The last match would win, but List has already reported siblings that share a name, so
      // such a file is refused anyway.
      for (const ElementDesc& child : at->children)
        if (child.name == name) next = &child;
      at = next;
      if (slash == std::string::npos) return at;
      start = slash + 1;
    }
    return nullptr;
  }

  // Accepts a name from kAnchors, a point [x, y] or an object with min and max. Without the member
  // the anchor keeps the defaults of ElementDesc.
  void Anchor(ObjectReader& r, ElementDesc& e) {
    const Json* a = r.Get("anchor", Need::Optional);
    if (!a) return;
    const std::string path = r.PathOf("anchor");
    if (a->is_string()) {
      const std::string s = a->get<std::string>();
      std::string list;
      for (const NamedAnchor& n : kAnchors) {
        if (s == n.name) {
          e.anchorMin = n.min;
          e.anchorMax = n.max;
          return;
        }
        // The names are gathered during the search, so when no entry matches the message can list
        // them all.
        list += list.empty() ? "" : ", ";
        list += n.name;
      }
      errors_.Add(path, "unknown anchor \"" + s + "\"; expected one of " + list + ", [x, y] or {\"min\", \"max\"}");
    } else if (a->is_array()) {
      // Read as a member of its own so the point gets the usual checks and messages.
      const Json holder{{"anchor", *a}};
      ObjectReader point(holder, r.Path(), errors_);
      // The point is copied to the maximum only when it was read well: [0.5, 0] sets both corners
      // to (0.5, 0), which Element then treats as a point anchor.
      if (point.Vec2("anchor", e.anchorMin, Need::Required, 0, 1)) e.anchorMax = e.anchorMin;
    } else if (a->is_object()) {
      ObjectReader ar(*a, path, errors_);
      const bool lo = ar.Vec2("min", e.anchorMin, Need::Required, 0, 1);
      const bool hi = ar.Vec2("max", e.anchorMax, Need::Required, 0, 1);
      ar.Finish();
      // The corners are compared only when both were read, so a bad corner does not bring a second
      // message about their order. Equal values are allowed and give a point or a line.
      if (lo && hi && (e.anchorMin.x > e.anchorMax.x || e.anchorMin.y > e.anchorMax.y))
        errors_.Add(path, "min must not lie right of or above max");
    } else {
      errors_.Add(path, "expected an anchor name, [x, y] or {\"min\", \"max\"}, got " + DescribeJson(*a));
    }
  }

  // A member left out of the file keeps the value ImageDesc starts with, as in the other optional
  // blocks.
  void Image(const Json& j, const std::string& path, ImageDesc& d) {
    ObjectReader r(j, path, errors_);
    if (!r.IsObject()) return;
    r.Color("color", d.color, Need::Optional);
    r.Choice("shape", d.shape, Need::Optional,
             {{"rect", kr::ImageShape::Rect},
              {"roundedRect", kr::ImageShape::RoundedRect},
              {"circle", kr::ImageShape::Circle},
              {"ring", kr::ImageShape::Ring}});
    r.Number("cornerRadius", d.cornerRadius, Need::Optional, 0, kFar);
    r.Number("ringThickness", d.ringThickness, Need::Optional, 0, kFar);
    r.String("sprite", d.sprite, Need::Optional);
    r.Number("fillAmount", d.fillAmount, Need::Optional, 0, 1);
    r.Choice("fillMethod", d.fillMethod, Need::Optional,
             {{"horizontal", kr::FillMethod::Horizontal},
              {"vertical", kr::FillMethod::Vertical},
              {"radial360", kr::FillMethod::Radial360}});
    r.Bool("raycastTarget", d.raycastTarget, Need::Optional);
    r.Bool("enabled", d.enabled, Need::Optional);
    r.String("ref", d.ref, Need::Optional);
    r.Finish();
  }

  void Text(const Json& j, const std::string& path, TextDesc& d) {
    ObjectReader r(j, path, errors_);
    if (!r.IsObject()) return;
    r.String("text", d.text, Need::Optional);
    r.Number("size", d.size, Need::Optional, 1, 1000);
    r.Bool("bold", d.bold, Need::Optional);
    r.Choice("align", d.align, Need::Optional,
             {{"upperLeft", kr::TextAlign::UpperLeft},
              {"upperCenter", kr::TextAlign::UpperCenter},
              {"upperRight", kr::TextAlign::UpperRight},
              {"middleLeft", kr::TextAlign::MiddleLeft},
              {"middleCenter", kr::TextAlign::MiddleCenter},
              {"middleRight", kr::TextAlign::MiddleRight},
              {"lowerLeft", kr::TextAlign::LowerLeft},
              {"lowerCenter", kr::TextAlign::LowerCenter},
              {"lowerRight", kr::TextAlign::LowerRight}});
    r.Bool("outline", d.outline, Need::Optional);
    r.Bool("shadow", d.shadow, Need::Optional);
    r.Bool("wrap", d.wrap, Need::Optional);
    r.Bool("richText", d.richText, Need::Optional);
    r.Number("lineSpacing", d.lineSpacing, Need::Optional, 0.1f, 10);
    r.Color("color", d.color, Need::Optional);
    r.Bool("raycastTarget", d.raycastTarget, Need::Optional);
    r.Bool("enabled", d.enabled, Need::Optional);
    r.String("ref", d.ref, Need::Optional);
    r.Finish();
  }

  // Looks for the kinds in the order of the table, not of the file. An element with both a slider
  // and a button therefore keeps the button and gets the error on the slider, whose contents are
  // not read.
  void Controls(ObjectReader& r, ControlDesc& c) {
    struct Kind {
      const char* key;
      ControlKind kind;
    };
    constexpr Kind kinds[] = {{"button", ControlKind::Button},
                              {"toggle", ControlKind::Toggle},
                              {"slider", ControlKind::Slider},
                              {"joystick", ControlKind::Joystick}};
    const char* first = nullptr;
    for (const Kind& k : kinds) {
      const Json* j = r.Get(k.key, Need::Optional);
      if (!j) continue;
      if (first) {
        errors_.Add(r.PathOf(k.key), std::string("an element takes one control; it already has a ") + first);
        continue;
      }
      first = k.key;
      // The kind and path must be set before Control runs, since it picks the allowed members by
      // the one and reports at the other.
      c.kind = k.kind;
      c.jsonPath = r.PathOf(k.key);
      Control(*j, c);
    }
  }

  // Reads the members that fit `c.kind`; a toggle's "isOn" is not looked for on a slider, for
  // example. A joystick has no "interactable" member.
  void Control(const Json& j, ControlDesc& c) {
    ObjectReader r(j, c.jsonPath, errors_);
    if (!r.IsObject()) return;
    r.String("ref", c.ref, Need::Optional);
    if (c.kind != ControlKind::Joystick) r.Bool("interactable", c.interactable, Need::Optional);
    if (c.kind == ControlKind::Toggle) {
      r.Bool("isOn", c.isOn, Need::Optional);
      r.String("graphic", c.graphic, Need::Optional);
    } else if (c.kind == ControlKind::Slider) {
      r.Choice("direction", c.direction, Need::Optional,
               {{"leftToRight", kr::SliderDirection::LeftToRight},
                {"rightToLeft", kr::SliderDirection::RightToLeft},
                {"bottomToTop", kr::SliderDirection::BottomToTop},
                {"topToBottom", kr::SliderDirection::TopToBottom}});
      r.Number("min", c.min, Need::Optional, -kFar, kFar);
      r.Number("max", c.max, Need::Optional, -kFar, kFar);
      r.Number("value", c.value, Need::Optional, -kFar, kFar);
      r.Bool("wholeNumbers", c.wholeNumbers, Need::Optional);
      r.String("fill", c.fill, Need::Optional);
      r.String("handle", c.handle, Need::Optional);
      // Compared after both reads, so a file that writes only one limit is held against the
      // default of the other. Equal limits pass.
      if (c.min > c.max) errors_.Add(r.PathOf("min"), "the minimum is above the maximum");
    } else if (c.kind == ControlKind::Joystick) {
      r.Number("deadZone", c.deadZone, Need::Optional, 0, 0.95f);
      r.Number("handleRange", c.handleRange, Need::Optional, 0, 10);
      r.String("handle", c.handle, Need::Optional);
    }
    r.Finish();
  }

  void Group(const Json& j, const std::string& path, CanvasGroupDesc& d) {
    ObjectReader r(j, path, errors_);
    if (!r.IsObject()) return;
    r.Number("alpha", d.alpha, Need::Optional, 0, 1);
    r.Bool("interactable", d.interactable, Need::Optional);
    r.Bool("blocksRaycasts", d.blocksRaycasts, Need::Optional);
    r.String("ref", d.ref, Need::Optional);
    r.Finish();
  }

  SchemaErrors& errors_;
};

}  // namespace

// `errors` must be empty on entry, as an older entry would make a good text fail. The work happens
// in a local description that is moved to `out` only on success, so a failed read leaves `out`
// untouched.
bool ScreenSchema::Read(const std::string& text, ScreenDesc& out, SchemaErrors& errors) {
  ScreenDesc desc;
  // The file name travels in the description, so the loader can still name the file when it checks
  // refs on a cached screen.
  desc.file = errors.File();
  Json j;
  if (!schema::JsonText::Parse(text, j, errors)) return false;
  Reader(errors).Root(j, desc);
  // Sizes and places mean little while some of them are missing or wrong.
  if (errors.Empty()) ScreenLayout::Check(desc, errors);
  // Catches the problems of both stages, the reading and the layout check.
  if (!errors.Empty()) return false;
  out = std::move(desc);
  return true;
}

}  // namespace screen
