// Props in room files: component classes found by name in the registry, with field values set through it.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "scenes/room/RoomDesc.h"
#include "scenes/schema/SchemaErrors.h"

namespace room {

using namespace schema;  // the checked-file pieces rooms share with screens

class PropBinder {
 public:
  // A field's value as written: numbers, true/false, strings, arrays, records,
  // and {"ref": "Sofa/Seat"} or {"ref": "Sofa/Seat", "component": "BoxCollider"} for room objects.
  static bool FromJson(const nlohmann::json& j, const std::string& path, PropValue& out, SchemaErrors& errors);

  // Every prop's class must be a registered component, each field must exist and take its value,
  // and each reference must name an object of the room that has the component asked for.
  // Values are tried on a scratch instance, so prop constructors must not reach outside the object.
  static void Check(const RoomDesc& room, SchemaErrors& errors, bool checkReferences = true);

  // Creates the object's props on its node; their fields are set by SetFields once every node exists.
  static std::vector<kr::Component*> Create(kr::Node* node, const ObjectDesc& o);
  // Sets the fields of one created prop; references are looked up below `roomRoot`.
  static void SetFields(kr::Component* prop, const PropDesc& desc, kr::Node* roomRoot);
};

}  // namespace room
