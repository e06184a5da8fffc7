/*
 * Decides whether a value read from the game stands in a given relation to one written in a
 * scenario. Holds tries the pairings in a fixed order: nothing and null, references, enumeration
 * names, numbers, booleans, strings, vectors. The order matters, since an enumeration is held as
 * an Int and would otherwise meet the number rules. A pairing that no branch accepts is thrown as
 * a malformed scenario, so false always means a valid check that did not hold.
 */
#include "platform/app/Comparison.h"

#include <cmath>

#include "platform/app/ScenarioError.h"
#include "platform/core/Registry.h"

namespace kr {

namespace {

// Near has no meaning without a tolerance and gives false here, so callers deal with it or refuse
// it first.
template <class T>
bool Order(const T& a, CompareOp op, const T& b) {
  switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return !(a == b);
    case CompareOp::Less: return a < b;
    case CompareOp::LessEqual: return a <= b;
    case CompareOp::Greater: return a > b;
    case CompareOp::GreaterEqual: return a >= b;
    case CompareOp::Near: break;
  }
  return false;
}

bool IsVector(Value::Kind k) {
  return k == Value::Kind::Vec2 || k == Value::Kind::Vec3 || k == Value::Kind::Vec4 || k == Value::Kind::Color;
}

// Everything but Vec2 and Vec3 counts as 4, so call it only for kinds that pass IsVector. A Color
// can therefore be compared with a Vec4.
int Dims(Value::Kind k) { return k == Value::Kind::Vec2 ? 2 : k == Value::Kind::Vec3 ? 3 : 4; }

// Builds the error and returns it; the caller does the throwing.
ScenarioError Mismatch(const Value& actual, CompareOp op, const Literal& expected) {
  std::string a = actual.enumInfo ? actual.enumInfo->name : KindName(actual.kind);
  std::string e = expected.isNull ? std::string("null")
                                  : std::string(expected.isName ? "name" : KindName(expected.value.kind)) + " " +
                                        expected.ToString();
  return ScenarioError::Malformed("cannot compare " + a + " " + actual.ToString() + " with " + e + " by " +
                                  Comparison::OpText(op));
}

bool CompareNumbers(const Value& a, CompareOp op, const Value& e, double tolerance) {
  if (op == CompareOp::Near) return std::fabs(a.AsDouble() - e.AsDouble()) <= tolerance;
  // Two integers are compared as integers, since a double cannot tell 9007199254740992 from
  // 9007199254740993.
  if (a.kind == Value::Kind::Int && e.kind == Value::Kind::Int) return Order(a.i, op, e.i);
  // A 32-bit 0.1 widens to about 0.1000000015 and would differ from a written 0.1; rounding both
  // to float makes them equal. Near skips this and measures the gap in doubles.
  bool single = (a.kind == Value::Kind::Float && a.single) || (e.kind == Value::Kind::Float && e.single);
  if (single) return Order(static_cast<float>(a.AsDouble()), op, static_cast<float>(e.AsDouble()));
  return Order(a.AsDouble(), op, e.AsDouble());
}

}  // namespace

// The whole text must match an entry; on failure op is left as it was.
bool Comparison::ParseOp(std::string_view text, CompareOp& op) {
  static const std::pair<const char*, CompareOp> kOps[] = {
      {"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
      {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual},
      {"~=", CompareOp::Near},
  };
  for (auto& [t, o] : kOps)
    if (text == t) {
      op = o;
      return true;
    }
  return false;
}

const char* Comparison::OpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
    case CompareOp::Near: return "~=";
  }
  return "?";
}

bool Comparison::Holds(const Value& actual, CompareOp op, const Literal& expected, double tolerance) {
  const Value& e = expected.value;
  bool equality = op == CompareOp::Equal || op == CompareOp::NotEqual;
  // Written as a negated test so that a NaN tolerance is refused along with negative ones.
  if (op == CompareOp::Near && !(tolerance >= 0)) throw ScenarioError::Malformed("a tolerance must be 0 or more");

  if (actual.kind == Value::Kind::None && !expected.isNull)
    throw ScenarioError::Malformed("there is no value to compare (the operation returns nothing)");
  // Past this test one side is null or a reference, and the only valid form is a reference or
  // nothing against null, by == or !=.
  if (expected.isNull || actual.kind == Value::Kind::Ref) {
    if (!expected.isNull || !equality || (actual.kind != Value::Kind::Ref && actual.kind != Value::Kind::None))
      throw Mismatch(actual, op, expected);
    // A reference whose object is no longer alive counts as null. With !=, such a reference gives
    // false == true, so the check does not hold.
    bool isNull = actual.kind == Value::Kind::None || !actual.ref.Alive();
    return (op == CompareOp::Equal) == isNull;
  }

  if (actual.enumInfo && actual.kind == Value::Kind::Int && e.kind == Value::Kind::String) {
    if (op == CompareOp::Near) throw Mismatch(actual, op, expected);
    int64_t named = 0;
    // The name is turned into its number, so < and > order by number, not by spelling. An unknown
    // name throws with the list of valid ones.
    if (!actual.enumInfo->Parse(e, named)) {
      std::string names;
      for (auto& [n, v] : actual.enumInfo->values) names += (names.empty() ? "" : ", ") + n;
      throw ScenarioError::Malformed(e.s + " is not a value of " + actual.enumInfo->name + " (" + names + ")");
    }
    return Order(actual.i, op, named);
  }
  if (actual.IsNumber() && e.IsNumber()) return CompareNumbers(actual, op, e, tolerance);
  if (actual.kind == Value::Kind::Bool && e.kind == Value::Kind::Bool && equality)
    return Order(actual.b, op, e.b);
  if (actual.kind == Value::Kind::String && e.kind == Value::Kind::String && op != CompareOp::Near)
    return Order(actual.s, op, e.s);
  if (IsVector(actual.kind) && IsVector(e.kind) && Dims(actual.kind) == Dims(e.kind) &&
      (equality || op == CompareOp::Near)) {
    bool all = true;
    for (int k = 0; k < Dims(actual.kind); ++k) {
      // The tolerance applies to each component, not to the distance: (1, 2) is near (1.05, 2.05)
      // within 0.1.
      bool same = op == CompareOp::Near ? std::fabs(static_cast<double>(actual.v[k]) - e.v[k]) <= tolerance
                                        : actual.v[k] == e.v[k];
      all = all && same;
    }
    // Vectors are unequal as soon as one component differs, so != is the negation of all matching.
    return op == CompareOp::NotEqual ? !all : all;
  }
  // Also reached by pairs of matching kinds with an operator they do not take, such as booleans by
  // < or strings by ~=.
  throw Mismatch(actual, op, expected);
}

}  // namespace kr
