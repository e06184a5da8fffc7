// The editable text field: focus by tap, typing, backspace over multi-byte letters, the limit,
// ending the edit by Enter, Escape or a tap elsewhere.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

using namespace kr;
using kr::test::UiFixture;

namespace {

class InputFieldTest : public UiFixture {
 protected:
  // The field spans 100 to 700 by 100 to 200, so the tests focus it by tapping 200, 150. The two
  // listeners collect each notification in order.
  void SetUp() override {
    UiFixture::SetUp();
    Node* n = Box("Name", {100, 100}, {600, 100});
    field = n->AddComponent<InputField>();
    Node* label = Box(n, "Text", {10, 10}, {580, 80}, false);
    field->textComponent = label->AddComponent<Text>();
    Node* hint = Box(n, "Placeholder", {10, 10}, {580, 80}, false);
    field->placeholder = hint->AddComponent<Text>();
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
  }
  // Runs one frame per call, so each call shows up as its own entry in changed.
  static void Type(const std::string& s) {
    Input::QueueText(s);
    Frame();
  }
  static void Key(int k) {
    Input::QueueKey(k);
    Frame();
  }
  InputField* field = nullptr;
  std::vector<std::string> ended, changed;
};

}  // namespace

TEST_F(InputFieldTest, TypingEditsTheFocusedFieldAndEnterEndsTheEdit) {
  // The text is dropped, not held back: the first change recorded after focusing is "Zoé", without
  // it.
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->GetText(), "");
  Tap({200, 150});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::IsTextInputActive());
  Type("Zoé");
  Type("!");
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);  // "é" is two bytes, one letter
  EXPECT_EQ(field->GetText(), "Zo");
  EXPECT_EQ(field->textComponent->text, "Zo");
  EXPECT_FALSE(field->placeholder->IsEnabled());
  Key(SDLK_RETURN);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::IsTextInputActive());
  EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
  EXPECT_EQ(changed, (std::vector<std::string>{"Zoé", "Zoé!", "Zoé", "Zo"}));
}

TEST_F(InputFieldTest, TheLimitCountsLettersNotBytes) {
  field->characterLimit = 3;
  // Three letters of two bytes each are kept, six bytes in all. A limit applied to bytes would cut
  // the second letter in half.
  field->SetText("ééééé");
  EXPECT_EQ(field->GetText(), "ééé");
  Tap({200, 150});
  // The field is already full, so typed text is refused as well.
  Type("x");
  EXPECT_EQ(field->GetText(), "ééé");
}

TEST_F(InputFieldTest, ATapElsewhereOrEscapeEndsTheEdit) {
  Tap({200, 150});
  Type("abc");
  // Outside the field, which ends at 700 by 200. Losing focus this way keeps the typed text and
  // reports it.
  Tap({1500, 900});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));

  Tap({200, 150});
  Type("def");
  // The text to go back to is the one held when this edit began, "abc", not the empty text the
  // test started with.
  Key(SDLK_ESCAPE);  // gives the text back as it was
  EXPECT_EQ(field->GetText(), "abc");
  EXPECT_EQ(ended.back(), "abc");

  // Skipping the notification must not skip the display: the placeholder comes back as soon as the
  // text is empty.
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(field->placeholder->IsEnabled());
  field->interactable = false;
  Tap({200, 150});
  EXPECT_FALSE(field->IsFocused());
}
