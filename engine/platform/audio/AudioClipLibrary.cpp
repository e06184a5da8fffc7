/*
 * Keeps clips in one name-keyed map shared by all callers. The map holds shared pointers, so a
 * clip stays alive at least until it is replaced or cleared.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <map>

namespace kr {
namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Clips() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static auto* clips = new std::map<std::string, std::shared_ptr<AudioClip>>;
  return *clips;
}
}  // namespace

void AudioClipLibrary::Add(const std::shared_ptr<AudioClip>& clip) {
  if (clip) Clips()[clip->name()] = clip;
}

std::shared_ptr<AudioClip> AudioClipLibrary::Find(const std::string& name) {
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipLibrary::Names() {
  std::vector<std::string> names;
  for (auto& [n, c] : Clips()) names.push_back(n);
  return names;
}

void AudioClipLibrary::Clear() {
  Clips().clear();
}

}  // namespace kr
