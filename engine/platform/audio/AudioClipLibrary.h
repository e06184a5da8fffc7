// Clips by name, so scenes and room files can name a sound; and how a clip field reads and writes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Registry.h"

namespace kr {

class AudioClipLibrary {
 public:
  // Replaces a clip of the same name.
  static void Add(const std::shared_ptr<AudioClip>& clip);
  static std::shared_ptr<AudioClip> Find(const std::string& name);
  static std::vector<std::string> Names();
  static void Clear();
};

// A clip field shows as the clip's name and is set by a name from the library.
template <>
struct ValueTraits<std::shared_ptr<AudioClip>> {
  static Value To(const std::shared_ptr<AudioClip>& clip) { return clip ? Value::String(clip->name()) : Value::None(); }
  static bool From(const Value& v, std::shared_ptr<AudioClip>& out, std::string& e) {
    if (v.kind == Value::Kind::None) {
      out = nullptr;
      return true;
    }
    if (v.kind != Value::Kind::String) {
      e = "expected the name of an audio clip, got " + v.ToString();
      return false;
    }
    std::shared_ptr<AudioClip> found = AudioClipLibrary::Find(v.s);
    if (!found) {
      e = "no audio clip named '" + v.s + "'";
      return false;
    }
    out = std::move(found);
    return true;
  }
};

}  // namespace kr
