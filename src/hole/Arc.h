// The trajectory preview: a line along the ballistic arc of a shot.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/LineRenderer.h"

class Arc : public kr::Component {
 public:
  static kr::Ref<Arc> In;

  int iterations = 20;
  kr::Ref<kr::LineRenderer> lineRenderer;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateArc(float speed, float distance, float gravity, float angle, kr::Vec3 direction, bool valid);
  void EnableLine(bool isOn);
};
