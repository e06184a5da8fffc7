#include "props/CameraTrigger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "grounds/Grounds.h"
#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr int kAreaHole = 10;  // the hole whose furniture is grouped under "Area" nodes

// Whether the segment a..b passes through the box (slabs).
bool SegmentMeetsBox(const kr::Vec3& a, const kr::Vec3& b, const kr::Bounds& box) {
  kr::Vec3 d = b - a;
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (a[i] < box.min[i] || a[i] > box.max[i]) return false;
      continue;
    }
    float u = (box.min[i] - a[i]) / d[i], v = (box.max[i] - a[i]) / d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}
}  // namespace

bool CameraTrigger::Hides(kr::Node* unit) const {
  kr::Node* t = target.Get();
  kr::Node* cam = GetNode()->GetParent();
  if (!t || !cam) return true;
  kr::Vec3 from = cam->GetPosition(), to = t->GetDrawPosition();
  const kr::Vec3 ball(0.5f);
  for (kr::MeshRenderer* r : unit->GetComponentsInChildren<kr::MeshRenderer>()) {
    kr::Bounds b = r->GetWorldBounds();
    if (SegmentMeetsBox(from, to, kr::Bounds{b.min - ball, b.max + ball})) return true;
  }
  return false;
}

kr::Node* CameraTrigger::UnitOf(kr::Node* n) {
  GameController* gc = GameController::In.Get();
  bool byArea = gc && gc->holeNumber == kAreaHole;
  for (; n && n->GetParent(); n = n->GetParent()) {
    kr::Node* parent = n->GetParent();
    if (byArea && parent->name.find("Area") != std::string::npos) return n;
    if (!parent->GetParent()) return n;
  }
  return nullptr;
}

std::vector<kr::MeshRenderer*> CameraTrigger::Fadeable(kr::Node* unit, const kr::Material* now) const {
  std::vector<kr::MeshRenderer*> out;
  for (kr::MeshRenderer* r : unit->GetComponentsInChildren<kr::MeshRenderer>(true)) {
    kr::Node* n = r->GetNode();
    if (n->layer == Grounds::kNoFadeLayer || n->tag == "Water") continue;
    const kr::Material* m = r->GetSharedMaterial().get();
    // Plain furniture, or plain furniture still fading back from an earlier visit.
    bool plain = m == interiorNormal.get() || (m && m->name == kFadeName);
    if (now ? m == now : plain) out.push_back(r);
  }
  return out;
}

bool CameraTrigger::MeetsLayer(int layer) {
  for (int ground : Grounds::kGroundLayers)
    if (layer == ground) return false;
  return layer != Grounds::kBallLayer && layer != Grounds::kMarkerLayer && layer != kLayer;
}

void CameraTrigger::Awake() {
  kr::Node* node = GetNode();
  node->layer = kLayer;
  box_ = node->GetComponent<kr::BoxCollider>();
  if (!box_) box_ = node->AddComponent<kr::BoxCollider>();
  box_->SetTrigger(true);
  // A trigger meets fixed furniture only when a body carries it.
  auto* body = node->GetComponent<kr::Rigidbody>();
  if (!body) body = node->AddComponent<kr::Rigidbody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
}

void CameraTrigger::LateUpdate() {
  kr::Node* t = target.Get();
  kr::Node* node = GetNode();
  if (!t || !box_ || !node->GetParent()) return;
  // The parent is the camera: the box runs along its view from the lens to just before the target.
  kr::Node* cam = node->GetParent();
  // From a little in front of the lens, so a wall just behind the camera is not met.
  float reach = std::max(glm::length(t->GetDrawPosition() - cam->GetPosition()) - margin - near, 0.1f);
  // The shape is rebuilt only when the reach has changed by a step, not at every frame's small change.
  if (std::abs(reach - box_->size.z) > kReachStep || box_->size.x != width) {
    node->SetLocalPosition(kr::Vec3(0, 0, near + reach * 0.5f));
    node->SetLocalRotation(kr::Quat(1, 0, 0, 0));
    box_->size = kr::Vec3(width, width * 0.6f, reach);
  }
}

void CameraTrigger::OnTriggerStay(kr::Collider* other) { OnTriggerEnter(other); }

void CameraTrigger::OnTriggerEnter(kr::Collider* other) {
  GameController* gc = GameController::In.Get();
  // The overview and the opening flight look from afar: nothing fades then.
  if (gc && (!gc->cam || !gc->cam->IsEnabled())) return;
  kr::Node* unit = UnitOf(other->GetNode());
  if (!unit || !interiorFade || !interiorNormal) return;
  if (std::find(enterList.begin(), enterList.end(), unit) != enterList.end()) return;
  // The volume has width: a wall or a piece beside the line of sight may graze it. Only what the line
  // itself passes through fades, checked again while it stays in the volume.
  if (!Hides(unit)) return;
  enterList.emplace_back(unit);
  // Only plain furniture fades: it all shares one material whose colour is in the mesh, so handing
  // that material back restores it exactly. Glass, patterns and water keep their own look.
  std::shared_ptr<kr::Material> fade = interiorFade->Copy();
  fade->name = kFadeName;
  fade->renderMode = kr::RenderMode::Fade;
  fade->solidShadow = true;  // faded so the ball shows, still there: its shadow stays
  for (kr::MeshRenderer* r : Fadeable(unit, nullptr)) r->SetMaterial(fade);
  fades_.push_back({kr::Ref<kr::Node>(unit), fade});
  kr::Tweens::To<float>([fade] { return fade->GetAlpha(); }, [fade](const float& a) { fade->SetAlpha(a); },
                        kFadedAlpha, kFadeTime, this);
}

void CameraTrigger::OnTriggerExit(kr::Collider* other) {
  kr::Node* unit = UnitOf(other->GetNode());
  auto it = std::find(enterList.begin(), enterList.end(), unit);
  if (!unit || it == enterList.end()) return;
  enterList.erase(it);
  auto f = std::find_if(fades_.begin(), fades_.end(), [unit](const Fade& x) { return x.unit == unit; });
  if (f == fades_.end()) return;
  std::shared_ptr<kr::Material> fade = f->material;
  fades_.erase(f);
  if (Fadeable(unit, fade.get()).empty()) return;
  kr::Ref<kr::Node> unitRef(unit);
  kr::Tweens::To<float>([fade] { return fade->GetAlpha(); }, [fade](const float& a) { fade->SetAlpha(a); }, 1.0f,
                        kFadeTime, this)
      .OnComplete([this, unitRef, fade] {
        // A unit that came back in meanwhile has a new fade of its own and keeps it.
        if (kr::Node* u = unitRef.Get())
          for (kr::MeshRenderer* r : Fadeable(u, fade.get())) r->SetMaterial(interiorNormal);
      });
}

KR_REGISTER(CameraTrigger) {
  kr::RegisterClass<CameraTrigger>("CameraTrigger")
      .Field("enterList", &CameraTrigger::enterList)
      .Field("target", &CameraTrigger::target)
      .Field("width", &CameraTrigger::width)
      .Field("margin", &CameraTrigger::margin)
      .Field("near", &CameraTrigger::near);
}
