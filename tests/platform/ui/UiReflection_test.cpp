// Scenarios and room files reach UI fields by their registered names; what they read is the live value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestSupport.h"

using namespace kr;
using kr::test::UiFixture;

namespace {

// Reads and writes component fields by class and field name through the registry, then compares
// the outcome with the component itself. Both helpers look up the class, an instance of it and the
// field, and cast the instance to the registered type before touching it. The tests build their
// widgets first, because the lookup works on live components in the scene.
class UiReflection : public UiFixture {
 protected:
  static Value Get(const std::string& cls, const std::string& field) {
    const ClassInfo* c = Registry::Get().FindClass(cls);
    // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and cannot be used
    // in a function that returns one; the early returns below stop the null from being used.
    EXPECT_NE(c, nullptr) << cls;
    if (!c) return {};
    Component* obj = Registry::Get().FindInstance(*c);
    const FieldInfo* f = c->FindField(field);
    EXPECT_NE(obj, nullptr) << cls;
    EXPECT_NE(f, nullptr) << cls << "." << field;
    if (!obj || !f) return {};
    return f->get(c->cast(obj));
  }
  // Returns the setter's error text, so an empty string means the value was taken. A field that is
  // missing or has no setter gives "not settable" before the instance is used.
  static std::string Set(const std::string& cls, const std::string& field, const Value& v) {
    const ClassInfo* c = Registry::Get().FindClass(cls);
    Component* obj = Registry::Get().FindInstance(*c);
    const FieldInfo* f = c->FindField(field);
    std::string error;
    if (!f || !f->set) return "not settable";
    f->set(c->cast(obj), v, error);
    return error;
  }
};

}  // namespace

TEST_F(UiReflection, FieldsReadTheLiveValues) {
  // Box adds a UiImage of its own, which the registry knows as "Image".
  Node* n = Box("Widgets", {0, 0}, {400, 100});
  auto* image = n->GetComponent<UiImage>();
  image->color = Color(0.5f, 0.25f, 1, 1);
  auto* text = n->CreateChild("Label")->AddComponent<Text>();
  text->text = "Par 3";
  auto* group = n->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto* button = n->CreateChild("Button")->AddComponent<Button>();
  button->interactable = false;
  auto* slider = n->CreateChild("Slider")->AddComponent<Slider>();
  slider->SetValue(0.75f);
  auto* toggle = n->CreateChild("Toggle")->AddComponent<Toggle>();
  toggle->SetIsOnWithoutNotify(false);

  EXPECT_EQ(Get("Image", "color").ToString(), Value::FromColor(image->color).ToString());
  // The shape was left alone, so this expects the enum's zero value as the default.
  EXPECT_EQ(Get("Image", "shape").ToString(), Value::Enum(0, Registry::Get().FindEnum(typeid(ImageShape))).ToString());
  EXPECT_TRUE(Get("Image", "enabled").b);
  EXPECT_EQ(Get("Text", "text").s, "Par 3");
  // 0.5 and 0.75 are exact in binary, so widening float to double allows an exact comparison.
  EXPECT_EQ(Get("CanvasGroup", "alpha").AsDouble(), 0.5);
  EXPECT_FALSE(Get("Button", "interactable").b);
  EXPECT_EQ(Get("Slider", "value").AsDouble(), 0.75);
  EXPECT_FALSE(Get("Toggle", "isOn").b);
  // Records come out field by field: the widgets' rect, on its own object.
  const ClassInfo* rtClass = Registry::Get().ClassOf(RectTransform::Of(n));
  ASSERT_NE(rtClass, nullptr);
  Value rect = rtClass->FindField("worldRect")->get(rtClass->cast(RectTransform::Of(n)));
  ASSERT_NE(rect.Member("width"), nullptr);
  EXPECT_EQ(rect.Member("width")->AsDouble(), 400.0);
  EXPECT_EQ(rect.Member("x")->AsDouble(), 0.0);
}

TEST_F(UiReflection, SettingThroughTheRegistryBehavesAsCodeDoes) {
  Node* n = Box("Widgets", {0, 0}, {400, 100});
  auto* slider = n->AddComponent<Slider>();
  auto* toggle = n->CreateChild("Toggle")->AddComponent<Toggle>();
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  int flips = 0;
  toggle->onValueChanged.AddListener([&](bool) { flips++; });

  EXPECT_EQ(Set("Slider", "value", Value::Float(4.0)), "");
  // The 4 is cut to 1 before listeners hear of it, and they hear it once.
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);  // clamped like SetValue
  EXPECT_EQ(heard, (std::vector<float>{1.0f}));
  EXPECT_EQ(Set("Toggle", "isOn", Value::Bool(false)), "");
  // A new toggle starts on, so setting it to false is a real change and notifies.
  EXPECT_EQ(flips, 1);
  EXPECT_EQ(Set("Image", "enabled", Value::Bool(false)), "");
  EXPECT_FALSE(n->GetComponent<UiImage>()->IsEnabled());
  EXPECT_EQ(Set("Image", "shape", Value::String("Ring")), "");
  EXPECT_EQ(n->GetComponent<UiImage>()->shape, ImageShape::Ring);
  std::string bad = Set("Image", "shape", Value::String("Hexagon"));
  // The error must name the rejected value.
  EXPECT_NE(bad.find("Hexagon"), std::string::npos) << bad;
  // No joystick is created here; the missing setter is reported before an instance is needed.
  EXPECT_EQ(Set("Joystick", "Horizontal", Value::Float(1)), "not settable");
}
