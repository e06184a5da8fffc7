// Checks of expect/until: numbers across int and float, enums by name, strings, vectors, null.
#include <gtest/gtest.h>

#include "platform/app/Comparison.h"
#include "platform/app/ScenarioError.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

using namespace kr;

namespace {

// Checks comparisons by building a value directly and reading the expected side from text, the way
// a scenario line gives it. PlayMode supplies a small enum, so that values can be compared by name
// as well as by number. Holds joins the steps: it reads the operator, reads the literal and asks
// for the verdict. One table lists comparisons with their outcome, another lists pairs that must
// be refused with an error instead of counting as false.
EnumInfo PlayMode() {
  EnumInfo e;
  e.name = "MyPlayMode";
  e.values = {{"non", 0}, {"freeplay", 1}, {"championship", 2}};
  return e;
}

// The live value is on the left and the literal on the right, so `<` means that the live value is
// the smaller one.
bool Holds(const Value& actual, const char* op, const char* expected, double tolerance = 0) {
  CompareOp o;
  // ParseOp fills `o` only for an operator it knows, so the tables that go through here must use
  // valid ones.
  EXPECT_TRUE(Comparison::ParseOp(op, o)) << op;
  return Comparison::Holds(actual, o, Literal::FromText(expected), tolerance);
}

// The tolerance matters to the `~=` rows; the others leave it at 0.
struct Case {
  Value actual;
  const char* op;
  const char* expected;
  double tolerance;
  bool holds;
};

}  // namespace

