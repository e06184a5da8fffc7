// SDL events as the game sees them: the mouse as the pointer, fingers as touches with phases, the
// wheel, keys (S for screenshots, Escape to quit), and what the window loop is told to do.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/window/SdlEventMapper.h"

using namespace kr;

namespace {

// Feeds hand-built SDL events to the mapper and reads the outcome in two places: the returned
// Action, available at once, and Input's static state, which shows queued events after the next
// Frame().
class MapperTest : public ::testing::Test {
 protected:
  // A 1920 x 1080 drawable shows the reference space one to one, so positions are easy to read.
  void SetUp() override {
    Engine::Get().Reset();
    Input::Install();
    Input::SetScreenSize(1920, 1080);
    mapper.SetWindowSize(1920, 1080, 1920, 1080);
  }
  void TearDown() override {
    // The typing flag is static; left on, it would make Escape stop quitting in a later test.
    Input::SetTextInputActive(false);
    Engine::Get().Reset();
  }
  static void Frame() { Engine::Get().Frame(1.0 / 60); }

  SdlEventMapper::Action Feed(const SDL_Event& e) { return mapper.Handle(e); }

  // SDL marks mouse events it makes up from touches with `which` set to SDL_TOUCH_MOUSEID; the
  // default 0 stands for a real mouse.
  static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
  }
  static SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 with y down, unlike the mouse's
  // window units.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }

  SdlEventMapper mapper;
};

}  // namespace

TEST_F(MapperTest, LeftMouseButtonIsThePointerWithYUp) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 80));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // 1080 - 80 = 1000.
  EXPECT_EQ(Input::mousePosition(), Vec3(100, 1000, 0)) << "SDL's y runs down, the reference's up";
  Feed(Motion(300, 280));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The pointer goes from (100, 1000) to (300, 800), so moving down the window gives a negative y.
  EXPECT_EQ(Input::mouseDelta(), Vec2(200, -200));
  Feed(Button(SDL_MOUSEBUTTONUP, 320, 300));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(320, 780, 0)) << "the release point counts even without a motion";
  EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch";
}

