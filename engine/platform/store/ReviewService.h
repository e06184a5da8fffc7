// The store's in-app review behind a platform interface: request a review flow, then launch it. Both
// finish later; callers poll IsDone on the main thread. The stand-in here says on screen what it did.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace kr {

struct ReviewOperation {
  float readyAt = 0.0f;  // unscaled time at which it is done
  std::string error;     // set when the service refused
  std::string info;      // what a granted request hands to the launch
  bool IsDone() const;
};

class ReviewService {
 public:
  static constexpr float kStandInSeconds = 0.25f;

  virtual ~ReviewService() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& info) = 0;

  // A new review manager of this platform.
  static std::unique_ptr<ReviewService> Create();
  // What Create makes; null puts the stand-in back.
  static void SetFactory(std::function<std::unique_ptr<ReviewService>()> factory);
};

}  // namespace kr
