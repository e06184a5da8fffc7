// The title scene: a room of the house slowly turning behind the game's name, the title's controls,
// and the notice that progress will not be kept when the store could not be opened.
#include <algorithm>
#include <memory>

#include "flow/TitleCamera.h"
#include "diagnostics/DebugSwitch.h"
#include "flow/TitleController.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/room/RoomLoader.h"
#include "scenes/ui/ScreenLoader.h"
#include "state/GlobalDatas.h"

namespace {

// The room behind the title: the first hole, the one a new player is about to play.
constexpr const char* kBackdropRoom = "Hole1_1";

const std::vector<std::string> kRefs = {
    "canvas",        "startButton",  "startBtnTxt",  "soundButton",   "soundBtnTxt",  "coinField",
    "coinFieldText", "coinFieldPlaceholder", "tutorialButton", "reviewButton", "shareButton", "linkButton",
    "policyButton",  "saveDelButton", "saveDelQuestion", "saveDelNo",   "saveDelYes"};

// The log says why the store is in memory; the player must also see, before playing, that nothing is kept.
void AddNoSaveNotice(kr::Scene& scene) {
  if (kr::Prefs::IsPersistent()) return;
  kr::Node* canvasNode = scene.CreateNode("NoSaveNoticeCanvas");
  canvasNode->AddComponent<kr::Canvas>()->sortingOrder = 900;  // above the title's screens, below the cover
  kr::Node* n = canvasNode->CreateChild("NoSaveNotice");
  kr::RectTransform* rt = kr::RectTransform::Of(n);
  rt->anchorMin = kr::Vec2(0.0f, 1.0f);
  rt->anchorMax = kr::Vec2(1.0f, 1.0f);
  rt->pivot = kr::Vec2(0.5f, 1.0f);
  rt->anchoredPosition = kr::Vec2(0.0f, -24.0f);
  rt->sizeDelta = kr::Vec2(-96.0f, 48.0f);
  auto* t = n->AddComponent<kr::Text>();
  t->text = "Your progress will not be kept: the save file cannot be used";
  t->fontSize = 32;
  t->alignment = kr::TextAlign::UpperCenter;
  t->outline = true;
  t->wrap = false;
  t->raycastTarget = false;
}

void AddMesh(kr::Node* n, kr::MeshData data, const kr::Color& color) {
  n->AddComponent<kr::MeshRenderer>(kr::Mesh::Create(std::move(data), n->name), std::make_shared<kr::Material>(color));
}

// The room, its flag and a ball on the tee, lit as in the hole, with the circling camera. Without the
// room file the title still works over a plain sky.
void BuildBackdrop(kr::Scene& scene) {
  kr::Node* camNode = scene.CreateNode("Main Camera");
  auto* cam = camNode->AddComponent<kr::Camera>();
  cam->fieldOfView = 55;
  cam->farClipPlane = 2000;
  auto* orbit = camNode->AddComponent<TitleCamera>();

  RoomInfo info;
  std::string error;
  if (!LoadRoom(scene, kBackdropRoom, info, error)) {
    kr::Log::Error("Title: no room behind the title: " + error);
    return;
  }
  kr::Vec3 size = info.roomMax - info.roomMin;
  orbit->center = kr::Vec3((info.roomMin.x + info.roomMax.x) / 2, info.roomMin.y + size.y * 0.06f,
                           (info.roomMin.z + info.roomMax.z) / 2);
  orbit->radius = 0.42f * std::min(size.x, size.z);
  orbit->height = size.y * 0.62f;

  kr::Node* flag = scene.CreateNode("Flag");
  flag->SetPosition(info.cupPosition);
  kr::Node* pole = flag->CreateChild("Pole");
  pole->SetLocalPosition(kr::Vec3(0, 7, 0));
  AddMesh(pole, kr::Primitives::Cylinder(0.12f, 14, 12), kr::Color(0.95f, 0.95f, 0.95f, 1));
  kr::Node* cloth = flag->CreateChild("Cloth");
  cloth->SetLocalPosition(kr::Vec3(1.9f, 12.6f, 0));
  AddMesh(cloth, kr::Primitives::Box(kr::Vec3(3.6f, 2.4f, 0.08f)), kr::Color(0.92f, 0.18f, 0.16f, 1));
  kr::Node* ball = scene.CreateNode("Ball");
  ball->SetPosition(kr::Vec3(0, 0.5f, 0));
  AddMesh(ball, kr::Primitives::Sphere(0.5f, 24, 12), kr::Color(0.97f, 0.97f, 0.95f, 1));

  kr::Node* sun = scene.CreateNode("Sun");
  sun->SetRotation(kr::LookRotation(info.sunDirection));
  auto* light = sun->AddComponent<kr::Light>();
  light->color = info.sunColor;
  light->ambientColor = info.ambient;
}

template <class F>
void OnClick(const screen::Screen& s, const std::string& ref, kr::Ref<TitleController> title, F handler) {
  s.Get<kr::Button>(ref)->onClick.AddListener([title, handler] {
    if (title) (title.Get()->*handler)();
  });
}

// The coin field is for testers: it is shown in debug mode only.
void WireCoinField(const screen::Screen& s, kr::Ref<TitleController> title) {
  kr::Node* field = s.Node("coinField");
  auto* input = field->AddComponent<kr::InputField>();
  input->textComponent = s.Get<kr::Text>("coinFieldText");
  input->placeholder = s.Get<kr::Text>("coinFieldPlaceholder");
  input->characterLimit = 3;
  input->onEndEdit.AddListener([title](const std::string& text) {
    if (title) title->SetCoinCount(text);
  });
  field->AddComponent<DebugSwitch>();
  if (title) title->coinField = kr::Ref<kr::InputField>(input);
}

void BuildInterface(kr::Scene& scene, TitleController& controller) {
  screen::Screen s;
  std::string error;
  if (!screen::BuildScreen(scene, "Title", kRefs, s, error)) {
    kr::Log::Error(error);
    return;
  }
  controller.soundBtnTxt = s.Get<kr::Text>("soundBtnTxt");
  controller.startBtnTxt = s.Get<kr::Text>("startBtnTxt");
  controller.saveDelQuestion = s.Node("saveDelQuestion");
  kr::Ref<TitleController> title(&controller);
  OnClick(s, "startButton", title, &TitleController::OnStart);
  OnClick(s, "soundButton", title, &TitleController::OnSoundButton);
  OnClick(s, "tutorialButton", title, &TitleController::OnTutorial);
  OnClick(s, "reviewButton", title, &TitleController::OnReview);
  OnClick(s, "shareButton", title, &TitleController::OnShare);
  OnClick(s, "linkButton", title, &TitleController::OnLinkButton);
  OnClick(s, "policyButton", title, &TitleController::OnPolicyButton);
  OnClick(s, "saveDelButton", title, &TitleController::OnSaveDelButton);
  OnClick(s, "saveDelYes", title, &TitleController::OnSaveDelYes);
  OnClick(s, "saveDelNo", title, &TitleController::OnSaveDelNo);
  WireCoinField(s, title);
}

void BuildTitle(kr::Scene& scene) {
  BuildBackdrop(scene);
  auto* controller = scene.CreateNode("TitleController")->AddComponent<TitleController>();
  BuildInterface(scene, *controller);
  AddNoSaveNotice(scene);
}

}  // namespace

KR_REGISTER(TitleScene) {
  kr::SceneManager::Get().RegisterScene("Title", BuildTitle);
}
