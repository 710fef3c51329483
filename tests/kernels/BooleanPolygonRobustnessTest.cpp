// Degenerate and hostile inputs of the polygon difference, and the engine's state after
// failures (reset after every error, short outlines skipped, non-finite and too large
// coordinates refused, no leak on allocation failure). Meant to run clean
// under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "building/kernels/KBoolEngine.h"
#include "building/primitive/ExceptionLog.h"
#include "building/kernels/KBoolGraphList.h"
#include "host/MCMemory.h"
#include "host/TMCString.h"
#include "runtime/MemoryService.h"
#include "tests/kernels/KernelTestSupport.h"

using namespace kernel_test;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every contour closed (three points or more), clockwise and on the thousandth grid.
void ExpectWellFormed(const TMCClassArray<FlatPolygon>& out, const char* name) {
  for (const FlatPolygon& p : out) {
    EXPECT_GE(p.points.GetElemCount(), 3u) << name << "\n" << Describe(out);
    EXPECT_LT(SignedArea(p), 0.0) << name << "\n" << Describe(out);
    for (const auto& v : p.points) {
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << name;
      EXPECT_TRUE(OnThousandthGrid(v.x) && OnThousandthGrid(v.y)) << name << " " << v.x << " " << v.y;
    }
  }
}

struct RobustCase {
  const char* name;
  std::vector<FlatPolygon> polygons;
  bool expectOk;
  double expectedArea;  // of the result (positive), checked when expectOk
};

std::vector<RobustCase> Cases() {
  const double big = 1.0e11;     // inside the range (|x| <= 2^60 steps, about 1.15e11 units)
  const double tooBig = 2.0e11;  // outside
  return {
      {"empty kept outline", {MakePolygon(std::vector<Pt>{})}, true, 0},
      {"empty hole beside a square", {Rect(0, 0, 1, 1), MakePolygon(std::vector<Pt>{}, true)}, true, 1},
      {"one point", {MakePolygon({{1, 1}})}, true, 0},
      {"two points", {MakePolygon({{0, 0}, {1, 1}})}, true, 0},
      {"two-point hole in a square", {Rect(0, 0, 1, 1), MakePolygon({{0.2, 0.2}, {0.8, 0.8}}, true)}, true, 1},
      {"three collinear points", {MakePolygon({{0, 0}, {1, 1}, {2, 2}})}, true, 0},
      {"collinear points folding back", {MakePolygon({{0, 0}, {2, 0}, {1, 0}})}, true, 0},
      {"flat rectangle", {Rect(0, 0, 1, 0)}, true, 0},
      {"sliver thinner than a thousandth", {Rect(0, 0, 1, 0.0004)}, true, 0},
      {"all corners within one thousandth", {MakePolygon({{0, 0}, {0.0004, 0}, {0.0004, 0.0004}, {0, 0.0004}})}, true, 0},
      {"duplicate corners", {MakePolygon({{0, 0}, {0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0}})}, true, 1},
      {"the same square twice", {Rect(0, 0, 1, 1), Rect(0, 0, 1, 1)}, true, 1},
      {"the same hole twice", {Rect(0, 0, 1, 1), Rect(0.25, 0.25, 0.75, 0.75, true), Rect(0.25, 0.25, 0.75, 0.75, true)}, true, 0.75},
      {"hole equal to the outline", {Rect(0, 0, 1, 1), Rect(0, 0, 1, 1, true)}, true, 0},
      {"nested kept outlines", {Rect(0, 0, 3, 3), Rect(1, 1, 2, 2)}, true, 9},
      {"kept island inside a hole", {Rect(0, 0, 3, 3), Rect(0.5, 0.5, 2.5, 2.5, true), Rect(1, 1, 2, 2)}, true, 5},
      {"spike out and back", {MakePolygon({{0, 0}, {0, 1}, {0.5, 1}, {0.5, 3}, {0.5, 1}, {1, 1}, {1, 0}})}, true, 1},
      {"self-crossing bow tie", {MakePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}, true, 2},
      {"bow tie hole", {Rect(-1, -1, 3, 3), MakePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true)}, true, 14},
      {"outline winding twice", {MakePolygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}})}, true, 1},
      {"coordinates near the limit", {Rect(-big, -big, big, big)}, true, 4 * big * big},
      {"crossing bars near the limit", {Rect(-big, -1e10, big, 1e10), Rect(-1e10, -big, 1e10, big)}, true,
       2 * (2 * big * 2e10) - 2e10 * 2e10},
      {"hole near the limit", {Rect(-big, -big, big, big), Rect(-big / 2, -big / 2, big / 2, big / 2, true)}, true,
       4 * big * big - big * big},
      {"just inside the limit", {Rect(0, 0, 1.15e11, 1)}, true, 1.15e11},
      {"just outside the limit", {Rect(0, 0, 1.16e11, 1)}, false, 0},
      {"coordinate beyond the limit", {Rect(0, 0, tooBig, 1)}, false, 0},
      {"negative coordinate beyond the limit", {Rect(-tooBig, 0, 1, 1)}, false, 0},
      {"hole beyond the limit", {Rect(0, 0, 1, 1), Rect(0, 0, 1, tooBig, true)}, false, 0},
      {"NaN corner", {MakePolygon({{0, 0}, {0, 1}, {kNaN, 1}, {1, 0}})}, false, 0},
      {"NaN in a hole", {Rect(0, 0, 1, 1), MakePolygon({{0.2, 0.2}, {0.2, kNaN}, {0.8, 0.8}}, true)}, false, 0},
      {"infinite corner", {MakePolygon({{0, 0}, {0, kInf}, {1, 1}, {1, 0}})}, false, 0},
      {"negative infinite corner", {MakePolygon({{0, 0}, {0, 1}, {-kInf, 1}, {1, 0}})}, false, 0},
  };
}

}  // namespace

