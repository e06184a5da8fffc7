// Scene builders by name, synchronous and asynchronous single-mode loads, and the persistent root.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace kr {

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using Completion = std::function<void()>;

  static SceneManager& Get();

  void RegisterScene(const std::string& name, Builder builder);
  bool HasScene(const std::string& name) const;
  // The builder registered under `name`, empty when there is none (tests swap a scene and put it back).
  Builder BuilderOf(const std::string& name) const;
  std::vector<std::string> SceneNames() const;

  // Replaces every loaded scene but the persistent one. Outside a frame it happens at once;
  // inside a frame at the end of it. An unknown name logs an error and changes nothing.
  bool LoadScene(const std::string& name);
  // Finishes at the end of the first frame that begins after the request; `done` runs then.
  bool LoadSceneAsync(const std::string& name, Completion done = nullptr);

  std::string GetActiveSceneName() const;
  Scene* GetActiveScene() const;
  Scene& GetPersistentScene();
  std::vector<Scene*> GetLoadedScenes() const;  // persistent first
  // Moves a root node (and its subtree) into the scene that survives loads.
  void DontDestroyOnLoad(Node* node);
  bool IsLoading() const { return pending_ != nullptr; }

  // Called by the engine at the end of each frame.
  void EndOfFrame(int64_t frame);
  void UnloadAll();

 private:
  struct Pending {
    std::string name;
    Completion done;
    int64_t requestedFrame;
    bool async;
  };
  void Swap(const std::string& name);

  std::map<std::string, Builder> builders_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Pending> pending_;
};

}  // namespace kr
