// Reads the objects of a room file: shapes and their measures, looks, grounds, colliders, bodies, props, children.
#pragma once
#include <string>
#include <vector>

#include "scenes/schema/ObjectReader.h"
#include "scenes/room/RoomDesc.h"
#include "scenes/schema/SchemaErrors.h"

namespace room {

using namespace schema;  // the checked-file pieces rooms share with screens

class ObjectSchema {
 public:
  static constexpr size_t kMaxObjects = 400;
  static constexpr int kMaxDepth = 6;

  explicit ObjectSchema(SchemaErrors& errors) : errors_(errors) {}
  // The objects of the JSON array `j` at `path`, children included; every problem goes to the errors.
  void ReadList(const Json& j, const std::string& path, std::vector<ObjectDesc>& out, int depth = 1);

 private:
  void Read(const Json& j, ObjectDesc& o, int depth);
  void Measures(ObjectReader& r, ObjectDesc& o);
  void Look(ObjectReader& r, ObjectDesc& o);
  void Physics(ObjectReader& r, ObjectDesc& o);
  void Props(const Json& j, const std::string& path, ObjectDesc& o);

  SchemaErrors& errors_;
  size_t count_ = 0;
};

}  // namespace room