TEST(BooleanPolygonRobustness, DegenerateInputsRunClean) {
  for (const RobustCase& c : Cases()) {
    BooleanPolygon boolean;
    for (const FlatPolygon& p : c.polygons) boolean.AddPolygon(p);
    TMCClassArray<FlatPolygon> out;
    FlatMesh mesh;
    const bool ok = boolean.GetPolygons(out, true, mesh);
    EXPECT_EQ(ok, c.expectOk) << c.name << "\n" << Describe(out);
    if (!c.expectOk) {
      EXPECT_EQ(out.GetElemCount(), 0u) << c.name;
      EXPECT_EQ(mesh.triangles.GetElemCount(), 0u) << c.name;
    } else {
      ExpectWellFormed(out, c.name);
      const double area = -SignedArea(out);
      EXPECT_NEAR(area, c.expectedArea, 1e-6 * (1 + c.expectedArea)) << c.name << "\n" << Describe(out);
    }
    // Whatever happened, the engine keeps nothing for the next call.
    EXPECT_TRUE(boolean.fEngine.GetGraphList()->empty()) << c.name;
    EXPECT_EQ(boolean.fEngine.CountLooseNodes(), 0) << c.name;
    EXPECT_FALSE(boolean.fEngine.IsAddingPolygon()) << c.name;
  }
}

TEST(BooleanPolygonRobustness, AFailedKeptOutlineNeverTurnsTheNextHoleIntoKeptArea) {
  // A range error in the kept group must not leave the half-built graph open, or the
  // holes would join it as kept area. The call fails as a whole, and once the bad
  // outline is gone the same wrapper subtracts the hole again.
  BooleanPolygon boolean;
  boolean.AddPolygon(Rect(0, 0, 1, 1));
  boolean.AddPolygon(MakePolygon({{2, 0}, {2, kNaN}, {3, 1}, {3, 0}}));
  boolean.AddPolygon(Rect(0.25, 0.25, 0.75, 0.75, true));
  TMCClassArray<FlatPolygon> out;
  FlatMesh mesh;
  EXPECT_FALSE(boolean.GetPolygons(out, false, mesh));
  EXPECT_EQ(out.GetElemCount(), 0u) << Describe(out);
  boolean.fGroupA.RemoveElem(1);
  EXPECT_TRUE(boolean.GetPolygons(out, false, mesh));
  ASSERT_EQ(out.GetElemCount(), 1u);
  EXPECT_NEAR(SignedArea(out), -0.75, 1e-6);
}

