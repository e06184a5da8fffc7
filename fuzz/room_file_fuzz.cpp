// libFuzzer target: any text as a room file. The check must refuse or accept it, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenes/room/RoomDesc.h"
#include "scenes/room/RoomSchema.h"
#include "scenes/schema/SchemaErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  room::RoomDesc desc;
  room::SchemaErrors errors("fuzz.json");
  room::RoomSchema::Read(text, desc, errors);
  return 0;
}
