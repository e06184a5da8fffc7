// The materials of one room: plain furniture shares one (its colour lives in its mesh), the rest share by look.
#pragma once
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/Material.h"
#include "scenes/room/RoomDesc.h"

namespace room {

class RoomLooks {
 public:
  RoomLooks();

  // Plain opaque furniture shares the interior material, so the interior fade can hand every piece
  // the same material back without losing its colour.
  static bool SharesInterior(const ObjectDesc& o);
  std::shared_ptr<kr::Material> For(const ObjectDesc& o);
  const std::shared_ptr<kr::Material>& Interior() const { return interior_; }

 private:
  std::shared_ptr<kr::Material> interior_;
  std::map<std::tuple<float, float, float, float, int, float, float, float, float, float, float>,
           std::shared_ptr<kr::Material>>
      looks_;
};

}  // namespace room