TEST(BooleanPolygonRobustness, OutlinesOfFewerThanThreePointsAreSkipped) {
  BooleanPolygon boolean;
  boolean.AddPolygon(MakePolygon({{5, 5}}));
  boolean.AddPolygon(MakePolygon({{5, 5}, {6, 6}}, true));
  boolean.AddPolygon(Rect(0, 0, 1, 1));
  TMCClassArray<FlatPolygon> out;
  FlatMesh mesh;
  EXPECT_TRUE(boolean.GetPolygons(out, false, mesh));
  ASSERT_EQ(out.GetElemCount(), 1u);
  EXPECT_NEAR(SignedArea(out), -1.0, 1e-6);
}

namespace {

// An engine whose operation fails at a chosen stage, as any internal error would.
class FailingEngine : public kbool::Bool_Engine {
 public:
  explicit FailingEngine(const char* stage) : fStage(stage) {}
  void SetState(const char* text) override {
    if (fStage && std::string(text) == fStage) error("injected", "test");
  }
  const char* fStage;
};

void Configure(kbool::Bool_Engine& engine) {
  engine.SetMarge(0.001);
  engine.SetGrid(10000);
  engine.SetDGrid(1000);
}

void AddSquare(kbool::Bool_Engine& engine, double x0, double y0, double x1, double y1, kbool::GroupType group) {
  ASSERT_TRUE(engine.StartPolygonAdd(group));
  engine.AddPoint(x0, y0);
  engine.AddPoint(x0, y1);
  engine.AddPoint(x1, y1);
  engine.AddPoint(x1, y0);
  ASSERT_TRUE(engine.EndPolygonAdd());
}

int CountContours(kbool::Bool_Engine& engine) {
  int contours = 0;
  while (engine.StartPolygonGet()) {
    while (engine.PolygonHasMorePoints()) {
    }
    engine.EndPolygonGet();
    ++contours;
  }
  return contours;
}

}  // namespace

TEST(BoolEngineReset, AnErrorInsideTheOperationLeavesNothingForTheNextOne) {
  static const char* const kStages[] = {"Simplify", "Intersection", "Node to Node", "Node to KBoolLink 0",
                                        "Rotate -90", "intersect", "Set group A/B Flags", "Set operation Flags",
                                        "Remove doubles", "Remove inlinks", "Performing Operation",
                                        "Linking Holes", "extract simples last"};
  for (const char* stage : kStages) {
    FailingEngine engine(stage);
    Configure(engine);
    AddSquare(engine, 0, 0, 2, 1, kbool::GROUP_A);
    AddSquare(engine, 0.5, -1, 1, 2, kbool::GROUP_B);  // crossings: every stage runs
    AddSquare(engine, 1.25, 0.25, 1.75, 0.75, kbool::GROUP_B);  // a hole: bridges
    EXPECT_THROW(engine.Do_Operation(kbool::BOOL_A_SUB_B), kbool::Bool_Engine_Error) << stage;
    EXPECT_TRUE(engine.GetGraphList()->empty()) << stage;
    EXPECT_EQ(engine.CountLooseNodes(), 0) << stage;
    EXPECT_FALSE(engine.StartPolygonGet()) << stage;
    // The next operation of the same engine sees only its own input.
    engine.fStage = nullptr;
    AddSquare(engine, 0, 0, 1, 1, kbool::GROUP_A);
    EXPECT_TRUE(engine.Do_Operation(kbool::BOOL_A_SUB_B));
    EXPECT_EQ(CountContours(engine), 1) << stage;
  }
}