TEST_F(MapperTest, OtherButtonsAndTheMouseCopiesOfTouchesAreIgnored) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));
  Feed(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Feed(Motion(50, 50, SDL_TOUCH_MOUSEID));
  // Checked before Frame() takes the queue, so it shows that the mapper itself dropped the events.
  EXPECT_EQ(Input::QueuedCount(), 0u);
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(MapperTest, HighDensityWindowsScaleMouseUnitsToDrawablePixels) {
  // A 960 x 540 window on a 1920 x 1080 drawable: one window unit is two pixels.
  mapper.SetWindowSize(960, 540, 1920, 1080);
  Feed(Button(SDL_MOUSEBUTTONDOWN, 480, 270));
  Frame();
  // 480 * 2 = 960 across; 270 * 2 = 540 down, which flips to 1080 - 540 = 540.
  EXPECT_EQ(Input::mousePosition(), Vec3(960, 540, 0));
}

TEST_F(MapperTest, FingersBecomeTouchesWithTheirPhases) {
  Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  // 0.25 * 1920 = 480 and (1 - 0.5) * 1080 = 540.
  EXPECT_EQ(t.position, Vec2(480, 540));
  EXPECT_EQ(t.fingerId, 0) << "SDL's large ids become small ones";
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger is the primary pointer";

  Feed(Finger(SDL_FINGERDOWN, 77, 0.75f, 0.25f));
  Feed(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From 0.25 to 0.5 of the width is 0.25 * 1920 = 480 pixels; y stayed the same.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(480, 0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // 0.75 * 1920 = 1440 and (1 - 0.25) * 1080 = 810.
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(1440, 810));

  Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  Frame();
  // An ended touch is still listed for the frame that reports its end, though the mapper has
  // already let go of the finger.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(mapper.ActiveFingers(), 1);

  // The freed id is reused by the next finger, as a phone does.
  Feed(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // The index is not the finger id: the ended touch has left the list, so finger 77 moves up to
  // index 0 with id 1, and the new finger follows at index 1 with id 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(MapperTest, SameFingerIdOnTwoDevicesIsTwoFingersAndStrayFingerEventsAreDropped) {
  // Both fingers carry id 3, so the device has to be part of what tells them apart.
  Feed(Finger(SDL_FINGERDOWN, 3, 0.2f, 0.2f, 1));
  Feed(Finger(SDL_FINGERDOWN, 3, 0.8f, 0.8f, 2));
  Feed(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));  // went down before the window saw it
  Feed(Finger(SDL_FINGERUP, 43, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(mapper.ActiveFingers(), 2);
}

TEST_F(MapperTest, WheelNotchesUpArePositiveAndFlippedWheelsAreTurnedBack) {
  struct Case {
    float preciseY;
    Uint32 direction;
    float expected;
  } cases[] = {{1.0f, SDL_MOUSEWHEEL_NORMAL, 1.0f}, {-2.0f, SDL_MOUSEWHEEL_NORMAL, -2.0f},
               {1.0f, SDL_MOUSEWHEEL_FLIPPED, -1.0f}, {0.25f, SDL_MOUSEWHEEL_NORMAL, 0.25f}};
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = c.preciseY;
    // The cast cuts 0.25 down to 0, so the last case passes only if the mapper reads preciseY.
    e.wheel.y = static_cast<Sint32>(c.preciseY);
    e.wheel.direction = c.direction;
    Feed(e);
    // A frame per case keeps the deltas apart: after 1 the next case expects -2, not a running sum
    // of -1.
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, c.expected) << "preciseY " << c.preciseY << " direction " << c.direction;
  }
}

TEST_F(MapperTest, KeysReachTheGameOnceAndEscapeQuitsUnlessTyping) {
  EXPECT_EQ(Feed(Key(SDLK_s)), SdlEventMapper::Action::None);
  // This repeat arrives while no text field is active, so it must not count as another press.
  Feed(Key(SDLK_s, true));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_s));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(SDLK_s)) << "a held S repeats: no second screenshot";

  EXPECT_EQ(Feed(Key(SDLK_ESCAPE)), SdlEventMapper::Action::Quit);
  // The flag is switched between two identical Escape events, so it alone accounts for the
  // different answers.
  Input::SetTextInputActive(true);
  EXPECT_EQ(Feed(Key(SDLK_ESCAPE)), SdlEventMapper::Action::None) << "a text field takes Escape to cancel its edit";
  // Backspace comes only as a repeat, with no first press, so the key-down seen below can only be
  // the repeat getting through.
  Feed(Key(SDLK_BACKSPACE, true));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL's text event holds its UTF-8 in a small fixed array inside the event; this one character
  // fits with its terminator.
  std::strcpy(text.text.text, "é");
  Feed(text);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(Input::GetKeyDown(SDLK_BACKSPACE)) << "held keys repeat while typing";
  EXPECT_EQ(Input::inputString(), "é");
}

TEST_F(MapperTest, WindowEventsTellTheLoopWhatToDo) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Feed(quit), SdlEventMapper::Action::Quit);
  // Actions come straight back from the mapper, so no Frame() is needed in this test.
  EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), SdlEventMapper::Action::Resized);
  EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_MINIMIZED)), SdlEventMapper::Action::Hidden);
  EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_RESTORED)), SdlEventMapper::Action::Shown);
  EXPECT_EQ(Feed(Window(SDL_WINDOWEVENT_MOVED)), SdlEventMapper::Action::None);
}

TEST_F(MapperTest, LosingFocusLetsGoOfThePointerAndCancelsFingers) {
  Feed(Button(SDL_MOUSEBUTTONDOWN, 100, 100));
  Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Frame();
  ASSERT_TRUE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);
  // One event has to end two pointers here: the held mouse button, seen as a release, and the
  // finger, seen as a cancelled touch.
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(mapper.ActiveFingers(), 0);
  // The finger's late release finds nothing to end.
  Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(MapperTest, EventsThroughSdlsQueueArriveAsPushed) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Anything already waiting in the queue would reach the mapper too, so it starts empty.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event down = Button(SDL_MOUSEBUTTONDOWN, 960, 540);
  SDL_Event s = Key(SDLK_s);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&s), 1);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  bool quitSeen = false;
  SDL_Event e;
  // The queue is drained before the events subsystem is shut down, and the loop runs on after a
  // Quit so that no pushed event is left behind.
  while (SDL_PollEvent(&e))
    if (Feed(e) == SdlEventMapper::Action::Quit) quitSeen = true;
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  Frame();
  EXPECT_TRUE(quitSeen);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(960, 540, 0));
  EXPECT_TRUE(Input::GetKeyDown(SDLK_s));
}
