/*
 * Walks a parsed expression step by step through the registry to read, call or write what it
 * names. Root turns the class name into a Target, FindField and Invoke take steps from a target,
 * and Inner takes steps inside a value already read. Evaluate and Assign share this walk, going
 * back to a target whenever a further step passes through a reference. Assign then rebuilds the
 * value of the last field it met and hands it to that field's setter. Check does only the part
 * that needs no live object.
 */
#include "platform/app/ExpressionEvaluator.h"

#include "platform/app/LogRecorder.h"
#include "platform/app/ScenarioError.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

namespace kr {

namespace {

// The game's code behind a field or an operation may go through a reference the script cleared or
// whose object is gone: that is a value the game cannot give now, not a crash.
template <class F>
auto ThroughReferences(F&& run) {
  // The getters, setters and operations the evaluator runs all pass through this wrapper, so a
  // DeadReference from any of them turns into the same Unavailable error. The guard has to stay in
  // scope until run() has returned.
  DeadReferenceAllowed allow;
  try {
    return run();
  } catch (const DeadReference& e) {
    throw ScenarioError::Unavailable(e.what());
  }
}

// Static fields are not marked in every build of the registry; where they are, trust the mark.
template <class F>
constexpr bool kFieldHasStaticMark = requires(const F& f) { f.isStatic; };

template <class F>
bool AllFieldsStatic(const std::map<std::string, F>& fields) {
  if constexpr (kFieldHasStaticMark<F>) {
    for (auto& [n, f] : fields)
      if (!f.isStatic) return false;
    return true;
  } else {
    return false;
  }
}

// FindField hands out a pointer to this object, so it must outlive the call; the function-local
// static is built once and stays. When ValueToBool fails, the setter returns false and leaves the
// component unchanged, and Assign reports the text in e.
const FieldInfo& EnabledField() {
  static const FieldInfo field = [] {
    FieldInfo f;
    f.name = "enabled";
    f.get = [](void* o) { return Value::Bool(static_cast<Component*>(o)->IsEnabled()); };
    f.set = [](void* o, const Value& v, std::string& e) {
      bool on = false;
      if (!ValueToBool(v, on, e)) return false;
      static_cast<Component*>(o)->SetEnabled(on);
      return true;
    };
    return f;
  }();
  return field;
}

// No setter is filled in, and Assign answers a field without one with a read-only error.
const FieldInfo& NodeField() {
  static const FieldInfo field = [] {
    FieldInfo f;
    f.name = "node";
    f.get = [](void* o) { return Value::Reference(static_cast<Component*>(o)->GetNode()); };
    return f;
  }();
  return field;
}

// Lists names for error messages, starting with the class itself and going on through its bases. A
// null class gives "none", which lets FindField call it for an object of an unregistered class.
std::string Names(const ClassInfo* cls, bool fields) {
  std::string out;
  for (; cls; cls = cls->baseName.empty() ? nullptr : Registry::Get().FindClass(cls->baseName)) {
    if (fields)
      for (auto& n : cls->fieldOrder) out += (out.empty() ? "" : ", ") + n;
    else
      for (auto& [n, op] : cls->ops) out += (out.empty() ? "" : ", ") + n;
  }
  return out.empty() ? "none" : out;
}

// A color answers only to r, g, b and a, and the other vectors only to x, y, z and w. Only the
// first dims names are tried, so z gives 2 on a Vec3 but -1 on a Vec2.
int VectorIndex(const Value& v, const std::string& name) {
  static const char* kXyzw[] = {"x", "y", "z", "w"};
  static const char* kRgba[] = {"r", "g", "b", "a"};
  const char** names = v.kind == Value::Kind::Color ? kRgba : kXyzw;
  int dims = v.kind == Value::Kind::Vec2 ? 2 : v.kind == Value::Kind::Vec3 ? 3 : 4;
  for (int k = 0; k < dims; ++k)
    if (name == names[k]) return k;
  return -1;
}

// The vector component a member or index step names; -1 when it names none.
int VectorIndex(const Value& v, const PathStep& s) {
  int dims = v.kind == Value::Kind::Vec2 ? 2 : v.kind == Value::Kind::Vec3 ? 3 : 4;
  // The index is compared at its full width before it is narrowed to int, so a huge one gives -1
  // instead of wrapping into range. On a Vec2, [1] gives 1 and [2] gives -1.
  if (s.kind == PathStep::Kind::Index) return s.index < static_cast<size_t>(dims) ? static_cast<int>(s.index) : -1;
  return VectorIndex(v, s.name);
}

// VectorIndex takes any kind other than Vec2 and Vec3 to have four components, so this test has to
// come before it.
bool IsVector(const Value& v) {
  return v.kind == Value::Kind::Vec2 || v.kind == Value::Kind::Vec3 || v.kind == Value::Kind::Vec4 ||
         v.kind == Value::Kind::Color;
}

std::string AKind(const Value& v) {
  std::string k = KindName(v.kind);
  return (k.find_first_of("aeiou") == 0 ? "an " : "a ") + k;
}

// A member as named in messages.
std::string MemberText(const PathStep& s) {
  return s.kind == PathStep::Kind::Index ? "[" + std::to_string(s.index) + "]" : s.name;
}

// Evaluate and Assign append this to the path text after each step. Call arguments are shortened,
// so after GlobalDatas.GetPar(1, 3) messages speak of GlobalDatas.GetPar(…).
std::string StepText(const PathStep& s) {
  if (s.kind == PathStep::Kind::Index) return "[" + std::to_string(s.index) + "]";
  if (s.kind == PathStep::Kind::Call) return "." + s.name + "(…)";
  return "." + s.name;
}

// One step into a value read before: a vector's component, a record's field, an array's item.
Value Inner(const Value& v, const PathStep& s, const std::string& text) {
  // A reference followed by an index step also ends up in this function, since the walk follows
  // references only for members and calls. No branch below accepts it, so it reaches the last
  // throw.
  if (s.kind == PathStep::Kind::Call)
    throw ScenarioError::Malformed(text + " is " + AKind(v) + "; only components, nodes and static classes have operations");
  if (IsVector(v)) {
    int k = VectorIndex(v, s);
    if (k < 0)
      throw ScenarioError::Malformed(text + " is " + AKind(v) + "; it has no member " + MemberText(s) +
                                     (v.kind == Value::Kind::Color ? " (r, g, b, a)" : " (x, y, z, w)"));
    return Value::Float(v.v[k], true);
  }
  if (v.kind == Value::Kind::Record && s.kind == PathStep::Kind::Member) {
    if (const Value* m = v.Member(s.name)) return *m;
    std::string names;
    for (auto& [n, x] : v.fields) names += (names.empty() ? "" : ", ") + n;
    throw ScenarioError::Malformed(text + " has no field " + s.name + " (fields: " + names + ")");
  }
  if (v.kind == Value::Kind::Array) {
    if (s.kind == PathStep::Kind::Member && s.name == "count") return Value::Int(static_cast<int64_t>(v.items.size()));
    if (s.kind == PathStep::Kind::Index) {
      // This is Unavailable, not Malformed, because the array may still grow while the game runs.
      // With 3 items, [2] is the last one accepted and [3] is refused.
      if (s.index >= v.items.size())
        throw ScenarioError::Unavailable(text + "[" + std::to_string(s.index) + "] is past the end (" +
                                         std::to_string(v.items.size()) + " items)");
      return v.items[s.index];
    }
  }
  throw ScenarioError::Malformed(text + " is " + AKind(v) + "; it has no member " + MemberText(s));
}

// Replaces what `steps` lead to inside `v`.
Value ReplaceInner(Value v, const PathStep* steps, size_t n, const Value& leaf, const std::string& text) {
  // This ends the recursion: with no steps left, the new value takes the place of the old one. To
  // set score to 5 through results[2].score, the call for the array has n = 2 and replaces item 2
  // with the result of an n = 1 call. That call replaces the record's score with the result of an
  // n = 0 call, which is 5. Each level changes its own copy of v, so a throw part way leaves the
  // caller's value as it was.
  if (n == 0) return leaf;
  const PathStep& s = steps[0];
  if (IsVector(v)) {
    Inner(v, s, text);  // checks the member name
    if (n > 1) throw ScenarioError::Malformed(text + StepText(s) + " is a number; it has no members");
    if (!leaf.IsNumber()) throw ScenarioError::Malformed(text + StepText(s) + " takes a number, not " + leaf.ToString());
    std::string tooBig;
    // The fit is tested before the cast below, because converting a double beyond the range of
    // float is undefined behavior.
    if (!DoubleFitsFloat(leaf.AsDouble(), tooBig)) throw ScenarioError::Malformed("cannot set " + text + StepText(s) + ": " + tooBig);
    v.v[VectorIndex(v, s)] = static_cast<float>(leaf.AsDouble());
    return v;
  }
  if (v.kind == Value::Kind::Record && s.kind == PathStep::Kind::Member) {
    Inner(v, s, text);
    for (auto& [name, x] : v.fields)
      if (name == s.name) x = ReplaceInner(x, steps + 1, n - 1, leaf, text + StepText(s));
    return v;
  }
  if (v.kind == Value::Kind::Array && s.kind == PathStep::Kind::Index) {
    Inner(v, s, text);
    v.items[s.index] = ReplaceInner(v.items[s.index], steps + 1, n - 1, leaf, text + StepText(s));
    return v;
  }
  Inner(v, s, text);  // throws the reason
  // Reached when Inner can read the step but there is no place to write it, as with an array's
  // count.
  throw ScenarioError::Malformed("cannot set " + text + StepText(s));
}

}  // namespace

bool ExpressionEvaluator::IsStaticClass(const ClassInfo& cls) {
  if (cls.isComponent || cls.cast) return false;
  // AllFieldsStatic says yes to an empty map, so a class without fields is kept out here and
  // judged by its operations. A class that fails this test may still pass on its operations below.
  if (!cls.fields.empty() && AllFieldsStatic(cls.fields)) return true;
  // Without marks on fields, a class whose operations are all static is taken as a static class;
  // a record type has none.
  if (cls.ops.empty()) return false;
  for (auto& [n, op] : cls.ops)
    if (!op.isStatic) return false;
  return true;
}

// Check passes needInstance as false to judge names before anything is live, so the Target it gets
// for a component has a null self. Evaluate and Assign pass true and get either a live component,
// a target for a static member, or an Unavailable error. Only the first step decides whether an
// instance is needed.
ExpressionEvaluator::Target ExpressionEvaluator::Root(const Expression& e, bool needInstance) const {
  const ClassInfo* cls = Registry::Get().FindClass(e.className);
  if (!cls) throw ScenarioError::Malformed("unknown class " + e.className);
  Target t;
  t.cls = cls;
  t.text = e.className;
  if (cls->isComponent) {
    // Static operations and static fields belong to the class, not to a live instance.
    bool isStatic = false;
    if (!e.steps.empty() && e.steps[0].kind == PathStep::Kind::Call)
      if (const OpInfo* op = cls->FindOp(e.steps[0].name)) isStatic = op->isStatic;
    // A name the class does not have leaves isStatic false, so enabled, node and the node's own
    // fields are looked for on a live instance.
    if (!e.steps.empty() && e.steps[0].kind == PathStep::Kind::Member)
      if (const FieldInfo* f = cls->FindField(e.steps[0].name)) isStatic = f->isStatic;
    if (isStatic || !needInstance) return t;
    Component* c = Registry::Get().FindInstance(*cls);
    if (!c) throw ScenarioError::Unavailable("no live " + cls->name + " in the loaded scenes");
    t.object = c;
    t.self = cls->cast(c);
    return t;
  }
  if (cls->cast)
    throw ScenarioError::Malformed(cls->name + " is not a component; reach a node through a component on it, e.g. Camera.position");
  if (!IsStaticClass(*cls))
    throw ScenarioError::Malformed(cls->name + " is a record type; read it through a field that holds one");
  return t;
}

// Both callers test that the reference is alive before they come here. For an object of an
// unregistered class, cls and self stay null: Invoke refuses such a target, while FindField can
// still serve enabled, node and the node's fields if the object is a component.
ExpressionEvaluator::Target ExpressionEvaluator::TargetOf(Object* object, const std::string& text) {
  Target t;
  t.object = object;
  t.cls = Registry::Get().ClassOf(object);
  t.self = t.cls && t.cls->cast ? t.cls->cast(object) : nullptr;
  t.text = text;
  return t;
}

// Throws when the name is unknown, but returns a null self without complaint when there is just no
// object to read from. Check relies on that, as it needs only the name to be valid; Evaluate tests
// self before reading.
ExpressionEvaluator::FieldRef ExpressionEvaluator::FindField(const Target& t, const std::string& name) {
  if (t.cls)
    if (const FieldInfo* f = t.cls->FindField(name)) return {f, t.self};
  auto* comp = dynamic_cast<Component*>(t.object);
  bool isComponent = comp || (t.cls && t.cls->isComponent);
  if (isComponent) {
    // The getters for enabled and node cast their pointer straight back to Component, so they are
    // given comp and not t.self, which is whatever the class's own cast produced.
    if (name == "enabled") return {&EnabledField(), comp};
    if (name == "node") return {&NodeField(), comp};
    const ClassInfo* nodeCls = Registry::Get().FindClass("Node");
    if (nodeCls)
      if (const FieldInfo* f = nodeCls->FindField(name))
        return {f, comp && comp->GetNode() ? nodeCls->cast(comp->GetNode()) : nullptr};
  }
  std::string names = Names(t.cls, true);
  if (isComponent) names += "; and enabled, node, and the node's " + Names(Registry::Get().FindClass("Node"), true);
  throw ScenarioError::Malformed((t.cls ? t.cls->name : t.text) + " has no field " + name + " (fields: " + names + ")");
}

// Used by Check before the run and by Invoke at the call, so both give the same message. The
// argument count must match exactly: an operation of arity 2 refuses one argument as well as
// three.
void ExpressionEvaluator::CheckCall(const ClassInfo& cls, const PathStep& step) {
  const OpInfo* op = cls.FindOp(step.name);
  if (!op)
    throw ScenarioError::Malformed(cls.name + " has no operation " + step.name + " (operations: " + Names(&cls, false) + ")");
  if (op->arity != step.args.size())
    throw ScenarioError::Malformed(cls.name + "." + step.name + " takes " + std::to_string(op->arity) + " argument" +
                                   (op->arity == 1 ? "" : "s") + ", got " + std::to_string(step.args.size()));
}

Value ExpressionEvaluator::Invoke(const Target& t, const PathStep& step) {
  if (!t.cls) throw ScenarioError::Malformed(t.text + " is of an unregistered class; it has no operations");
  CheckCall(*t.cls, step);
  // CheckCall has thrown already if the operation does not exist, so op is not null here.
  const OpInfo* op = t.cls->FindOp(step.name);
  void* self = op->isStatic ? nullptr : t.self;
  if (!op->isStatic && !self)
    throw ScenarioError::Malformed(t.cls->name + "." + step.name + " is not static and there is no instance to call it on");
  std::string error;
  Value result = ThroughReferences([&] { return op->invoke(self, step.args, error); });
  // The error text decides, not the returned value: if the operation filled it in, the result is
  // dropped. The error is Malformed, since the arguments written in the script will be no better
  // on a later try.
  if (!error.empty()) throw ScenarioError::Malformed("bad argument for " + t.cls->name + "." + step.name + ": " + error);
  return result;
}

Value ExpressionEvaluator::Special(const Expression& e) const {
  switch (e.kind) {
    case Expression::Kind::Scene: return Value::String(SceneManager::Get().GetActiveSceneName());
    // Dividing gives the double nearest the exact decimal of the integer clock, so it prints as that.
    case Expression::Kind::Time: return Value::Float(static_cast<double>(Time::TimeMicros()) / 1e6, false);
    case Expression::Kind::Frame: return Value::Int(Time::frameCount());
    case Expression::Kind::PrefInt: return Value::Int(Prefs::GetInt(e.key, 0));
    case Expression::Kind::PrefString: return Value::String(Prefs::GetString(e.key, ""));
    case Expression::Kind::PrefHas: return Value::Bool(Prefs::HasKey(e.key));
    case Expression::Kind::PrefCount: return Value::Int(Prefs::Count());
    case Expression::Kind::LogCount:
    case Expression::Kind::LogLast:
      // log_ is null when the evaluator was built without a recorder. Check makes the same test,
      // so a script can learn this before it runs.
      if (!log_) throw ScenarioError::Malformed("the log is not recorded in this run");
      if (e.kind == Expression::Kind::LogLast) return Value::String(log_->Last());
      return Value::Int(static_cast<int64_t>(log_->CountContaining(e.key)));
    case Expression::Kind::Path: break;
  }
  return Value::None();
}

// Looks no further than the first step, because what later steps meet depends on values that exist
// only while the game runs. A wrong name further along passes here and fails in Evaluate or
// Assign.
void ExpressionEvaluator::Check(const Expression& e) const {
  if (e.kind != Expression::Kind::Path) {
    if ((e.kind == Expression::Kind::LogCount || e.kind == Expression::Kind::LogLast) && !log_)
      throw ScenarioError::Malformed("the log is not recorded in this run");
    return;
  }
  Target t = Root(e, false);
  if (e.steps.empty()) return;
  const PathStep& first = e.steps[0];
  if (first.kind == PathStep::Kind::Call) CheckCall(*t.cls, first);
  else if (first.kind == PathStep::Kind::Member) FindField(t, first.name);
  else throw ScenarioError::Malformed(e.className + " is a class, not an array");
}

// While atTarget is true the walk stands on a class or object and current is not used; otherwise
// current holds the value just read. For Camera.position.x, FindField finds position and its
// getter fills current, then Inner picks x out of that vector.
Value ExpressionEvaluator::Evaluate(const Expression& e) const {
  if (e.kind != Expression::Kind::Path) return Special(e);
  Target target = Root(e, true);
  bool atTarget = true;
  Value current;
  std::string text = e.className;
  for (const PathStep& s : e.steps) {
    // A reference is followed only when another step needs to go through it, so a path that ends
    // on one returns the reference itself, even a dead one.
    if (!atTarget && current.kind == Value::Kind::Ref && s.kind != PathStep::Kind::Index) {
      if (!current.ref.Alive()) throw ScenarioError::Unavailable(text + " is null");
      target = TargetOf(current.ref.object, text);
      atTarget = true;
    }
    if (atTarget) {
      if (s.kind == PathStep::Kind::Member) {
        FieldRef f = FindField(target, s.name);
        // Only a static class's fields are read without an object.
        if (!f.self && !f.field->isStatic && !(target.cls && IsStaticClass(*target.cls)))
          throw ScenarioError::Unavailable(text + " has nothing to read " + s.name + " from");
        current = ThroughReferences([&] { return f.field->get(f.self); });
      } else if (s.kind == PathStep::Kind::Call) {
        current = Invoke(target, s);
      } else {
        throw ScenarioError::Malformed(text + " is not an array");
      }
      atTarget = false;
    } else {
      current = Inner(current, s, text);
    }
    text += StepText(s);
  }
  return current;
}

// Values read on the way are copies, so changing a part means writing the whole field back. For
// Camera.position.x set to 5, the walk stops at position with fieldStep 0 and reads it.
// ReplaceInner then puts 5 into x of the copy, and the setter of position is called once with the
// full vector.
void ExpressionEvaluator::Assign(const Expression& e, const Value& value) const {
  if (e.kind != Expression::Kind::Path)
    throw ScenarioError::Malformed("only CLASS.field can be set; preferences are set with pref set-int and pref set-string");
  Target target = Root(e, true);
  bool atTarget = true;
  Value current;
  std::string text = e.className;
  // The last field read straight from a class, component or node: it is what gets written.
  FieldRef field;
  Value fieldValue;
  size_t fieldStep = e.steps.size();
  std::string fieldText;
  for (size_t i = 0; i < e.steps.size(); ++i) {
    const PathStep& s = e.steps[i];
    bool last = i + 1 == e.steps.size();
    if (!atTarget && current.kind == Value::Kind::Ref && s.kind != PathStep::Kind::Index) {
      if (!current.ref.Alive()) throw ScenarioError::Unavailable(text + " is null");
      target = TargetOf(current.ref.object, text);
      atTarget = true;
    }
    if (atTarget) {
      if (s.kind == PathStep::Kind::Member) {
        field = FindField(target, s.name);
        fieldStep = i;
        fieldText = text + StepText(s);
        // The getter runs only if more steps follow, so setting a whole field does not read it
        // first.
        if (!last) fieldValue = current = ThroughReferences([&] { return field.field->get(field.self); });
      } else if (s.kind == PathStep::Kind::Call) {
        if (last) throw ScenarioError::Malformed("cannot set an operation: " + e.text);
        current = Invoke(target, s);
        // The result of a call has no field behind it to write back to, so the field found earlier
        // is forgotten. If the result is a reference and a member follows, the walk moves to that
        // object and sets fieldStep again.
        fieldStep = e.steps.size();
      } else {
        throw ScenarioError::Malformed(text + " is not an array");
      }
      atTarget = false;
    } else if (!last) {
      // The last step is left out here because ReplaceInner checks it when it makes the change.
      current = Inner(current, s, text);
    }
    text += StepText(s);
  }
  if (fieldStep == e.steps.size()) throw ScenarioError::Malformed("cannot set a part of an operation's result: " + e.text);
  if (!field.field->set) throw ScenarioError::Malformed(fieldText + " is read-only");
  Value written = value;
  if (fieldStep + 1 < e.steps.size())
    written = ReplaceInner(fieldValue, e.steps.data() + fieldStep + 1, e.steps.size() - fieldStep - 1, value, fieldText);
  std::string error;
  if (!ThroughReferences([&] { return field.field->set(field.self, written, error); })) throw ScenarioError::Malformed("cannot set " + e.text + ": " + error);
}

}  // namespace kr
