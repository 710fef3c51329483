// Failures the building answers at the host boundary and reports in its exception log:
// each is checked in the log of a process of its own (the log keeps the folder of its
// first report).

#include "building/PlanFixture.h"
#include "host/interfaces/IExDataExchanger.h"

namespace {

using FailureReportTest = PlanFixture;

TEST_F(FailureReportTest, ACloneThatCannotBeMadeIsReportedAndAnsweredNeverThrown) {
  fLevel->MakeWall(TVector2(0, 0), TVector2(4, 0));
  const int64_t live = LiveAllocations();
  uint64 n = 1;
  for (MCResult result = MC_E_CANNOTCREATE; result != MC_S_OK; ++n) {
    TMCCountedPtr<IExDataExchanger> made;
    fEnvironment->Memory().FailAllocation(n);
    EXPECT_NO_THROW(result = fBuilding->Clone(&made, nullptr)) << "allocation " << n;
    fEnvironment->Memory().FailAllocation(0);
    if (result != MC_S_OK) {
      EXPECT_EQ(result, MC_E_CANNOTCREATE) << "allocation " << n;
      EXPECT_EQ(made.get(), nullptr);
      EXPECT_EQ(LiveAllocations(), live) << "allocation " << n;
    }
  }
  EXPECT_GT(n, 2u);
  ExpectLogged(
      [&] {
        TMCCountedPtr<IExDataExchanger> made;
        fEnvironment->Memory().FailAllocation(2);
        fBuilding->Clone(&made, nullptr);
        fEnvironment->Memory().FailAllocation(0);
      },
      "BuildingPrim::Clone\r\n");
}

// A building released once more while it is being destroyed: the count is past zero.
class SelfReleasingBuilding final : public BuildingPrim {
 public:
  ~SelfReleasingBuilding() override { fAnswer = Release(); }
  static uint32 fAnswer;
};
uint32 SelfReleasingBuilding::fAnswer = 7;

TEST_F(FailureReportTest, AReleasePastZeroIsReportedAndAnsweredWithZeroNeverThrown) {
  EXPECT_EQ((new SelfReleasingBuilding())->Release(), 0u);
  EXPECT_EQ(SelfReleasingBuilding::fAnswer, 0u);
  ExpectLogged([] { (new SelfReleasingBuilding())->Release(); },
               "BuildingPrim::Release\r\nreference count below zero\r\n");
}

TEST_F(FailureReportTest, APointThatCannotBeMadeIsReportedAndAnsweredWithNone) {
  fEnvironment->Memory().FailAllocation(1);
  EXPECT_EQ(fLevel->MakePoint(TVector2(1, 2)), nullptr);
  fEnvironment->Memory().FailAllocation(0);
  EXPECT_TRUE(GetPlan().GetPoints().IsEmpty());
  ExpectLogged(
      [&] {
        fEnvironment->Memory().FailAllocation(1);
        fLevel->MakePoint(TVector2(1, 2));
        fEnvironment->Memory().FailAllocation(0);
      },
      "Level::MakePoint\r\n");
}

TEST_F(FailureReportTest, AWallDroppedAtReadIsReported) {
  const std::string plan = "Plan {\n Poin {\n  Posi 0 0\n }\n Wall {\n  Inde 2 0 0\n }\n}\n";
  ASSERT_EQ(ReadPlan(fLevel, plan), MC_S_OK);
  EXPECT_TRUE(GetPlan().GetWalls().IsEmpty());
  ExpectLogged([&] { ReadPlan(fLevel, plan); },
               "Plan::Read: line 5: a wall without two distinct points of its level was dropped\r\n");
}

}  // namespace
