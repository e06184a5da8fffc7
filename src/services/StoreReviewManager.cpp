/*
 * Finds or makes a manager on demand and runs the store's review flow as a routine: request, wait,
 * then launch and wait again. RequestReview only starts that routine, so its callers learn nothing
 * of the outcome.
 */
#include "services/StoreReviewManager.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/ReviewService.h"

kr::Ref<StoreReviewManager> StoreReviewManager::instance;

StoreReviewManager* StoreReviewManager::Instance() {
  if (instance) return instance.Get();
  // The class is looked up by its C++ type, which is what the static_cast below relies on.
  if (const kr::ClassInfo* cls = kr::Registry::Get().FindClass(typeid(StoreReviewManager)))
    if (kr::Component* found = kr::Registry::Get().FindInstance(*cls))
      instance = kr::Ref<StoreReviewManager>(static_cast<StoreReviewManager*>(found));
  if (!instance)
    if (kr::Scene* scene = kr::SceneManager::Get().GetActiveScene())
      instance = kr::Ref<StoreReviewManager>(scene->CreateNode("StoreReviewManager")->AddComponent<StoreReviewManager>());
  if (!instance) {
    kr::Log::Error("Not Found StoreReviewManager.");
    return nullptr;
  }
  return instance.Get();
}

void StoreReviewManager::RequestReview() {
  StartRoutine(RequestReviewAndroid());
}

kr::Routine StoreReviewManager::RequestReviewAndroid() {
  // Each run has its own service object, so two quick presses are two independent requests.
  std::shared_ptr<kr::ReviewService> service = kr::ReviewService::Create();
  std::shared_ptr<kr::ReviewOperation> request = service->RequestReviewFlow();
  // The wait holds its own shared reference, so the operation stays alive while it is polled.
  kr::WaitAwaiter requested = kr::WaitUntil([request] { return request->IsDone(); });
  co_await requested;
  // `info` is used only once the request is done without error; an error from the launch is not
  // looked at.
  if (!request->error.empty()) co_return;
  std::shared_ptr<kr::ReviewOperation> launch = service->LaunchReviewFlow(request->info);
  kr::WaitAwaiter launched = kr::WaitUntil([launch] { return launch->IsDone(); });
  co_await launched;
}

void StoreReviewManager::OnDestroy() {
  // Emptying the cache makes the next Instance call search again.
  if (instance.Get() == this) instance = nullptr;
}

KR_REGISTER(StoreReviewManager) {
  kr::RegisterClass<StoreReviewManager>("StoreReviewManager")
      .StaticOp("Instance", &StoreReviewManager::Instance)
      .Op("RequestReview", &StoreReviewManager::RequestReview);
}
