// The screen reader: every broken file is refused with the file, the JSON path and what is wrong.
#include "scenes/ui/ScreenSchema.h"

#include <gtest/gtest.h>

namespace {

// One canvas holding `element`.
std::string OnCanvas(const std::string& element) {
  // The element text is pasted into the children array, so it may hold several elements separated
  // by commas. The first is always canvases[0].children[0] in the expected paths.
  return R"({"format": 1, "canvases": [{"name": "Canvas", "children": [)" + element + "]}]}";
}

// Runs the reader on `text` and returns its verdict, replacing `errors` with all it reported. The
// description is dropped, as the broken files are judged by their messages alone.
bool Read(const std::string& text, std::string& errors) {
  // Serves as the label in front of each message; the content comes from `text`.
  schema::SchemaErrors e("assets/screens/Test.json");
  screen::ScreenDesc desc;
  bool good = screen::ScreenSchema::Read(text, desc, e);
  errors = e.Text();
  return good;
}

// Each case breaks one rule and names the message that must appear. The reader's wording is part
// of what is tested, so rewording a message means changing its case here.
TEST(ScreenSchema, BrokenFilesNameTheFileThePathAndTheProblem) {
  struct Case {
    const char* what;
    // Owns its text: OnCanvas returns a temporary, and a plain pointer into it would dangle before
    // the loop ran.
    std::string text;
    // May be just the start of the message. The right edge case stops at "(x", which leaves the
    // coordinates out of the comparison.
    std::string expected;  // after "assets/screens/Test.json: "
  };
  // Some of the numbers worked out: the cut-off JSON is 13 characters long, so the fault lies at
  // column 14. The stretched button takes its parent's 300 × 60 and is too low at 60. The element
  // past the right edge is centred 100 beyond it and 120 wide, so it covers 40 to 160 outside. In
  // the last case the parent's left edge is at 60 - 50 = 10, the child's centre at 10 - 100 = -90,
  // and the child covers -110 to -70, left of the screen.
  const Case cases[] = {
      {"not JSON", R"({"format": 1,)", "line 1, column 14: not valid JSON"},
      {"a newer format", R"({"format": 2, "canvases": [{"name": "C"}]})", "format: this game reads format 1, the file is format 2"},
      {"no canvases", R"({"format": 1})", "canvases: missing"},
      {"a misspelt key", R"({"format": 1, "canvases": [{"name": "C"}], "canvasses": []})",
       "canvasses: unknown key (did you mean \"canvases\"?)"},
      {"a key twice", R"({"format": 1, "format": 1, "canvases": [{"name": "C"}]})", "format: key appears twice"},
      {"a point anchor without a size", OnCanvas(R"({"name": "A", "anchor": "topLeft"})"),
       "canvases[0].children[0].size: missing"},
      {"an unknown anchor", OnCanvas(R"({"name": "A", "anchor": "topleft", "size": [100, 100]})"),
       "canvases[0].children[0].anchor: unknown anchor \"topleft\""},
      {"an anchor point off the parent", OnCanvas(R"({"name": "A", "anchor": [2, 0], "size": [100, 100]})"),
       "canvases[0].children[0].anchor[0]: 2 is out of range 0..1"},
      {"anchors crossed", OnCanvas(R"({"name": "A", "anchor": {"min": [1, 0], "max": [0, 1]}})"),
       "canvases[0].children[0].anchor: min must not lie right of or above max"},
      {"a size of the wrong kind", OnCanvas(R"({"name": "A", "size": "big"})"),
       "canvases[0].children[0].size: expected an array of 2 numbers, got the string \"big\""},
      {"a name with a slash", OnCanvas(R"({"name": "A/B", "size": [100, 100]})"),
       "canvases[0].children[0].name: must not contain '/'"},
      {"two elements of one name", OnCanvas(R"({"name": "A", "size": [100, 100]}, {"name": "A", "size": [100, 100]})"),
       "canvases[0].children[1].name: \"A\" is used twice at this level"},
      {"an unknown image shape", OnCanvas(R"({"name": "A", "size": [100, 100], "image": {"shape": "star"}})"),
       "canvases[0].children[0].image.shape: unknown value \"star\"; expected one of rect, roundedRect, circle, ring"},
      {"a bad colour", OnCanvas(R"({"name": "A", "size": [100, 100], "image": {"color": "#12345"}})"),
       "canvases[0].children[0].image.color: expected a colour"},
      {"a text and an image on one element",
       OnCanvas(R"({"name": "A", "size": [100, 100], "image": {}, "text": {"text": "Hi"}})"),
       "canvases[0].children[0].text: an element draws one graphic"},
      {"two controls", OnCanvas(R"({"name": "A", "size": [120, 120], "button": {}, "slider": {}})"),
       "canvases[0].children[0].slider: an element takes one control; it already has a button"},
      {"a slider's missing fill",
       OnCanvas(R"({"name": "A", "size": [100, 300], "slider": {"fill": "Track/Fill"}, "children": [{"name": "Track", "anchor": "stretch"}]})"),
       "canvases[0].children[0].slider.fill: no element \"Track/Fill\" below \"A\""},
      {"a toggle's check mark that shows nothing",
       OnCanvas(R"({"name": "A", "size": [120, 120], "toggle": {"graphic": "Check"}, "children": [{"name": "Check", "size": [50, 50]}]})"),
       "canvases[0].children[0].toggle.graphic: \"Check\" has no image or text to show"},
      {"a button too small for a finger", OnCanvas(R"({"name": "A", "size": [80, 120], "button": {}})"),
       "canvases[0].children[0].button: a touch target must be at least 96 × 96 reference units; this one is 80 × 120"},
      {"a stretched button in a small parent",
       OnCanvas(R"({"name": "Row", "size": [300, 60], "children": [{"name": "B", "anchor": "stretch", "button": {}}]})"),
       "canvases[0].children[0].children[0].button: a touch target must be at least 96 × 96 reference units; this one is 300 × 60"},
      {"an element past the right edge", OnCanvas(R"({"name": "A", "anchor": "right", "position": [100, 0], "size": [120, 120]})"),
       "canvases[0].children[0]: reaches outside the 4:3 screen (x"},
      // 900 up from the bottom fits a 4:3 or 16:9 screen but not the shallow 21:9 one.
      {"an element too high for a wide screen", OnCanvas(R"({"name": "A", "anchor": "bottom", "position": [0, 900], "size": [100, 100]})"),
       "canvases[0].children[0]: reaches outside the 21:9 screen"},
      // 600 right of the centre fits every landscape screen but not a phone held upright.
      {"an element too far out for an upright phone", OnCanvas(R"({"name": "A", "position": [600, 0], "size": [120, 120]})"),
       "canvases[0].children[0]: reaches outside the upright 9:16 screen"},
      {"a child that leaves its parent's screen",
       OnCanvas(R"({"name": "A", "anchor": "topLeft", "position": [60, -60], "size": [100, 100], "children": [{"name": "B", "anchor": "topLeft", "position": [-100, 0], "size": [40, 40]}]})"),
       "canvases[0].children[0].children[0]: reaches outside the 4:3 screen"},
  };
  for (const Case& c : cases) {
    std::string errors;
    // The refusal and the message are checked apart, so a reader that reports a problem but still
    // accepts the file fails here.
    EXPECT_FALSE(Read(c.text, errors)) << c.what;
    // Searching with the file name in front pins the start of the JSON path, so a message about a
    // deeper element cannot pass for one about its parent. Other messages may stand before or
    // after it.
    EXPECT_NE(errors.find("assets/screens/Test.json: " + c.expected), std::string::npos)
        << c.what << "\n  expected: " << c.expected << "\n  got: " << errors;
  }
}

// Checks that values given in the file arrive unchanged and that named anchors and colours are
// turned into numbers. It also reads two elements that would be refused without their special
// settings: one off the screen and one without a size.
TEST(ScreenSchema, AGoodScreenReadsIntoItsDescription) {
  const std::string text = R"({"format": 1, "canvases": [
    {"name": "Canvas", "ref": "canvas", "sortingOrder": 3, "children": [
      {"name": "Menu", "ref": "menu", "anchor": "topRight", "pivot": [1, 1], "position": [-20, -20], "size": [120, 120],
       "image": {"color": "#ff0000", "shape": "circle", "ref": "face"}, "button": {"ref": "menuButton"}},
      {"name": "Drawer", "anchor": "right", "position": [200, 0], "size": [300, 600], "offscreen": true},
      {"name": "Backdrop", "anchor": "stretch", "safeArea": false, "active": false}]}]})";
  schema::SchemaErrors errors("Good.json");
  screen::ScreenDesc desc;
  ASSERT_TRUE(screen::ScreenSchema::Read(text, desc, errors)) << errors.Text();
  // Stops the test here if the count is wrong, since the next lines index into the list.
  ASSERT_EQ(desc.canvases.size(), 1u);
  // The description takes its file name from the error collector, the only place this test gives
  // it.
  EXPECT_EQ(desc.file, "Good.json");
  const screen::CanvasDesc& c = desc.canvases[0];
  EXPECT_EQ(c.sortingOrder, 3);
  ASSERT_EQ(c.children.size(), 3u);
  const screen::ElementDesc& menu = c.children[0];
  // A named corner is a point, so both anchors are equal, and (1, 1) is the top right because y
  // runs upward.
  EXPECT_EQ(menu.anchorMin, kr::Vec2(1, 1));
  EXPECT_EQ(menu.anchorMax, kr::Vec2(1, 1));
  // With the pivot in the same corner as the anchor, the position of -20, -20 is the gap between
  // the element's corner and the screen's, not the place of its centre.
  EXPECT_EQ(menu.pivot, kr::Vec2(1, 1));
  EXPECT_EQ(menu.position, kr::Vec2(-20, -20));
  // The image is optional in a description, so it must be present before its fields are read.
  ASSERT_TRUE(menu.image);
  EXPECT_EQ(menu.image->shape, kr::ImageShape::Circle);
  EXPECT_EQ(menu.image->color, kr::Color(1, 0, 0, 1));
  EXPECT_EQ(menu.control.kind, screen::ControlKind::Button);
  // The element, its image and its button have three different refs. The control must keep its own
  // and not take "menu" or "face".
  EXPECT_EQ(menu.control.ref, "menuButton");
  // The drawer is centred 200 right of the edge and 300 wide, so it lies 50 to 350 outside. Only
  // "offscreen" spares it the refusal the right edge case gets.
  EXPECT_TRUE(c.children[1].offscreen);
  const screen::ElementDesc& backdrop = c.children[2];
  // Stretch spans the parent from corner to corner, which is why the file may leave the size out.
  EXPECT_EQ(backdrop.anchorMin, kr::Vec2(0, 0));
  EXPECT_EQ(backdrop.anchorMax, kr::Vec2(1, 1));
  EXPECT_FALSE(backdrop.safeArea);
  EXPECT_FALSE(backdrop.active);
}

}  // namespace
