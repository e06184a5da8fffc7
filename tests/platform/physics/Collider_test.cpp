// Colliders: each shape's surface where it should be (centre, scale), runtime changes, compounds, bad input.
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/render/Primitives.h"

using namespace kr;
using kr::test::PhysicsFixture;

namespace {
// Rays shot straight down and from the side measure where a collider's surface really is, and the
// tests compare that with what its fields, centre, scale and pose should give. Changes are made
// between rays, without a step, to show that queries see them. Other tests step the world to watch
// bodies rest, fall or roll. The shared fixture supplies the scene, helpers that build boxes and
// balls, and the list of logged errors. A miss comes back as NaN, which fails a nearness check and
// so never passes for a height.
class ColliderTest : public PhysicsFixture {
 protected:
  // Height of the first surface met by a ray straight down at (x, z); NaN on a miss.
  float TopAt(float x, float z) {
    RaycastHit hit;
    // The ray starts at y = 100, so whatever is to be measured must lie below that.
    if (!Physics::Raycast({x, 100, z}, {0, -1, 0}, hit)) return std::nanf("");
    return hit.point.y;
  }
  float SideAt(float y) {  // first surface met going -x from far +x at height y
    RaycastHit hit;
    if (!Physics::Raycast({100, y, 0}, {-1, 0, 0}, hit)) return std::nanf("");
    return hit.point.x;
  }
};
}  // namespace

TEST_F(ColliderTest, ShapesSitWhereTheirFieldsCentreAndScaleSay) {
  struct Case {
    const char* name;
    std::function<void(Node*)> add;
    Vec3 scale;
    float top;   // expected highest point above the origin
    float side;  // expected extent along +x, at height sideY
    float tolerance;
    // Needed where the shape does not sit around y = 0, as a ray at that height could only graze
    // its edge.
    float sideY = 0.0f;
  };
  // Half the size times the scale gives the distances: the scaled box has 3 * 0.5 / 2 = 0.75 above
  // and 2 * 2 / 2 = 2 to the side. A sphere stays round and takes the largest scale, 1 * 3 = 3. A
  // capsule's height includes its round ends, so 2 reaches 1.0 and not 1.3.
  std::vector<Case> cases = {
      {"box", [](Node* n) { n->AddComponent<BoxCollider>()->size = {2, 3, 4}; }, {1, 1, 1}, 1.5f, 1.0f, 1e-4f},
      {"box scaled", [](Node* n) { n->AddComponent<BoxCollider>()->size = {2, 3, 4}; }, {2, 0.5f, 1}, 0.75f, 2.0f,
       1e-4f},
      {"box centred",
       [](Node* n) {
         auto* b = n->AddComponent<BoxCollider>();
         b->size = {2, 2, 2};
         // The centre is scaled as well: 1 * 2 = 2, plus half the height, 1 * 2 = 2, puts the top
         // at 4. The box then spans 0 to 4, so its side is measured at height 2.
         b->center = {0, 1, 0};
       },
       {1, 2, 1}, 4.0f, 1.0f, 1e-4f, 2.0f},
      {"sphere", [](Node* n) { n->AddComponent<SphereCollider>()->radius = 0.7f; }, {1, 1, 1}, 0.7f, 0.7f, 1e-4f},
      {"sphere takes the largest axis", [](Node* n) { n->AddComponent<SphereCollider>()->radius = 1; }, {1, 3, 2},
       3.0f, 3.0f, 1e-4f},
      {"capsule y",
       [](Node* n) {
         auto* c = n->AddComponent<CapsuleCollider>();
         c->radius = 0.3f;
         c->height = 2;
       },
       {1, 1, 1}, 1.0f, 0.3f, 1e-4f},
      {"capsule x",
       [](Node* n) {
         auto* c = n->AddComponent<CapsuleCollider>();
         c->radius = 0.3f;
         c->height = 2;
         // Lying along x, the two expected distances trade places with those of the upright
         // capsule.
         c->axis = CapsuleAxis::X;
       },
       {1, 1, 1}, 0.3f, 1.0f, 1e-4f},
      {"triangle mesh", [](Node* n) { n->AddComponent<MeshCollider>()->SetMesh(Primitives::Box({2, 2, 2})); },
       {1, 1, 1}, 1.0f, 1.0f, 0.02f},
      {"triangle mesh scaled", [](Node* n) { n->AddComponent<MeshCollider>()->SetMesh(Primitives::Box({2, 2, 2})); },
       {3, 1, 1}, 1.0f, 3.0f, 0.02f},
      {"convex mesh",
       [](Node* n) {
         auto* m = n->AddComponent<MeshCollider>();
         m->convex = true;
         m->SetMesh(Primitives::Sphere(1, 16, 8));
       },
       {1, 1, 1}, 1.0f, 1.0f, 0.05f},
      // A hull's surface stays on the mesh: Bullet's margin must not puff it up.
      {"convex box",
       [](Node* n) {
         auto* m = n->AddComponent<MeshCollider>();
         m->convex = true;
         // The hull reaches 0.6 / 2 = 0.3 up and 2 * 2 / 2 = 2 sideways. The tolerance of 0.001 is
         // tight enough to notice an added margin.
         m->SetMesh(Primitives::Box({2, 0.6f, 2}));
       },
       {2, 1, 1}, 0.3f, 2.0f, 1e-3f},
  };
  for (const Case& c : cases) {
    // All shapes stand at the origin, so one left from the case before would be hit in place of
    // the new one.
    Physics::Reset();
    scene = std::make_unique<Scene>("shapes");
    Node* n = scene->CreateNode(c.name);
    n->SetLocalScale(c.scale);
    c.add(n);
    EXPECT_NEAR(TopAt(0, 0), c.top, c.tolerance) << c.name;
    EXPECT_NEAR(SideAt(c.sideY), c.side, c.tolerance) << c.name;
  }
}

