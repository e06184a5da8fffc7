// Pointer routing: the topmost target wins, covers block, inactive and disabled things are passed
// over, clicks need the release over the pressed target, pointers are routed one by one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTestSupport.h"

using namespace kr;
using kr::test::EventRecorder;
using kr::test::UiFixture;

namespace {

// Every recorder made here writes into the one shared log as "id.event", so a single comparison
// checks both who was called and in what order.
class Routing : public UiFixture {
 protected:
  // The recorder keeps a pointer to the fixture's log, and also a list of full event data in its
  // events member. Clearing log leaves that list alone, so a test that indexes into events after
  // earlier taps must clear it as well.
  EventRecorder* Listen(Node* n, const std::string& id) {
    auto* r = n->AddComponent<EventRecorder>();
    r->log = &log;
    r->id = id;
    return r;
  }
  std::vector<std::string> log;
  using Log_ = std::vector<std::string>;
};

// Throws on the press only. It shares a node with a recorder to show what happens to the handlers
// beside it.
class Thrower : public Component, public PointerHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

}  // namespace

TEST_F(Routing, TheLaterSiblingOnTopTakesThePress) {
  // Box takes a corner and a size, so A spans 100 to 400 and B 200 to 500 on both axes. The point
  // 250 lies in both and 150 in A alone.
  Listen(Box("A", {100, 100}, {300, 300}), "A");
  Listen(Box("B", {200, 200}, {300, 300}), "B");
  Tap({250, 250});  // where both overlap
  Tap({150, 150});  // A alone
  EXPECT_EQ(log, (Log_{"B.down", "B.up", "B.click", "A.down", "A.up", "A.click"}));
}

TEST_F(Routing, AChildWithoutAHandlerSendsTheEventsToItsNearestHandlingAncestor) {
  Node* panel = Box("Panel", {100, 100}, {400, 400});
  Listen(panel, "Panel");
  Node* row = Box(panel, "Row", {0, 0}, {400, 100}, false);
  Node* label = Box(row, "Label", {10, 10}, {100, 50});
  // The label spans 110 to 210 by 110 to 160, so this point hits the label. Neither it nor the row
  // has a handler, and the search climbs two levels to the panel.
  Tap({150, 150});
  EXPECT_EQ(log, (Log_{"Panel.down", "Panel.up", "Panel.click"}));
  auto* rec = panel->GetComponent<EventRecorder>();
  // The two fields differ on purpose: hit is the node under the pointer, pressed is the ancestor
  // whose handler takes the events.
  EXPECT_EQ(rec->events[0].hit, label);
  EXPECT_EQ(rec->events[0].pressed, panel);
}

TEST_F(Routing, CanvasesStackBySortingOrderThenTreeOrder) {
  Canvas* top = MakeCanvas("Top", 5);  // made later than the default canvas but sorted above it anyway
  Canvas* same = MakeCanvas("Same", 0);
  // The three boxes share a corner and grow from T to S to D, so each tap further out leaves one
  // canvas behind: 100 is in all three, 600 in S and D, 900 in D only.
  Listen(Box(top->GetNode(), "T", {0, 0}, {500, 500}), "T");
  Listen(Box(same->GetNode(), "S", {0, 0}, {800, 800}), "S");
  Listen(Box("D", {0, 0}, {1000, 1000}), "D");
  Tap({100, 100});
  Tap({600, 600});  // same order: the later canvas in the tree is on top
  Tap({900, 900});
  EXPECT_EQ(log, (Log_{"T.down", "T.up", "T.click", "S.down", "S.up", "S.click", "D.down", "D.up", "D.click"}));
  // The list runs from the bottom canvas to the top one, so the last entry is the first to be
  // offered a pointer.
  std::vector<Canvas*> order = Canvas::SortedRootCanvases();
  EXPECT_EQ(order, (std::vector<Canvas*>{canvas, same, top}));
}

