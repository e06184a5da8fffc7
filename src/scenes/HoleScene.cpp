#include "scenes/HoleScene.h"

#include <cmath>
#include <filesystem>

#include "hole/Arc.h"
#include "hole/Ball.h"
#include "hole/GameController.h"
#include "hole/HoleInHandler.h"
#include "hole/golf/HoleDriver.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowZoom.h"
#include "platform/camera/CameraBounds.h"
#include "platform/camera/OrbitalFollow.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "dialogs/RetryController.h"
#include "props/FlagForceColliders.h"
#include "scenes/HoleInterface.h"
#include "scenes/RetryDialog.h"
#include "scenes/ResultsInterface.h"
#include "scenes/room/RoomLoader.h"
#include "scenes/room/SurfacePresets.h"
#include "props/CameraTrigger.h"
#include "platform/physics/Physics.h"
#include "sound/SoundSynth.h"
#include "state/GlobalDatas.h"

using kr::Color;
using kr::Node;
using kr::Vec3;

namespace {

const Vec3 kTee{0, 0.5f, 0};

kr::MeshRenderer* AddMesh(Node* n, kr::MeshData data, const Color& color, bool unlit = false) {
  auto material = std::make_shared<kr::Material>(color);
  material->unlit = unlit;
  auto* renderer = n->AddComponent<kr::MeshRenderer>(kr::Mesh::Create(std::move(data), n->name), material);
  // Markers are drawn over the room by their own camera; their shadows would fall into it.
  if (n->layer == HoleScene::kMarkerLayer) renderer->castShadows = false;
  return renderer;
}

Node* Marker(Node* parent, const std::string& name) {
  Node* n = parent->CreateChild(name);
  n->layer = HoleScene::kMarkerLayer;
  return n;
}

Ball* BuildBall(kr::Scene& scene) {
  Node* n = scene.CreateNode("Ball");
  n->layer = Ball::kLayer;
  n->SetPosition(kTee);
  AddMesh(n, kr::Primitives::Sphere(HoleScene::kBallRadius, 24, 12), Color(0.97f, 0.97f, 0.95f, 1));
  auto* collider = n->AddComponent<kr::SphereCollider>();
  collider->radius = HoleScene::kBallRadius;
  // The grounds' surfaces decide how the ball grips, rolls and bounces.
  collider->material = room::SurfacePresets::Ball();
  auto* body = n->AddComponent<kr::Rigidbody>();
  body->SetMass(HoleScene::kBallMass);
  body->SetAngularDrag(0.05f);
  body->SetContinuous(true);
  // The ball decides its own rest; the engine must not freeze a slow roll.
  body->SetSleepThresholds(0.0f, 0.0f);
  return n->AddComponent<Ball>();
}

// How far the liner's top sits below the green and how far in its face stands from the cut: enough for
// the depth buffer at the overview's distance, and more than a segment's bow at the cup's size.
constexpr float kLinerDrop = 0.05f;
constexpr float kLinerInset = 0.08f;

// A round hole through the green: a lined shaft whose bottom ends the hole when the ball touches it.
void BuildCup(Node* room, const RoomInfo& info) {
  Node* cup = room->CreateChild("Cup");
  cup->SetPosition(info.cupPosition);
  const int kSegments = 16;
  const float thickness = 0.3f;
  float ring = info.cupRadius + thickness / 2;
  float width = 2 * kr::kPi * ring / kSegments * 1.15f;
  for (int i = 0; i < kSegments; ++i) {
    float a = 2 * kr::kPi * static_cast<float>(i) / kSegments;
    Vec3 radial(std::cos(a), 0, std::sin(a));
    Node* wall = cup->CreateChild("Liner" + std::to_string(i));
    wall->SetLocalPosition(radial * ring + Vec3(0, -info.cupDepth / 2, 0));
    wall->SetLocalRotation(kr::LookRotation(radial));
    Vec3 size(width, info.cupDepth, thickness);
    wall->AddComponent<kr::BoxCollider>()->size = size;
    // What shows stops short of the green's top, so no face lies in its plane to fight it for the pixels,
    // and stands a little inside the green's cut, so its flat faces hide the cut's wall down to the rim.
    Node* face = wall->CreateChild("Face");
    const float inset = kLinerInset;
    face->SetLocalPosition(Vec3(0, -kLinerDrop / 2, -inset / 2));
    AddMesh(face, kr::Primitives::Box(size + Vec3(0, -kLinerDrop, inset)), Color(0.16f, 0.16f, 0.17f, 1));
  }
  Node* bottom = cup->CreateChild("CupBottom");
  float side = 2 * (info.cupRadius + thickness);
  bottom->SetLocalPosition(Vec3(0, -info.cupDepth - 0.2f, 0));
  bottom->AddComponent<kr::BoxCollider>()->size = Vec3(side, 0.4f, side);
  AddMesh(bottom, kr::Primitives::Box(Vec3(side, 0.4f, side)), Color(0.12f, 0.12f, 0.13f, 1));
  auto* audio = bottom->AddComponent<kr::AudioSource>();
  audio->clip = SoundSynth::HoleIn();
  bottom->AddComponent<HoleInHandler>();
}

void BuildMarkers(kr::Scene& scene, Node* room, const RoomInfo& info, GameController& gc) {
  // The flag lives in the room, so everything the hole resets is found below its root.
  Node* flag = Marker(room, "HoleFlag");
  flag->SetPosition(info.cupPosition);
  Node* pole = Marker(flag, "Pole");
  pole->SetLocalPosition(Vec3(0, 7, 0));
  AddMesh(pole, kr::Primitives::Cylinder(0.12f, 14, 12), Color(0.95f, 0.95f, 0.95f, 1), true);
  // A ball that touches the pole above the green stops dead and drops. Its volume is off the marker layer,
  // which only the markers' camera should know about.
  Node* poleVolume = flag->CreateChild("PoleVolume");
  poleVolume->layer = 0;
  poleVolume->SetLocalPosition(Vec3(0, 7, 0));
  auto* poleCollider = poleVolume->AddComponent<kr::CapsuleCollider>();
  poleCollider->radius = 0.12f;
  poleCollider->height = 14;
  poleCollider->SetTrigger(true);
  poleVolume->AddComponent<kr::AudioSource>()->clip = SoundSynth::Tock();
  poleVolume->AddComponent<FlagForceColliders>();
  Node* cloth = Marker(flag, "Cloth");
  cloth->SetLocalPosition(Vec3(1.9f, 12.6f, 0));
  AddMesh(cloth, kr::Primitives::Box(Vec3(3.6f, 2.4f, 0.08f)), Color(0.92f, 0.18f, 0.16f, 1), true);
  gc.holeFlag = flag;

  Node* holeCircle = Marker(room, "HoleCircle");
  holeCircle->SetPosition(info.cupPosition + Vec3(0, 0.05f, 0));
  holeCircle->SetLocalScale(Vec3(15));
  AddMesh(holeCircle, kr::Primitives::Torus(1, 0.03f, 48, 6), Color(1, 0.9f, 0.2f, 1), true);
  holeCircle->SetActive(false);
  gc.holeCircle = holeCircle;

  Node* ballFlag = scene.CreateNode("BallFlag");
  ballFlag->layer = HoleScene::kMarkerLayer;
  Node* arrow = Marker(ballFlag, "Arrow");
  arrow->SetLocalPosition(Vec3(0, 6, 0));
  arrow->SetLocalRotation(kr::QuatFromEuler(Vec3(180, 0, 0)));
  AddMesh(arrow, kr::Primitives::Cone(1.2f, 3, 16), Color(0.2f, 0.6f, 1, 1), true);
  Node* ballCircle = Marker(ballFlag, "BallCircle");
  ballCircle->SetLocalScale(Vec3(15));
  AddMesh(ballCircle, kr::Primitives::Torus(1, 0.03f, 48, 6), Color(0.2f, 0.6f, 1, 1), true);
  ballFlag->SetActive(false);
  gc.ballFlag = ballFlag;
  gc.ballCircle = ballCircle;
}

void BuildAimRig(kr::Scene& scene, GameController& gc) {
  Node* aim = scene.CreateNode("AimPoint");
  aim->SetPosition(kTee);
  // Shots are measured from the ball's centre.
  gc.firePoint = aim->CreateChild("FirePoint");
  gc.aimPoint = aim;

  Node* lineNode = Marker(aim, "PowerLine");
  lineNode->SetLocalPosition(Vec3(0, 1, 0));
  auto* line = lineNode->AddComponent<kr::LineRenderer>();
  line->useWorldSpace = false;
  line->SetPositionCount(2);
  line->SetWidth(0.35f);
  gc.lineGradientNormal = kr::Gradient(Color(1, 1, 1, 0.9f), Color(1, 0.85f, 0.2f, 1));
  gc.lineGradientMax = kr::Gradient(Color(1, 0.55f, 0.1f, 1), Color(1, 0.1f, 0.1f, 1));
  line->colorGradient = gc.lineGradientNormal;
  gc.powerLine = line;

  Node* target = scene.CreateNode("TargetPoint");
  target->SetPosition(kTee - Vec3(0, 0.5f, 0));
  Node* mark = Marker(target, "TargetMark");
  mark->SetLocalPosition(Vec3(0, 0.1f, 0));
  AddMesh(mark, kr::Primitives::Torus(1.2f, 0.12f, 32, 6), Color(1, 0.85f, 0.2f, 1), true);
  gc.targetPoint = target;

  Node* base = scene.CreateNode("ShootBase");
  base->SetPosition(kTee - Vec3(0, 0.5f, 0));
  gc.shootBase = base;
  gc.turret = base->CreateChild("Turret");

  Node* arcNode = scene.CreateNode("Arc");
  auto* arcLine = arcNode->AddComponent<kr::LineRenderer>();
  arcLine->useWorldSpace = false;
  arcLine->SetWidth(0.25f);
  arcLine->SetEnabled(false);
  arcNode->AddComponent<Arc>();
}

void BuildCameras(kr::Scene& scene, const RoomInfo& info, Node* ballNode, GameController& gc) {
  Node* mainNode = scene.CreateNode("Main Camera");
  auto* mainCam = mainNode->AddComponent<kr::Camera>();
  mainCam->fieldOfView = 60;
  mainCam->farClipPlane = 2000;
  mainCam->cullingMask = ~(1u << HoleScene::kMarkerLayer);
  Node* lineNode = mainNode->CreateChild("LineCam");
  auto* lineCam = lineNode->AddComponent<kr::Camera>();
  lineCam->farClipPlane = 100;
  lineCam->depth = 1;
  lineCam->clearFlags = kr::CameraClearFlags::Depth;
  lineCam->cullingMask = 1u << HoleScene::kMarkerLayer;
  gc.mainCam = mainCam;
  gc.lineCam = lineCam;

  // Furniture between the lens and the ball fades; the volume meets furniture only.
  if (info.interiorMaterial) {
    for (int layer = 0; layer < kr::Physics::kLayerCount; ++layer)
      kr::Physics::IgnoreLayerCollision(CameraTrigger::kLayer, layer, !CameraTrigger::MeetsLayer(layer));
    Node* volume = mainNode->CreateChild("CameraTrigger");
    volume->layer = CameraTrigger::kLayer;
    auto* trigger = volume->AddComponent<CameraTrigger>();
    trigger->interiorNormal = info.interiorMaterial;
    trigger->interiorFade = info.interiorMaterial->Copy();
    trigger->interiorFade->renderMode = kr::RenderMode::Fade;
    trigger->target = ballNode;
  }

  Node* rig = scene.CreateNode("VirtualCamera");
  auto* orbit = rig->AddComponent<kr::OrbitalFollow>();
  orbit->headingBias = info.cameraHeading;
  orbit->followOffset = Vec3(0, info.cameraHeight, -20);
  orbit->damping = Vec3(0.35f);
  auto* zoom = rig->AddComponent<kr::FollowZoom>();
  zoom->width = info.cameraWidth;
  zoom->minFOV = 10;
  zoom->maxFOV = 75;
  zoom->damping = 0.4f;
  // Inside the walls and out of anything solid; the ball and the markers are no obstacles.
  auto* bounds = rig->AddComponent<kr::CameraBounds>();
  bounds->SetBox(info.roomMin, info.roomMax);
  bounds->solidMask = ~((1u << Grounds::kBallLayer) | (1u << HoleScene::kMarkerLayer) | (1u << CameraTrigger::kLayer));
  // Against a wall the camera rises over the ball rather than sitting on it.
  bounds->keepDistance = 9.0f;
  auto* vcam = rig->AddComponent<kr::VirtualCamera>();
  vcam->follow = ballNode;
  vcam->output = mainCam;
  gc.cam = vcam;

  Node* overview = scene.CreateNode("CameraOverlookPoint");
  overview->SetPosition(info.overviewPosition);
  overview->SetEulerAngles(info.overviewEuler);
  gc.cameraOverlookPoint = overview;
  Node* standby = scene.CreateNode("CameraStandbyPoint");
  standby->SetPosition(info.standbyPosition);
  standby->SetEulerAngles(info.standbyEuler);
  gc.cameraStandbyPoint = standby;

  Node* sun = scene.CreateNode("Sun");
  sun->SetRotation(kr::LookRotation(info.sunDirection));
  auto* light = sun->AddComponent<kr::Light>();
  light->color = info.sunColor;
  light->ambientColor = info.ambient;
}

// The room file's values for the controller, by field name; a bad one is reported and skipped.
void ApplyControllerValues(const RoomInfo& info, GameController& gc) {
  const kr::ClassInfo* cls = kr::Registry::Get().FindClass("GameController");
  for (const auto& [name, value] : info.controller) {
    const kr::FieldInfo* field = cls ? cls->FindField(name) : nullptr;
    if (!field || !field->set) {
      kr::Log::Error(info.file + ": controller." + name + ": GameController has no such field");
      continue;
    }
    std::string error;
    if (!field->set(&gc, value, error)) kr::Log::Error(info.file + ": controller." + name + ": " + error);
  }
}

}  // namespace

