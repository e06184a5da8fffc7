// Reflection: fields, static fields, operations with converted arguments, enums and records by name.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

using namespace kr;

namespace {
// A component with a number, vector, enum, list of records, node reference and static counter is
// registered under string names, then read, written and called through those names alone. Values
// cross that border as Value objects, and a refused conversion is reported through an error string
// instead of an exception. Each test that looks up the component runs the registration function
// first, so it also works when run alone. The last test covers only how values print.
enum class Mode { non = 0, freeplay = 1, championship = 2 };
struct Rec {
  int hole = 0;
  int par = 0;
};
struct Probe : Component {
  float speed = 1.5f;
  Vec3 offset{1, 2, 3};
  Mode mode = Mode::non;
  std::vector<Rec> recs{{1, 3}, {2, 4}};
  Ref<Node> target;
  int Add(int a, int b) { return a + b; }
  std::string Name(const std::string& s, bool loud) const { return loud ? s + "!" : s; }
  static int counter;
  static void Bump(int by) { counter += by; }
};
int Probe::counter = 0;
}  // namespace

// The tests call this as krRegister_RegistryTestProbe, several times in a full run, so registering
// the same names again must do no harm.
KR_REGISTER(RegistryTestProbe) {
  RegisterEnum<Mode>("Mode", {{"non", 0}, {"freeplay", 1}, {"championship", 2}});
  RegisterClass<Rec>("Rec").Field("hole", &Rec::hole).Field("par", &Rec::par);
  RegisterClass<Probe>("Probe")
      .Field("speed", &Probe::speed)
      .Field("offset", &Probe::offset)
      .Field("mode", &Probe::mode)
      .Field("recs", &Probe::recs)
      .Field("target", &Probe::target)
      .StaticField("counter", &Probe::counter)
      .Op("Add", &Probe::Add)
      .Op("Name", &Probe::Name)
      .StaticOp("Bump", &Probe::Bump);
}

TEST(Registry, FieldsReadAndWriteThroughValues) {
  krRegister_RegistryTestProbe();
  Probe p;
  const ClassInfo* c = Registry::Get().FindClass("Probe");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->FindField("speed")->get(&p).ToString(), "1.5");
  EXPECT_EQ(c->FindField("offset")->get(&p).ToString(), "(1, 2, 3)");
  // Printing goes through the list into each record and uses the registered field names, in the
  // order they were registered.
  EXPECT_EQ(c->FindField("recs")->get(&p).ToString(), "[{hole: 1, par: 3}, {hole: 2, par: 4}]");
  std::string err;
  EXPECT_TRUE(c->FindField("speed")->set(&p, Value::Int(3), err)) << "an integer sets a float";
  EXPECT_FLOAT_EQ(p.speed, 3.0f);
  EXPECT_FALSE(c->FindField("speed")->set(&p, Value::String("fast"), err));
  // The message has to tell the user which kind of value was wanted.
  EXPECT_NE(err.find("number"), std::string::npos);
  // An unknown name gives null, so callers must check before using the result.
  EXPECT_EQ(c->FindField("nothing"), nullptr);
}

TEST(Registry, EnumsTakeTheirNameOrNumberAndPrintTheirName) {
  krRegister_RegistryTestProbe();
  Probe p;
  const FieldInfo* f = Registry::Get().FindClass("Probe")->FindField("mode");
  std::string err;
  EXPECT_TRUE(f->set(&p, Value::String("championship"), err));
  EXPECT_EQ(p.mode, Mode::championship);
  EXPECT_TRUE(f->set(&p, Value::Int(1), err));
  EXPECT_EQ(f->get(&p).ToString(), "freeplay");
  // A name that is not in the registered list is refused, not turned into some default.
  EXPECT_FALSE(f->set(&p, Value::String("marathon"), err));
}

TEST(Registry, OperationsConvertArgumentsAndReturnValues) {
  krRegister_RegistryTestProbe();
  Probe p;
  const ClassInfo* c = Registry::Get().FindClass("Probe");
  std::string err;
  EXPECT_EQ(c->FindOp("Add")->invoke(&p, {Value::Int(2), Value::Int(5)}, err).ToString(), "7");
  // Strings print with quotes around them, hence the escaped ones in the expected text.
  EXPECT_EQ(c->FindOp("Name")->invoke(&p, {Value::String("hi"), Value::Bool(true)}, err).ToString(), "\"hi!\"");
  EXPECT_EQ(c->FindOp("Add")->arity, 2u);
  Value bad = c->FindOp("Add")->invoke(&p, {Value::String("x"), Value::Int(5)}, err);
  // A failed call returns a value of kind None and fills err; here "x" cannot become the int that
  // Add takes.
  EXPECT_EQ(bad.kind, Value::Kind::None);
  EXPECT_FALSE(err.empty());
  // The counter is static and keeps its value between tests in one process, so it is zeroed before
  // 4 is added.
  Probe::counter = 0;
  // Static operations and fields need no object, so null is passed here and in the read below.
  c->FindOp("Bump")->invoke(nullptr, {Value::Int(4)}, err);
  EXPECT_EQ(c->FindField("counter")->get(nullptr).ToString(), "4");
}

TEST(Registry, ReferencesAndLiveInstances) {
  krRegister_RegistryTestProbe();
  Scene scene("reg");
  Node* n = scene.CreateNode("holder");
  auto* p = n->AddComponent<Probe>();
  Node* t = scene.CreateNode("target");
  p->target = t;
  const ClassInfo* c = Registry::Get().FindClass("Probe");
  // The registry finds the live component by its class alone; the test keeps a single Probe alive
  // so that the answer is clear.
  EXPECT_EQ(Registry::Get().FindInstance(*c), p);
  Value ref = c->FindField("target")->get(p);
  // A reference prints the type and the name of the node it points to.
  EXPECT_EQ(ref.ToString(), "<Node \"target\">");
  EXPECT_EQ(Registry::Get().ClassOf(p), c);
  Engine::Get().Reset();
}

TEST(Value, FloatsPrintInTheirShortestExactForm) {
  EXPECT_EQ(Value::Float(0.1f).ToString(), "0.1");
  EXPECT_EQ(Value::Float(150.0f).ToString(), "150");
  // The output has just enough digits to read back as the same float. Widened to double, 0.1f
  // would print as 0.10000000149011612, which is why the first check matters.
  EXPECT_EQ(Value::Float(1.0f / 3.0f).ToString(), "0.33333334");
  EXPECT_EQ(Value::Float(-0.5).ToString(), "-0.5");
  EXPECT_EQ(Value::Bool(false).ToString(), "false");
  EXPECT_EQ(Value::String("a\"b").ToString(), "\"a\\\"b\"");
}