TEST_F(Routing, AShownCoverBlocksWhatLiesUnderIt) {
  Listen(Box("Button", {100, 100}, {200, 100}), "Button");
  Canvas* overlay = MakeCanvas("Overlay", 10);
  Node* cover = Box(overlay->GetNode(), "Cover", {0, 0}, {0, 0});
  // The box was made with no size, so stretching is what makes it fill the overlay and lie over
  // the button at 150, 150.
  RectTransform::Of(cover)->Stretch();
  cover->GetComponent<UiImage>()->color = Color(0, 0, 0, 0);  // invisible still blocks

  Tap({150, 150});
  EXPECT_TRUE(log.empty());
  // The raycast returns the cover although it has no handler. Finding the target and finding who
  // handles it are separate steps, and a target without a handler still stops the ray.
  EXPECT_EQ(EventSystem::Get().Raycast({150, 150}), cover);

  // One way to let the pointer through the cover, paired with its undo. The cases share one cover,
  // so a close that did not fully restore it would spoil the cases after it.
  struct Opening {
    const char* how;
    std::function<void()> open, close;
  };
  // The group is added after the first blocked tap. The closing tap of the first case therefore
  // also shows that a group with its default settings leaves the cover blocking.
  auto* group = cover->AddComponent<CanvasGroup>();
  const std::vector<Opening> openings = {
      {"hidden", [&] { cover->SetActive(false); }, [&] { cover->SetActive(true); }},
      {"image disabled", [&] { cover->GetComponent<UiImage>()->SetEnabled(false); },
       [&] { cover->GetComponent<UiImage>()->SetEnabled(true); }},
      {"not a raycast target", [&] { cover->GetComponent<UiImage>()->raycastTarget = false; },
       [&] { cover->GetComponent<UiImage>()->raycastTarget = true; }},
      {"group lets rays through", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; }},
      {"group not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }},
      {"canvas disabled", [&] { overlay->SetEnabled(false); }, [&] { overlay->SetEnabled(true); }},
  };
  // Each case is checked both ways: opened, the tap falls through to the button on the lower
  // canvas; closed again, the same tap reaches nobody. The log is cleared before each tap so that
  // one result cannot stand in for the other.
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.how);
    log.clear();
    o.open();
    Tap({150, 150});
    EXPECT_EQ(log, (Log_{"Button.down", "Button.up", "Button.click"}));
    o.close();
    log.clear();
    Tap({150, 150});
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Routing, ADisabledHandlerPassesTheEventsUp) {
  Node* outer = Box("Outer", {0, 0}, {500, 500});
  Listen(outer, "Outer");
  Node* inner = Box(outer, "Inner", {100, 100}, {100, 100});
  EventRecorder* innerRec = Listen(inner, "Inner");
  // Only the recorder is switched off. The inner box is still what the pointer hits, but the
  // search for a handler skips the disabled one and goes on to the parent.
  innerRec->SetEnabled(false);
  Tap({150, 150});
  EXPECT_EQ(log, (Log_{"Outer.down", "Outer.up", "Outer.click"}));
}

TEST_F(Routing, ClickOnlyWhenReleasedOverThePressedTarget) {
  EventRecorder* a = Listen(Box("A", {100, 100}, {100, 100}), "A");
  Listen(Box("B", {300, 100}, {100, 100}), "B");

  Press({150, 150});
  // This point is outside both boxes. The click below still comes because only the place of the
  // release counts, not the path taken to it.
  MoveTo({800, 800});  // drags follow the pressed target wherever the pointer goes
  MoveTo({160, 150});
  Release();
  EXPECT_EQ(log, (Log_{"A.down", "A.drag", "A.drag", "A.up", "A.click"}));

  log.clear();
  Press({150, 150});
  MoveTo({800, 800});
  // The release happens at 800, 800, off A, so A gets its up but no click.
  Release();
  EXPECT_EQ(log, (Log_{"A.down", "A.drag", "A.up"}));

  log.clear();
  Press({150, 150});
  MoveTo({350, 150});
  Release();  // over B: B never hears of it
  EXPECT_EQ(log, (Log_{"A.down", "A.drag", "A.up"}));

  // What the drag told: positions in reference units, deltas between events, the press.
  a->events.clear();
  // The first delta is 170 - 150 and 140 - 150, giving 20, -10. The second is measured from the
  // previous event, not from the press, giving 10, 10, while pressPosition stays at 150, 150.
  Press({150, 150});
  MoveTo({170, 140});
  MoveTo({180, 150});
  Release();
  // Down, two drags, up and click make five. The assertion ends the test here if events are
  // missing, since the lines below index into the list.
  ASSERT_EQ(a->events.size(), 5u);
  EXPECT_EQ(a->events[1].delta, Vec2(20, -10));
  EXPECT_EQ(a->events[2].delta, Vec2(10, 10));
  EXPECT_EQ(a->events[2].pressPosition, Vec2(150, 150));
  EXPECT_EQ(a->events[2].position, Vec2(180, 150));
  EXPECT_EQ(a->events[2].pointerId, Input::kMousePointerId);
  // Entry 3 is the up event, which still carries the dragging flag, so a handler can tell the end
  // of a drag from a plain tap.
  EXPECT_TRUE(a->events[3].dragging);
}

TEST_F(Routing, APressAndAMoveInTheSameFrameGiveADownThenADrag) {
  EventRecorder* a = Listen(Box("A", {100, 100}, {100, 100}), "A");
  // Both are queued before a single frame. The down must keep its own position, 110, 110, and not
  // take the later one, and the move still arrives as a drag of 20, 5.
  Input::QueuePointerDown(110, 110);
  Input::QueuePointerMove(130, 115);
  Frame();
  EXPECT_EQ(log, (Log_{"A.down", "A.drag"}));
  EXPECT_EQ(a->events[0].position, Vec2(110, 110));
  EXPECT_EQ(a->events[1].delta, Vec2(20, 5));
}