std::vector<std::string> HoleScene::AllHoleNames() {
  std::vector<std::string> names;
  for (int course = 1; course <= 2; ++course)
    for (int hole = 1; hole <= 9; ++hole) names.push_back("Hole" + std::to_string(course) + "_" + std::to_string(hole));
  names.push_back("Hole1_10");
  return names;
}

std::vector<std::string> HoleScene::RegisterAll() {
  std::vector<std::string> registered;
  for (const std::string& name : AllHoleNames()) {
    std::error_code ec;
    if (!std::filesystem::exists(kr::AssetFolder::File("rooms/" + name + ".json"), ec)) continue;
    kr::SceneManager::Get().RegisterScene(name, [name](kr::Scene& scene) {
      std::string error;
      if (!Build(scene, name, error)) kr::Log::Error(error);
    });
    registered.push_back(name);
  }
  return registered;
}

bool HoleScene::Build(kr::Scene& scene, const std::string& sceneName, std::string& error) {
  RoomInfo info;
  if (!LoadRoom(scene, sceneName, info, error)) {
    error = "Scene '" + sceneName + "': " + error;
    return false;
  }
  Assemble(scene, info);
  return true;
}

bool HoleScene::BuildFromText(kr::Scene& scene, const std::string& roomText, const std::string& file,
                              std::string& error) {
  RoomInfo info;
  if (!LoadRoomText(scene, roomText, file, info, error)) return false;
  Assemble(scene, info);
  return true;
}

