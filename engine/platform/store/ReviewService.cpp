/*
 * Hands out review services, with a default one whose requests succeed after a fixed delay.
 * Operations have no callback: readyAt is stamped on creation and IsDone compares it with the
 * unscaled clock. Create uses the factory given to SetFactory, or builds the default when none is
 * set.
 */
#include "platform/store/ReviewService.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Toast.h"

namespace kr {

bool ReviewOperation::IsDone() const { return Time::unscaledTime() >= readyAt; }

namespace {

// Grants every request after a short while, as a store would, and shows where its dialog would be.
class StandInReview : public ReviewService {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
    Log::Info("Review: review flow requested");
    auto op = std::make_shared<ReviewOperation>();
    op->readyAt = Time::unscaledTime() + kStandInSeconds;
    op->info = "stand-in review " + std::to_string(++requests_);
    return op;
  }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& info) override {
    Log::Info("Review: review flow launched (" + info + ")");
    Toast::Show("The store's rating dialog would open here");
    auto op = std::make_shared<ReviewOperation>();
    op->readyAt = Time::unscaledTime() + kStandInSeconds;
    return op;
  }

 private:
  int requests_ = 0;
};

std::function<std::unique_ptr<ReviewService>()>& Factory() {
  // Built on first use, so it is ready whichever caller comes first.
  static std::function<std::unique_ptr<ReviewService>()> f;
  return f;
}

}  // namespace

std::unique_ptr<ReviewService> ReviewService::Create() {
  if (Factory()) return Factory()();
  return std::make_unique<StandInReview>();
}

void ReviewService::SetFactory(std::function<std::unique_ptr<ReviewService>()> factory) {
  Factory() = std::move(factory);
}

}  // namespace kr