TEST_F(Routing, EachFingerIsRoutedOnItsOwn) {
  EventRecorder* left = Listen(Box("Left", {0, 0}, {500, 500}), "L");
  EventRecorder* right = Listen(Box("Right", {1000, 0}, {500, 500}), "R");
  Input::QueueTouch(1, TouchPhase::Began, 100, 100);
  Input::QueueTouch(2, TouchPhase::Began, 1100, 100);
  Frame();
  // Finger 2 is queued first here, yet the log expects L.drag before R.drag, so drags within a
  // frame do not follow the order of queueing.
  Input::QueueTouch(2, TouchPhase::Moved, 1200, 100);
  Input::QueueTouch(1, TouchPhase::Moved, 150, 100);
  Frame();
  Input::QueueTouch(1, TouchPhase::Ended, 150, 100);
  Frame();
  // The finger is still over Right, which spans 1000 to 1500, so an ordinary end here would have
  // clicked. Only the cancelled phase holds the click back.
  Input::QueueTouch(2, TouchPhase::Canceled, 1200, 100);  // a cancel ends without a click
  Frame();
  EXPECT_EQ(log, (Log_{"L.down", "R.down", "L.drag", "R.drag", "L.up", "L.click", "R.up"}));
  EXPECT_EQ(left->events[0].pointerId, 1);
  EXPECT_EQ(right->events[0].pointerId, 2);
  EXPECT_EQ(right->events[1].delta, Vec2(100, 0));
}

TEST_F(Routing, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  Node* n = Box("Broken", {0, 0}, {100, 100});
  // The thrower is added before the recorder on the same node. The recorder still getting its down
  // shows that an exception does not cut off the handlers next to it.
  n->AddComponent<Thrower>();
  Listen(n, "After");
  std::string logged;
  int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) logged = m;
  });
  EXPECT_NO_THROW(Tap({50, 50}));
  // The subscriber writes to a local string by reference, so it has to be removed before the test
  // returns. EXPECT_NO_THROW catches any exception from the tap, so this line is reached either
  // way.
  Log::Unsubscribe(token);
  EXPECT_EQ(log, (Log_{"After.down", "After.up", "After.click"}));
  EXPECT_NE(logged.find("OnPointerDown on 'Broken' threw: handler broke"), std::string::npos) << logged;
}

TEST_F(Routing, GameCodeCanAskWhetherAPressIsMeantForTheUi) {
  // No recorder is added: a plain box counts as UI without any handler.
  Box("Button", {100, 100}, {100, 100});
  EXPECT_TRUE(EventSystem::Get().IsPointerOverUi({150, 150}));
  EXPECT_FALSE(EventSystem::Get().IsPointerOverUi({900, 900}));
  Input::QueueTouch(4, TouchPhase::Began, 150, 150);
  Input::QueueTouch(5, TouchPhase::Began, 900, 900);
  Frame();
  // This query goes by pointer id instead of position, so the touches must first have been
  // processed by a frame.
  EXPECT_TRUE(EventSystem::Get().IsPressOnUi(4));
  EXPECT_FALSE(EventSystem::Get().IsPressOnUi(5));
}

// This test has no fixture, so it resets the engine and the input itself, both before and after.
TEST(RoutingSetUp, ACanvasBuiltByASceneBuilderInstallsTheHookAndRoutes) {
  Engine::Get().Reset();
  Input::Reset();
  // Emptied by hand so that the check after loading proves the scene's own canvas put the input
  // hook there.
  Engine::Get().hooks = {};
  // Static, so the listener lambda can use it without a capture. It is set to zero again on the
  // next line because the initialiser runs only once, even if the test is repeated in the same
  // process.
  static int clicks = 0;
  clicks = 0;
  SceneManager::Get().RegisterScene("UiBuilt", [](Scene& s) {
    Node* root = s.CreateNode("Canvas");
    root->AddComponent<Canvas>();
    Node* b = root->CreateChild("Play");
    auto* button = b->AddComponent<Button>();  // before its image: the target graphic is found later
    auto* rt = RectTransform::Of(b);
    rt->sizeDelta = Vec2(300, 120);
    b->AddComponent<UiImage>();
    button->onClick.AddListener([] { clicks++; });
  });
  SceneManager::Get().LoadScene("UiBuilt");
  EXPECT_FALSE(Engine::Get().hooks.input.Empty());
  // Nothing positions the button, so this relies on the default placement putting its 300 by 120
  // rect under 960, 540. The press and the release go in separate frames.
  Input::QueuePointerDown(960, 540);
  Engine::Get().Frame(1.0 / 60);
  Input::QueuePointerUp();
  Engine::Get().Frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
  auto* button = SceneManager::Get().GetActiveScene()->FindDeep("Play")->GetComponent<Button>();
  // The graphic was added after the button, so the button must have looked it up later than its
  // own creation.
  EXPECT_EQ(button->targetGraphic.Get(), button->GetNode()->GetComponent<Graphic>());
  Engine::Get().Reset();
  Input::Reset();
}
