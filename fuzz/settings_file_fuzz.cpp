// libFuzzer target: any bytes as the user's settings file. Every problem is reported, nothing thrown.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = "/tmp/kestrune-settings-fuzz-" + std::to_string(getpid()) + ".json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  kr::Settings settings;
  settings.ApplyFile(file, false);
  return 0;
}