TEST_F(ColliderTest, RotationTurnsTheShape) {
  Node* n = scene->CreateNode("Plank");
  n->AddComponent<BoxCollider>()->size = {4, 1, 1};
  n->SetEulerAngles({0, 0, 90});  // long axis now vertical
  // Half of the long side, 4 / 2, now points up.
  EXPECT_NEAR(TopAt(0, 0), 2.0f, 1e-4f);
}

TEST_F(ColliderTest, FieldScaleAndPositionChangesAreSeenAtTheNextSync) {
  Node* n = Box("Crate", {0, 0, 0}, {2, 2, 2});
  EXPECT_NEAR(TopAt(0, 0), 1.0f, 1e-4f);
  n->GetComponent<BoxCollider>()->size = {2, 6, 2};
  // Only a field was written, with no call to announce it: half of 6 is 3.
  EXPECT_NEAR(TopAt(0, 0), 3.0f, 1e-4f);
  n->SetLocalScale({1, 0.5f, 1});
  // The scale works on the new size: 3 * 0.5 = 1.5.
  EXPECT_NEAR(TopAt(0, 0), 1.5f, 1e-4f);
  n->SetPosition({0, 10, 0});
  EXPECT_NEAR(TopAt(0, 0), 11.5f, 1e-4f);
  n->GetComponent<BoxCollider>()->center = {0, 2, 0};
  // The centre is in the node's own space, so 2 is scaled to 1 and adds to 10 + 1.5.
  EXPECT_NEAR(TopAt(0, 0), 12.5f, 1e-4f);
  // A child follows its parent.
  Node* parent = scene->CreateNode("Shelf");
  parent->SetPosition({20, 0, 0});
  Node* child = parent->CreateChild("Book");
  child->SetLocalPosition({0, 1, 0});
  child->AddComponent<BoxCollider>()->size = {1, 1, 1};
  EXPECT_NEAR(TopAt(20, 0), 1.5f, 1e-4f);
  parent->SetPosition({20, 5, 0});
  // Only the parent was moved: 5 + 1 for the child's position plus half its size.
  EXPECT_NEAR(TopAt(20, 0), 6.5f, 1e-4f);
}

TEST_F(ColliderTest, CompoundBodyReportsThePartThatWasHit) {
  Node* cart = scene->CreateNode("Cart");
  cart->SetPosition({0, 5, 0});
  Rigidbody* rb = cart->AddComponent<Rigidbody>();
  // Kinematic, so gravity does not pull the cart away before the rays are shot.
  rb->SetKinematic(true);
  auto* left = cart->AddComponent<BoxCollider>();
  left->size = {1, 1, 1};
  left->center = {-2, 0, 0};
  Node* rightNode = cart->CreateChild("Right");
  rightNode->SetLocalPosition({2, 0, 0});
  auto* right = rightNode->AddComponent<SphereCollider>();
  right->radius = 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-2, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, left);
  EXPECT_EQ(hit.rigidbody, rb);
  // The hit names the node that holds the collider. For the part on the child that is the child,
  // while the body is still the cart's.
  EXPECT_EQ(hit.node, cart);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({2, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, right);
  EXPECT_EQ(hit.node, rightNode);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(right->GetAttachedRigidbody(), rb);
  // Moving the body moves every part.
  rb->MovePosition({0, 8, 0});
  // The move is carried out by the step, so the parts are measured after it.
  Physics::Step(0.02f);
  EXPECT_NEAR(TopAt(2, 0), 8.5f, 1e-4f);
  EXPECT_NEAR(TopAt(-2, 0), 8.5f, 1e-4f);
}