void HoleScene::Assemble(kr::Scene& scene, const RoomInfo& info) {
  Ball* ball = BuildBall(scene);
  Node* controllerNode = scene.CreateNode("GameController");
  auto* gc = controllerNode->AddComponent<GameController>();
  gc->ball = ball;
  auto* shot = controllerNode->AddComponent<kr::AudioSource>();
  shot->clip = SoundSynth::Tock();
  gc->shotAudio = shot;

  ApplyControllerValues(info, *gc);
  BuildCup(info.root, info);
  BuildMarkers(scene, info.root, info, *gc);
  BuildAimRig(scene, *gc);
  BuildCameras(scene, info, ball->GetNode(), *gc);
  std::string error;
  if (!HoleInterface::Build(scene, *gc, info.angleSliderMax, error)) kr::Log::Error(error);
  if (RetryController* dialog = RetryDialog::Build(scene, error))
    gc->retryController = dialog;
  else
    kr::Log::Error(error);
  std::string panels;
  if (!ResultsInterface::Build(scene, *gc, panels)) kr::Log::Error(panels);
}

KR_REGISTER(HoleScene) {
  HoleScene::RegisterAll();
  // `--scene Hole2_4` starts a free play of that hole, as if chosen on its course's hole select.
  kr::App::SetDirectStart([](const std::string& scene) {
    int course = 0, hole = 0;
    if (!HoleDriver::ParseScene(scene, course, hole)) return;
    GlobalDatas::play_mode = GlobalDatas::MyPlayMode::freeplay;
    GlobalDatas::select_course_number = course;
    GlobalDatas::select_hole_number = hole;
  });
}