TEST(BoolEngineReset, ARefusedPointDropsTheOutlineBeingAdded) {
  // Added point by point, and in one call after a first point (refused in the middle).
  const TVector2Template<float> rest[] = {{0, 1}, {static_cast<float>(kNaN), 1}, {1, 0}};
  for (bool inOneCall : {false, true}) {
    kbool::Bool_Engine engine;
    Configure(engine);
    ASSERT_TRUE(engine.StartPolygonAdd(kbool::GROUP_A));
    engine.AddPoint(0, 0);
    if (inOneCall) {
      EXPECT_THROW(engine.AddPoints(rest, 3), kbool::Bool_Engine_Error);
    } else {
      engine.AddPoint(0, 1);
      EXPECT_THROW(engine.AddPoint(kNaN, 1), kbool::Bool_Engine_Error);
    }
    EXPECT_FALSE(engine.IsAddingPolygon());
    EXPECT_TRUE(engine.GetGraphList()->empty());
    EXPECT_EQ(engine.CountLooseNodes(), 0);
    EXPECT_FALSE(engine.AddPoint(0, 0));  // no outline is being added
    EXPECT_FALSE(engine.AddPoints(rest, 1));
    AddSquare(engine, 0, 0, 1, 1, kbool::GROUP_A);
    EXPECT_TRUE(engine.Do_Operation(kbool::BOOL_A_SUB_B));
    EXPECT_EQ(CountContours(engine), 1);
  }
}

TEST(BoolEngineReset, PointsAddedInOneCallContinueTheOutline) {
  // A square minus a hole, its corners added one by one or the last three in one call.
  std::vector<std::vector<std::pair<double, double>>> results;
  for (bool inOneCall : {false, true}) {
    kbool::Bool_Engine engine;
    Configure(engine);
    AddSquare(engine, 0, 0, 4, 4, kbool::GROUP_A);
    ASSERT_TRUE(engine.StartPolygonAdd(kbool::GROUP_B));
    engine.AddPoint(1, 1);
    const TVector2Template<float> rest[] = {{1, 2.5f}, {2.5f, 2.5f}, {2.5f, 1}};
    if (inOneCall) {
      EXPECT_TRUE(engine.AddPoints(rest, 3));
    } else {
      for (const TVector2Template<float>& p : rest) engine.AddPoint(p.x, p.y);
    }
    ASSERT_TRUE(engine.EndPolygonAdd());
    EXPECT_TRUE(engine.Do_Operation(kbool::BOOL_A_SUB_B));
    results.emplace_back();
    while (engine.StartPolygonGet()) {
      while (engine.PolygonHasMorePoints())
        results.back().emplace_back(engine.GetPolygonXPoint(), engine.GetPolygonYPoint());
      engine.EndPolygonGet();
    }
  }
  EXPECT_GT(results[0].size(), 8u);  // one contour, the hole bridged
  EXPECT_EQ(results[1], results[0]);
}

TEST(BoolEngineReset, WrongOperationIsRefused) {
  kbool::Bool_Engine engine;
  Configure(engine);
  EXPECT_THROW(engine.Do_Operation(static_cast<kbool::BOOL_OP>(0)), kbool::Bool_Engine_Error);
  EXPECT_THROW(engine.Do_Operation(static_cast<kbool::BOOL_OP>(9)), kbool::Bool_Engine_Error);
  EXPECT_THROW(engine.Do_Operation(kbool::BOOL_CORRECTION), kbool::Bool_Engine_Error);
}

TEST(BoolEngineReset, ErrorRaisesAFatalErrorAndKeepsTheSettings) {
  kbool::Bool_Engine engine;
  Configure(engine);
  try {
    engine.error("anything", "header");
    FAIL();
  } catch (const kbool::Bool_Engine_Error& e) {
    EXPECT_STREQ(e.GetErrorMessage(), " Fatal Error");
    EXPECT_STREQ(e.GetHeaderMessage(), "Fatal Error");
    EXPECT_EQ(e.GetErrorDegree(), 9);
    EXPECT_EQ(e.GetFatal(), 1);
  }
  EXPECT_EQ(engine.GetInternalMarge(), 10000);
  EXPECT_DOUBLE_EQ(engine.GetAccur(), 1e-4);
  EXPECT_TRUE(engine.GetWindingRule());
}

namespace {

// Binds the headless host's counting memory service for the lifetime of the guard.
class BoundMemory {
 public:
  BoundMemory() : fService(new MemoryService()) {
    fPrevious = MCBoundMemoryService();
    MCBindMemoryService(fService);
  }
  ~BoundMemory() {
    MCBindMemoryService(fPrevious);
    fService->Release();
  }
  MemoryService& Service() { return *fService; }

