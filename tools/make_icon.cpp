// Writes the game's icon (a golf ball on a green, painted in code) as a PNG for the desktop entry.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/window/GameIcon.h"

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : std::string(KR_ASSET_DIR) + "/kestrune.png";
  int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "make_icon: size must be 16..4096 pixels, got %s\n", argv[2]);
    return 2;
  }
  if (!kr::GameIcon::Paint(size).WritePng(out)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("make_icon: wrote %s (%d x %d)\n", out.c_str(), size, size);
  return 0;
}
