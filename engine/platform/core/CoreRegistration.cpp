// Reflection of the engine's own node: the fields scenarios read on any node.
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

// Setters go through the node's own methods where there is one, so writing "active" runs the same
// enable and disable callbacks as SetActive. The properties given nullptr are derived from the
// tree and have no setter.
KR_REGISTER(Node) {
  using kr::Node;
  using kr::Vec3;
  // "position" is in world space and is converted through the parent when written: under an
  // unrotated, unscaled root at x = 10, writing position x = 12 stores a local x of 2.
  kr::RegisterClass<Node>("Node")
      .Property<std::string>("name", [](Node& n) { return n.name; }, [](Node& n, const std::string& v) { n.name = v; })
      .Property<std::string>("tag", [](Node& n) { return n.tag; }, [](Node& n, const std::string& v) { n.tag = v; })
      .Property<int>("layer", [](Node& n) { return n.layer; }, [](Node& n, const int& v) { n.layer = v; })
      .Property<bool>("active", [](Node& n) { return n.activeSelf(); }, [](Node& n, const bool& v) { n.SetActive(v); })
      .Property<bool>("activeInHierarchy", [](Node& n) { return n.IsActiveInHierarchy(); }, nullptr)
      .Property<Vec3>("position", [](Node& n) { return n.GetPosition(); },
                      [](Node& n, const Vec3& v) { n.SetPosition(v); })
      .Property<Vec3>("localPosition", [](Node& n) { return n.GetLocalPosition(); },
                      [](Node& n, const Vec3& v) { n.SetLocalPosition(v); })
      .Property<Vec3>("eulerAngles", [](Node& n) { return n.GetEulerAngles(); },
                      [](Node& n, const Vec3& v) { n.SetEulerAngles(v); })
      .Property<Vec3>("localEulerAngles", [](Node& n) { return n.GetLocalEulerAngles(); },
                      [](Node& n, const Vec3& v) { n.SetLocalEulerAngles(v); })
      .Property<Vec3>("localScale", [](Node& n) { return n.GetLocalScale(); },
                      [](Node& n, const Vec3& v) { n.SetLocalScale(v); })
      .Property<int>("childCount", [](Node& n) { return static_cast<int>(n.ChildCount()); }, nullptr)
      .Property<std::vector<Node*>>("children", [](Node& n) { return n.GetChildren(); }, nullptr);
}