TEST_F(ColliderTest, DestroyingOrDeactivatingRemovesAndActivatingRestores) {
  Physics::SetGravity({0, -80, 0});
  Node* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Node* crate = Box("Crate", {5, 1, 0}, {2, 2, 2});
  Rigidbody* ball = Ball({0, 0.5f, 0});
  Steps(10);
  EXPECT_NEAR(ball->GetNode()->GetPosition().y, 0.5f, 0.02f);
  crate->SetActive(false);
  // With the crate out, the ray may only meet the floor, whose top is at -0.5 + 0.5 = 0.
  EXPECT_TRUE(std::isnan(TopAt(5, 0)) || TopAt(5, 0) < 0.1f);
  crate->SetActive(true);
  EXPECT_NEAR(TopAt(5, 0), 2.0f, 1e-4f);
  // This destroys the component and not the node, and the shape must go all the same.
  Node::Destroy(crate->GetComponent<BoxCollider>());
  EXPECT_NEAR(TopAt(5, 0), 0.0f, 1e-4f);  // the floor below
  // The ball falls once the floor is gone.
  Node::Destroy(floor);
  Steps(10);
  EXPECT_LT(ball->GetNode()->GetPosition().y, -1.0f);
  // A deactivated ball is out of the world and out of rays; active again it is back where it was.
  ball->GetNode()->SetActive(false);
  Vec3 at = ball->GetNode()->GetPosition();
  Steps(5);
  // Compared exactly: while the node is inactive the steps must not move it at all, even though it
  // was falling.
  EXPECT_EQ(ball->GetNode()->GetPosition(), at);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(at + Vec3(0, 10, 0), {0, -1, 0}, hit));
  ball->GetNode()->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(at + Vec3(0, 10, 0), {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, ball);
}

TEST_F(ColliderTest, ADestroyedBodyLeavesItsCollidersStatic) {
  Node* n = Box("Crate", {0, 3, 0}, {1, 1, 1});
  Rigidbody* rb = n->AddComponent<Rigidbody>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  // The node and its box stay. The next ray still hits the box but finds no body, and stepping no
  // longer moves the node.
  Node::Destroy(rb);
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  Vec3 at = n->GetPosition();
  Steps(10);
  EXPECT_EQ(n->GetPosition(), at);
}

TEST_F(ColliderTest, UnusableFieldsAreNamedAndKeepTheColliderOut) {
  struct Case {
    const char* message;
    std::function<void(Node*)> add;
  };
  // A NaN radius needs care, because a test for radius <= 0 is false for NaN and would let it
  // through. The mesh cases cover an index past the end, a count that makes no whole triangles,
  // and a collider that was given no mesh.
  std::vector<Case> cases = {
      {"BoxCollider on 'Bad': size must be positive", [](Node* n) { n->AddComponent<BoxCollider>()->size = {1, -2, 1}; }},
      {"SphereCollider on 'Bad': radius must be positive",
       [](Node* n) { n->AddComponent<SphereCollider>()->radius = 0; }},
      {"CapsuleCollider on 'Bad': radius must be positive",
       [](Node* n) { n->AddComponent<CapsuleCollider>()->radius = std::nanf(""); }},
      {"MeshCollider on 'Bad': index 2 is 9, past the 3 vertices",
       [](Node* n) { n->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 9}); }},
      {"MeshCollider on 'Bad': index count 4 is not a multiple of 3",
       [](Node* n) { n->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0}); }},
      {"MeshCollider on 'Bad': no mesh set", [](Node* n) { n->AddComponent<MeshCollider>(); }},
  };
  for (const Case& c : cases) {
    errors.clear();
    // The world is emptied for each case, so a hit could only come from the collider being tested.
    Physics::Reset();
    scene = std::make_unique<Scene>("bad");
    Node* n = scene->CreateNode("Bad");
    c.add(n);
    // NaN means that the ray met nothing: the refused collider is not in the world.
    EXPECT_TRUE(std::isnan(TopAt(0, 0))) << c.message;
    EXPECT_TRUE(HasError(c.message)) << "expected: " << c.message << (errors.empty() ? "" : "\n got: " + errors[0]);
    Steps(3);  // no crash stepping with a broken collider, and no repeated complaint
    // The ray and the three steps all pass over the same collider, yet the complaint appears once.
    EXPECT_EQ(errors.size(), 1u) << c.message;
  }
}