 private:
  MemoryService* fService;
  IMCMemoryService* fPrevious;
};

double RunMeasured(MemoryService& memory, uint64_t failAt, bool& ok, uint32& contours) {
  double area = 0;
  {
    BooleanPolygon boolean;
    boolean.AddPolygon(Rect(0, 0, 3, 1));
    boolean.AddPolygon(Rect(0.5, -1, 1, 0.5, true));
    boolean.AddPolygon(Rect(2, 0.25, 2.5, 0.75, true));
    TMCClassArray<FlatPolygon> out;
    FlatMesh mesh;
    memory.FailAllocation(failAt);
    ok = boolean.GetPolygons(out, true, mesh);
    memory.FailAllocation(0);
    contours = out.GetElemCount();
    area = -SignedArea(out);
    // The same wrapper works again after the failure.
    TMCClassArray<FlatPolygon> again;
    FlatMesh meshAgain;
    EXPECT_TRUE(boolean.GetPolygons(again, true, meshAgain)) << failAt;
    EXPECT_NEAR(-SignedArea(again), 3.0 - 0.25 - 0.25, 1e-6) << failAt;
  }
  return area;
}

}  // namespace

TEST(BooleanPolygonRobustness, EveryAllocationFailureIsReportedAndLeaksNothing) {
  // Warm up the exception sink outside the measured service (it keeps a static log).
  HandleException(nullptr, TMCString15("warm-up"));
  BoundMemory memory;
  int failures = 0;
  bool succeeded = false;
  for (uint64_t failAt = 1; failAt < 20000 && !succeeded; ++failAt) {
    bool ok = false;
    uint32 contours = 0;
    const int64_t liveBefore = memory.Service().GetLiveAllocationCount();
    const double area = RunMeasured(memory.Service(), failAt, ok, contours);
    EXPECT_EQ(memory.Service().GetLiveAllocationCount(), liveBefore) << "leak when allocation " << failAt << " failed";
    if (ok) {
      succeeded = true;
      EXPECT_EQ(contours, 1u);
      EXPECT_NEAR(area, 2.5, 1e-6);
    } else {
      ++failures;
    }
  }
  EXPECT_TRUE(succeeded);
  EXPECT_GT(failures, 10);  // every allocation of a call was made to fail once
}

TEST(BoolEngineAllocation, EveryRefusedAllocationRaisesOutOfMemory) {
  // The engine itself, without the wrapper that turns every error into false: a refused
  // allocation anywhere in an operation (its pool, a node's links, a sort, the corner
  // index, a long crossing list) reaches the caller as the host's 0x80010002, never as an
  // engine error or another exception.
  BoundMemory memory;
  bool succeeded = false;
  int refusals = 0;
  for (uint64_t failAt = 1; failAt < 20000 && !succeeded; ++failAt) {
    kbool::Bool_Engine engine;
    Configure(engine);
    AddSquare(engine, 0, 0, 3, 1, kbool::GROUP_A);
    AddSquare(engine, 0.5, -1, 1, 0.5, kbool::GROUP_B);
    AddSquare(engine, 2, 0.25, 2.5, 0.75, kbool::GROUP_B);
    // A row of notches on one line: the crossing list of the top grows long.
    for (int i = 0; i < 24; ++i) AddSquare(engine, 0.05 + 0.12 * i, 0.9, 0.1 + 0.12 * i, 1.2, kbool::GROUP_B);
    memory.Service().FailAllocation(failAt);
    try {
      succeeded = engine.Do_Operation(kbool::BOOL_A_SUB_B) && CountContours(engine) == 1;
    } catch (const TMCException& e) {
      EXPECT_EQ(e.GetCode(), MC_E_OUTOFMEMORY) << "allocation " << failAt;
      ++refusals;
    } catch (const kbool::Bool_Engine_Error&) {
      ADD_FAILURE() << "engine error when allocation " << failAt << " was refused";
    } catch (...) {
      ADD_FAILURE() << "foreign exception when allocation " << failAt << " was refused";
    }
    memory.Service().FailAllocation(0);
  }
  EXPECT_TRUE(succeeded);
  EXPECT_GT(refusals, 10);
}
