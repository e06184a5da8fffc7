/*
 * Turns a screen's JSON into a built Screen, from a file or from text in memory. BuildScreen
 * resolves the name and hands over to BuildScreenFile, which takes the description from the Cache;
 * BuildScreenText parses its text on each call. Both ways end in Finish, which checks the caller's
 * refs and then lets ScreenBuilder create the screen.
 */
#include "scenes/ui/ScreenLoader.h"

#include <map>
#include <memory>
#include <set>

#include "platform/core/AssetFolder.h"
#include "scenes/schema/TextFile.h"
#include "scenes/ui/ScreenBuilder.h"
#include "scenes/ui/ScreenSchema.h"

namespace screen {

namespace {

using schema::SchemaErrors;

// Refs of elements, controls, images, texts and canvas groups all land in one set, so a wanted
// name may sit on any of them.
void CollectRefs(const std::vector<ElementDesc>& list, std::set<std::string>& out) {
  for (const ElementDesc& e : list) {
    for (const std::string* r : {&e.ref, &e.control.ref}) out.insert(*r);
    if (e.image) out.insert(e.image->ref);
    if (e.text) out.insert(e.text->ref);
    if (e.canvasGroup) out.insert(e.canvasGroup->ref);
    CollectRefs(e.children, out);
  }
}

// The check runs one way: a wanted ref missing from the file is an error, while a ref in the file
// that nobody asked for passes. The path is empty because something missing has no place in the
// JSON.
bool CheckRefs(const ScreenDesc& desc, const std::vector<std::string>& refs, SchemaErrors& errors) {
  std::set<std::string> named;
  for (const CanvasDesc& c : desc.canvases) {
    named.insert(c.ref);
    CollectRefs(c.children, named);
  }
  for (const std::string& r : refs)
    if (!named.count(r)) errors.Add("", "no element or widget has the ref \"" + r + "\", which the game wires");
  return errors.Empty();
}

// Text to a checked screen; null with the problems in `errors`.
std::shared_ptr<const ScreenDesc> Read(const std::string& text, SchemaErrors& errors) {
  auto desc = std::make_shared<ScreenDesc>();
  if (!ScreenSchema::Read(text, *desc, errors)) return nullptr;
  return desc;
}


// Checked screens by file; a file is read again only when its time stamp moves.
class Cache {
 public:
  static Cache& Get() {
    static Cache* cache = new Cache;  // never destroyed: screens may be built during teardown
    return *cache;
  }

  std::shared_ptr<const ScreenDesc> Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The stamp is taken before the text is read. If the file is saved in between, the entry holds
    // the older stamp and the next Load reads the file again.
    const auto stamp = std::filesystem::last_write_time(file, ec);
    auto it = entries_.find(file.string());
    // Without a readable stamp the cache is neither used nor filled, and ReadTextFile decides
    // whether the load fails.
    if (!ec && it != entries_.end() && it->second.stamp == stamp) return it->second.desc;
    std::string text;
    if (!schema::ReadTextFile(file, "screen", text, error)) return nullptr;
    SchemaErrors errors(file.string());
    auto desc = Read(text, errors);
    if (!desc) {
      error = errors.Text();
      return nullptr;
    }
    // Only a screen that passed is stored, so a broken file is read again on the next call.
    // Callers share ownership, so replacing an entry leaves a description still in use alive.
    if (!ec) entries_[file.string()] = {stamp, desc};
    return desc;
  }

 private:
  struct Entry {
    std::filesystem::file_time_type stamp;
    std::shared_ptr<const ScreenDesc> desc;
  };
  std::map<std::string, Entry> entries_;
};

// Refs are checked for each build and not in the cache, since two callers may want different refs
// from the same file. On failure `out` is left as it was.
bool Finish(kr::Scene& scene, const ScreenDesc& desc, const std::vector<std::string>& refs, Screen& out,
            std::string& error) {
  SchemaErrors errors(desc.file);
  if (!CheckRefs(desc, refs, errors)) {
    error = errors.Text();
    return false;
  }
  out = ScreenBuilder::Build(scene, desc);
  return true;
}

}  // namespace

std::filesystem::path ScreenFile(const std::string& name) {
  return kr::AssetFolder::File("screens/" + name + ".json");
}

bool BuildScreenFile(kr::Scene& scene, const std::filesystem::path& file, const std::vector<std::string>& refs,
                 Screen& out, std::string& error) {
  std::shared_ptr<const ScreenDesc> desc = Cache::Get().Load(file, error);
  return desc && Finish(scene, *desc, refs, out, error);
}

bool BuildScreen(kr::Scene& scene, const std::string& name, const std::vector<std::string>& refs, Screen& out,
                 std::string& error) {
  return BuildScreenFile(scene, ScreenFile(name), refs, out, error);
}

bool BuildScreenText(kr::Scene& scene, const std::string& text, const std::string& file,
                     const std::vector<std::string>& refs, Screen& out, std::string& error) {
  SchemaErrors errors(file);
  std::shared_ptr<const ScreenDesc> desc = Read(text, errors);
  if (!desc) {
    error = errors.Text();
    return false;
  }
  return Finish(scene, *desc, refs, out, error);
}

}  // namespace screen
