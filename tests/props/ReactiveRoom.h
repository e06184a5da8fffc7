// The test den (tests/hole/rooms/Reactive.json) under a real hole, with helpers to throw things at its props.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "hole/HoleTestSupport.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace reactivetest {

class ReactiveRoom : public holetest::HoleFixture {
 protected:
  void LoadDen() {
    std::ifstream in(std::string(KR_TEST_DIR) + "/hole/rooms/Reactive.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    ASSERT_FALSE(s.str().empty());
    Load(s.str());
  }
  kr::Node* Room() const { return gc->holeFlag->GetRoot(); }
  kr::Node* Find(const std::string& path) const {
    kr::Node* n = Room()->Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
  kr::Rigidbody& BallBody() const { return *ball->rigid.Get(); }
  void Throw(const kr::Vec3& from, const kr::Vec3& velocity) {
    BallBody().SetPosition(from);
    BallBody().SetVelocity(velocity);
    BallBody().SetAngularVelocity(kr::Vec3(0.0f));
  }
  // A plain box body of the room's furniture layer (anything but the ball).
  kr::Rigidbody* Block(const kr::Vec3& at, const kr::Vec3& velocity) {
    kr::Node* n = gc->GetNode()->GetScene()->CreateNode("Block");
    n->SetPosition(at);
    n->AddComponent<kr::BoxCollider>()->size = kr::Vec3(1.0f);
    auto* body = n->AddComponent<kr::Rigidbody>();
    body->SetMass(0.2f);
    body->SetVelocity(velocity);
    return body;
  }
  // Runs frames until `done` holds, at most `limit` seconds; false if it never did.
  template <class F>
  bool Until(F done, float limit = 3.0f) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
};

}  // namespace reactivetest
