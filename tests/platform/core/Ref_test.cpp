// A Ref never hands out a freed object: its alive test fails, and going through it is reported.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

using namespace kr;

// A Ref stops being alive when its scene is freed, and using one that is dead or was never set is
// reported in one of two ways. While a DeadReferenceAllowed object is in scope it throws an error
// that names the type; without one, a debug build stops. A live Ref gives back the very object it
// was made from.
TEST(Ref, GoingThroughADeadOrNullRefIsReportedWhereAllowed) {
  auto scene = std::make_unique<Scene>("refs");
  Ref<Node> doomed = scene->CreateNode("doomed");
  Ref<Node> never;
  scene.reset();
  EXPECT_FALSE(doomed.Alive());
  EXPECT_EQ(doomed.Get(), nullptr);
  DeadReferenceAllowed allow;
  // A Ref that lost its object and one that never had any must fail alike, through both the arrow
  // and the star.
  for (const Ref<Node>* r : {&doomed, &never}) {
    try {
      (void)(*r)->name;
      ADD_FAILURE() << "no error from a dead Ref";
    } catch (const DeadReference& e) {
      EXPECT_EQ(e.TypeName(), "Node");
      EXPECT_STREQ(e.what(), "a dead or null reference to Node was used");
    }
    EXPECT_THROW((void)**r, DeadReference);
  }
}

TEST(Ref, ALiveRefGoesStraightToItsObject) {
  Scene scene("refs");
  Node* n = scene.CreateNode("here");
  Ref<Node> r = n;
  EXPECT_EQ(&*r, n);
  EXPECT_EQ(r->name, "here");
}

#ifndef NDEBUG
TEST(RefDeathTest, GoingThroughADeadRefOutsideTheRunnerStopsDebugBuilds) {
  Ref<Node> never;
  EXPECT_DEATH((void)never->name, "dead or null Ref");
}
#endif
