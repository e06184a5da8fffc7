/*
 * Keeps scene builders by name and replaces the loaded scene by running one of them. Outside a
 * frame LoadScene swaps at once; inside one, and for asynchronous loads, the request waits in the
 * single pending_ slot until EndOfFrame performs it. The persistent scene is held apart from
 * scenes_, so a swap leaves it alone and only UnloadAll destroys it.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace kr {

static void DestroyRoots(Scene& scene) {
  // The pointers are copied out first, so the loop does not depend on the scene's root list
  // staying unchanged while nodes are destroyed.
  std::vector<Node*> roots;
  for (size_t i = 0; i < scene.RootCount(); ++i) roots.push_back(scene.GetRoot(i));
  for (Node* r : roots) Node::Destroy(r);
}

SceneManager& SceneManager::Get() {
  static SceneManager* s = new SceneManager;  // outlives static teardown, like the engine
  return *s;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) const { return builders_.count(name) > 0; }

SceneManager::Builder SceneManager::BuilderOf(const std::string& name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? Builder{} : it->second;
}

std::vector<std::string> SceneManager::SceneNames() const {
  std::vector<std::string> names;
  for (auto& [n, b] : builders_) names.push_back(n);
  return names;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has no builder");
    return false;
  }
  if (!Engine::Get().InFrame()) {
    Swap(name);
    return true;
  }
  // Not being asynchronous, this request is met at the end of the current frame. It overwrites any
  // waiting one, whose completion then never runs.
  pending_ = std::make_unique<Pending>(Pending{name, nullptr, -1, false});
  return true;
}

bool SceneManager::LoadSceneAsync(const std::string& name, Completion done) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has no builder");
    return false;
  }
  // A later request replaces one that has not finished, as a single-mode load would.
  pending_ = std::make_unique<Pending>(Pending{name, std::move(done), Time::frameCount(), true});
  return true;
}

void SceneManager::EndOfFrame(int64_t frame) {
  if (!pending_) return;
  // With frames numbered as in Time::frameCount, a request made in frame 5 is held back at the end
  // of 5 and served at the end of 6.
  if (pending_->async && pending_->requestedFrame >= frame) return;
  // Emptying pending_ before the swap lets the builder or `done` request another load without this
  // one wiping it.
  std::unique_ptr<Pending> p = std::move(pending_);
  Swap(p->name);
  if (p->done) p->done();
}

// Callers have checked that `name` has a builder. Old nodes are destroyed and flushed while their
// Scene objects still exist, and the new scene enters scenes_ before its builder runs, so
// GetActiveScene already returns it there.
void SceneManager::Swap(const std::string& name) {
  Engine& engine = Engine::Get();
  for (auto& s : scenes_) DestroyRoots(*s);
  engine.FlushDestroyed();
  scenes_.clear();
  auto scene = std::make_unique<Scene>(name);
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  engine.BeginDeferAwake();
  builders_[name](*raw);
  engine.EndDeferAwake();
}

std::string SceneManager::GetActiveSceneName() const { return scenes_.empty() ? std::string() : scenes_.back()->GetName(); }

Scene* SceneManager::GetActiveScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

Scene& SceneManager::GetPersistentScene() {
  if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  return *persistent_;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const {
  std::vector<Scene*> out;
  if (persistent_) out.push_back(persistent_.get());
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
  // Given a child, this moves the whole tree from its root, not just the child.
  Node* root = node->GetRoot();
  Scene& p = GetPersistentScene();
  if (root->GetScene() == &p) return;
  std::unique_ptr<Node> owned = root->DetachFromOwner();
  if (!owned) return;
  p.roots_.push_back(std::move(owned));
  root->SetSceneRecursive(&p);
}

void SceneManager::UnloadAll() {
  // A waiting load is dropped without calling its completion; the registered builders stay.
  pending_.reset();
  for (auto& s : scenes_) DestroyRoots(*s);
  if (persistent_) DestroyRoots(*persistent_);
  Engine::Get().FlushDestroyed();
  scenes_.clear();
  persistent_.reset();
}

}  // namespace kr