TEST_F(ColliderTest, AMovingBodyGetsTheHullOfATriangleMesh) {
  Physics::SetGravity({0, -80, 0});
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Node* n = scene->CreateNode("Rock");
  n->SetPosition({0, 3, 0});
  n->AddComponent<MeshCollider>()->SetMesh(Primitives::Box({2, 2, 2}));
  n->AddComponent<Rigidbody>();
  Steps(60);
  // The error tells the user about the change; the body still collides, using the hull.
  EXPECT_TRUE(HasError("MeshCollider on 'Rock': a moving body cannot use triangles"));
  // The box reaches 1 below its centre and the top of the floor is at 0.
  EXPECT_NEAR(n->GetPosition().y, 1.0f, 0.05f);  // rests on the floor as a box would
}

TEST_F(ColliderTest, MaterialIsARegisteredRecordRoomFilesCanSet) {
  Node* n = Box("Rug", {0, 0, 0}, {1, 1, 1});
  auto* box = n->GetComponent<BoxCollider>();
  const ClassInfo* cls = Registry::Get().FindClass("BoxCollider");
  ASSERT_NE(cls, nullptr);
  const FieldInfo* material = cls->FindField("material");
  ASSERT_NE(material, nullptr);
  Value v;
  v.kind = Value::Kind::Record;
  // Only two fields are named. The record is laid over the material, so the others keep their
  // values, as the friction check shows.
  v.fields = {{"rollingFriction", Value::Float(0.3)}, {"frictionCombine", Value::String("Maximum")}};
  std::string error;
  // The setters take an untyped pointer to the object, and the class's own cast makes it from the
  // component.
  void* self = cls->cast(box);
  ASSERT_TRUE(material->set(self, v, error)) << error;
  EXPECT_FLOAT_EQ(box->material.rollingFriction, 0.3f);
  EXPECT_EQ(box->material.frictionCombine, PhysicsCombine::Maximum);
  EXPECT_FLOAT_EQ(box->material.friction, 0.6f);  // untouched
  const FieldInfo* trigger = cls->FindField("isTrigger");
  ASSERT_NE(trigger, nullptr);
  ASSERT_TRUE(trigger->set(self, Value::Bool(true), error));
  EXPECT_TRUE(box->IsTrigger());
  v.fields = {{"bounciness", Value::Float(1)}};
  EXPECT_FALSE(material->set(self, v, error));
  // A misspelt or unknown field is refused by name, not skipped without a word.
  EXPECT_NE(error.find("no field bounciness"), std::string::npos) << error;
}

// With 0.2 and 0.8 the rules give 0.5 for the average, 0.2 for the minimum, 0.16 for the product
// and 0.8 for the maximum, so the result shows which rule was used. Where the two sides differ,
// the stronger one decides: Minimum and Multiply win over Average, and Maximum and Multiply win
// over Minimum.
TEST(PhysicsMaterial, CombineRulesAndTheirPriority) {
  using C = PhysicsCombine;
  struct Case {
    C a, b;
    float expected;  // for values 0.2 and 0.8
  } cases[] = {
      {C::Average, C::Average, 0.5f}, {C::Minimum, C::Average, 0.2f}, {C::Average, C::Multiply, 0.16f},
      {C::Maximum, C::Minimum, 0.8f}, {C::Multiply, C::Minimum, 0.16f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PhysicsMaterial::Combine(0.2f, 0.8f, c.a, c.b), c.expected, 1e-6f)
        << static_cast<int>(c.a) << "," << static_cast<int>(c.b);
}

TEST_F(ColliderTest, AFastBallRunsLevelAndStraightOverATriangleMat) {
  // Seams between a finely cut mesh's triangles must not kick the ball up or aside.
  Physics::SetGravity({0, -80, 0});
  Node* mat = scene->CreateNode("Mat");
  mat->AddComponent<MeshCollider>()->SetMesh(Primitives::Plane(40, 30, 20));
  Rigidbody* rb = Ball({-18, 0.5f, 2.5f});
  // At 143 units a second the ball covers 143 * 0.02 = 2.86 in one step, more than its own width.
  rb->SetContinuous(true);
  // The ball settles on the mat first, so that a small drop at the start is not taken for a kick.
  Steps(3);
  rb->SetVelocity({143, 0, 0});
  float highest = 0, widest = 0;
  for (int i = 0; i < 12; ++i) {
    Physics::Step(0.02f);
    Vec3 p = rb->GetNode()->GetPosition();
    // The extremes are kept over all steps, since a bump in the middle could be gone again by the
    // end.
    highest = std::max(highest, p.y);
    widest = std::max(widest, std::abs(p.z - 2.5f));
  }
  // Twelve steps without any loss would end near -18 + 34.3 = 16.3; the limit of 10 leaves room
  // for some slowing down but not for a ball that got stuck.
  EXPECT_GT(rb->GetNode()->GetPosition().x, 10.0f);
  // The centre rests at about 0.5, so a rise of 0.03 is allowed.
  EXPECT_LT(highest, 0.53f);
  EXPECT_LT(widest, 0.01f);
}