TEST(Comparison, ComparesValuesAsTheyPrint) {
  // Enum values are made from the address of this object, so it has to stay alive as long as they
  // are in use.
  static const EnumInfo mode = PlayMode();
  // Widened to double, 0.1f is about 0.1000000015, so a plain comparison would call it unequal to
  // 0.1. The `true` marks the value as 32-bit, and the rows below expect equality all the same.
  const Value f32 = Value::Float(0.1f, true);   // a float field holding 0.1
  const Value f64 = Value::Float(0.1, false);
  // Integers must not go through double: 2^53 is 9007199254740992, and 9007199254740993 would
  // round to the same double and look equal. For `~=`, 1.5 and 1.52 are 0.02 apart, so 0.03
  // accepts them and 0.01 does not. Vectors apply the tolerance to the components: 0.05 off passes
  // at 0.1, 0.2 off fails.
  const Case cases[] = {
      {Value::Int(3), "==", "3", 0, true},
      {Value::Int(3), "!=", "3", 0, false},
      {Value::Int(3), "<", "4", 0, true},
      {Value::Int(3), "<=", "3", 0, true},
      {Value::Int(3), ">", "3", 0, false},
      {Value::Int(3), ">=", "2", 0, true},
      {Value::Int(-2), "<", "-1", 0, true},
      {Value::Int(2), "==", "2.0", 0, true},
      {Value::Int(2), "==", "2.5", 0, false},
      {Value::Int(2), "<", "2.5", 0, true},
      // What `get` prints for a 32-bit float is what `expect` takes back.
      {f32, "==", "0.1", 0, true},
      {f32, ">=", "0.1", 0, true},
      {f32, "<", "0.1", 0, false},
      {f64, "==", "0.1", 0, true},
      {Value::Float(60.0f, true), "==", "60", 0, true},
      {Value::Float(1.5f, true), "~=", "1.52", 0.03, true},
      {Value::Float(1.5f, true), "~=", "1.52", 0.01, false},
      {Value::Int(10), "~=", "9", 1, true},
      {Value::Float(9000000000.0, false), ">", "8999999999", 0, true},
      {Value::Int(int64_t{1} << 53), "!=", "9007199254740993", 0, true},
      {Value::Bool(true), "==", "true", 0, true},
      {Value::Bool(false), "!=", "true", 0, true},
      {Value::String("Title"), "==", "\"Title\"", 0, true},
      {Value::String("Title"), "==", "Title", 0, true},
      {Value::String("Title"), "!=", "\"title\"", 0, true},
      {Value::String("abc"), "<", "\"abd\"", 0, true},
      {Value::Enum(1, &mode), "==", "freeplay", 0, true},
      {Value::Enum(1, &mode), "==", "\"freeplay\"", 0, true},
      {Value::Enum(2, &mode), "!=", "freeplay", 0, true},
      {Value::Enum(2, &mode), "==", "2", 0, true},
      {Value::Enum(2, &mode), ">", "freeplay", 0, true},
      {Value::Vector(Vec3(1, 2, 3)), "==", "(1, 2, 3)", 0, true},
      {Value::Vector(Vec3(1, 2, 3)), "!=", "(1, 2, 4)", 0, true},
      {Value::Vector(Vec3(1, 2, 3)), "~=", "(1.05, 2, 2.95)", 0.1, true},
      {Value::Vector(Vec3(1, 2, 3)), "~=", "(1.2, 2, 3)", 0.1, false},
      {Value::Vector(Vec3(0.1f, 0, 0)), "==", "(0.1, 0, 0)", 0, true},
      {Value::FromColor(Color(1, 0.5f, 0, 1)), "==", "(1, 0.5, 0, 1)", 0, true},
      {Value::None(), "==", "null", 0, true},
      {Value::Reference(nullptr), "==", "null", 0, true},
      {Value::Reference(nullptr), "!=", "null", 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Holds(c.actual, c.op, c.expected, c.tolerance), c.holds)
        << c.actual.ToString() << " " << c.op << " " << c.expected << " (tolerance " << c.tolerance << ")";
}

TEST(Comparison, ALiveReferenceIsNotNull) {
  // Any live object will do here, as the checks ask only whether the reference is null.
  Node node("n");
  EXPECT_TRUE(Holds(Value::Reference(&node), "!=", "null"));
  EXPECT_FALSE(Holds(Value::Reference(&node), "==", "null"));
}

TEST(Comparison, RefusesComparisonsThatMeanNothing) {
  static const EnumInfo mode = PlayMode();
  // The last column is a part of the message. Equal meaning is not enough: true against 1, and the
  // number 1 against the string "1", are refused because their types differ.
  const std::tuple<Value, const char*, const char*, const char*> cases[] = {
      {Value::Bool(true), "==", "1", "cannot compare bool true with integer 1 by =="},
      {Value::Bool(true), "<", "false", "by <"},
      {Value::Int(1), "==", "\"1\"", "cannot compare integer 1 with string \"1\""},
      {Value::String("a"), "~=", "\"a\"", "by ~="},
      {Value::Enum(1, &mode), "==", "freeplai", "freeplai is not a value of MyPlayMode (non, freeplay, championship)"},
      {Value::Vector(Vec3(1, 2, 3)), "==", "(1, 2)", "3-vector"},
      {Value::Vector(Vec3(1, 2, 3)), "<", "(1, 2, 3)", "by <"},
      {Value::Vector(Vec3(1, 2, 3)), "==", "1", "with integer 1"},
      {Value::Int(1), "==", "null", "with null"},
      {Value::Reference(nullptr), "==", "3", "reference"},
      {Value::None(), "==", "3", "no value to compare"},
  };
  for (auto& [actual, op, expected, message] : cases) {
    try {
      // The verdict is dropped on purpose. Getting past this call at all means that nothing was
      // thrown, and the next line reports that.
      Holds(actual, op, expected);
      ADD_FAILURE() << "no error for " << actual.ToString() << " " << op << " " << expected;
    } catch (const ScenarioError& e) {
      // Malformed marks a mistake in the script itself, as opposed to something the game cannot
      // give at the moment.
      EXPECT_EQ(e.GetKind(), ScenarioError::Kind::Malformed);
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  CompareOp near;
  ASSERT_TRUE(Comparison::ParseOp("~=", near));
  // Both sides are 1, so the negative tolerance alone must cause the error.
  EXPECT_THROW(Comparison::Holds(Value::Int(1), near, Literal::FromText("1"), -1), ScenarioError);
  CompareOp unused;
  // An unknown operator gives false and no exception, the empty string included.
  for (const char* op : {"=", "<>", "=>", "eq", ""}) EXPECT_FALSE(Comparison::ParseOp(op, unused)) << op;
}
