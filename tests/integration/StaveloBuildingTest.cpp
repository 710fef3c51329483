/*
 * Checks the Stavelo bundle in two ways: inside the test process, through the interfaces of the
 * components it creates, and from outside, by running plughost on scene documents and reading the
 * files it writes. The in-process tests load the bundle, create a component by class id and reach
 * its other interfaces with QueryInterface. They keep the component pointers in an inner block,
 * because the checks on unloading, the log and live allocations come after those references are
 * gone. The plughost tests share no state but the fixture's data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/FacetMesh.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/IExDataExchanger.h"
#include "host/interfaces/IExStreamIO.h"
#include "host/interfaces/InterfaceIds.h"
#include "integration/BundleFixture.h"

namespace {

// Scene documents write these same four words after Clas as signed decimals: 0xc18ae9ff is
// -1047860737 and 0x40fa2dd2 is 1090137554. A change here has to be made in the scene texts below
// as well.
constexpr MCGUID kBuildingPrim{0xc18ae9ff, 0x40fa2dd2, 0xb4793abd, 0xb3c9dc49};
constexpr MCGUID kHousePrim{0x623c4977, 0x4b75b69a, 0xa4602291, 0x07894aa4};
constexpr MCGUID kBuildingClip{0xe3ede890, 0x429e04d6, 0x27d26f81, 0x576efd2b};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parameter is the class id to create, so one test body runs once for each id in the
// instantiation.
class StaveloBuildingTest : public BundleFixture, public ::testing::WithParamInterface<MCGUID> {};

TEST_P(StaveloBuildingTest, BothBuildingClassIdsMakeABuildingThatAnswersTheHostInterfaces) {
  std::unique_ptr<Bundle> bundle = Load("Stavelo");
  {
    // The counted pointers live in this block so that they are all released before the last check,
    // which expects the bundle to be free to unload.
    TMCCountedPtr<IExDataExchanger> exchanger;
    ASSERT_EQ(bundle->CreateComponent(GetParam(), IID_IExDataExchanger, exchanger.AsSlot()), MC_S_OK);
    ASSERT_TRUE(exchanger);
    EXPECT_EQ(exchanger->GetParamsBufferSize(), 376);
    EXPECT_EQ(exchanger->GetResID(), 187);
    const float* buffer = static_cast<const float*>(exchanger->GetExtensionDataBuffer());
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer[0], 3.0f);  // default level height
    // Both ids must be answered whichever of them created the object.
    for (const MCGUID& own : {kBuildingPrim, kHousePrim}) {
      TMCCountedPtr<IMCUnknown> self;
      EXPECT_EQ(exchanger->QueryInterface(own, self.AsSlot()), MC_S_OK);
    }
    TMCCountedPtr<IExStreamIO> stream;
    EXPECT_EQ(exchanger->QueryInterface(IID_IExStreamIO, stream.AsSlot()), MC_S_OK);

    TMCCountedPtr<I3DExGeometricPrimitive> primitive;
    ASSERT_EQ(exchanger->QueryInterface(IID_I3DExGeometricPrimitive, primitive.AsSlot()), MC_S_OK);
    int16 lods = 0;
    EXPECT_EQ(primitive->GetNbrLOD(lods), MC_S_OK);
    EXPECT_EQ(lods, 1);
    ASSERT_EQ(primitive->GetUVSpaceCount(), 8u);
    const ResourceFile& resources = bundle->GetResources();
    // UV spaces count from 0 but the strings of list 158 count from 1, so space 0 is named by
    // string 1 and space 7 by string 8.
    for (uint32 i = 0; i < 8; ++i) {
      UVSpaceInfo info;
      ASSERT_EQ(primitive->GetUVSpace(i, &info), MC_S_OK);
      EXPECT_EQ(info.fId, static_cast<int32>(i));
      EXPECT_EQ(std::string(info.fName.StrGet()), *resources.FindString(158, static_cast<int32>(i) + 1));
    }
    // A building at its defaults has no facets, yet it still answers a box of -1 to 1 on each axis
    // and a mesh object that is empty rather than null.
    TBBox3D box;
    EXPECT_EQ(primitive->GetBoundingBox(box), MC_S_OK);
    EXPECT_EQ(box.fMin, TVector3(-1, -1, -1));
    EXPECT_EQ(box.fMax, TVector3(1, 1, 1));
    TMCCountedPtr<FacetMesh> mesh;
    EXPECT_EQ(primitive->GetFacetMesh(0, &mesh), MC_S_OK);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetFacetCount(), 0u);
    EXPECT_FALSE(primitive->CanBeSplit());
    EXPECT_TRUE(primitive->AutoSwitchToModeler());
    EXPECT_FALSE(bundle->CanUnloadNow());
  }
  EXPECT_TRUE(bundle->CanUnloadNow());
}

INSTANTIATE_TEST_SUITE_P(ClassIds, StaveloBuildingTest, ::testing::Values(kBuildingPrim, kHousePrim));

TEST_F(BundleFixture, ClipboardAndUnknownIdsMakeNothing) {
  std::unique_ptr<Bundle> bundle = Load("Stavelo");
  // Flipping the lowest bit turns the last word from 0xb3c9dc49 into 0xb3c9dc48, so an id that
  // agrees in its first three words must still be refused.
  MCGUID almost = kBuildingPrim;
  almost.w4 ^= 1;
  for (const MCGUID& id : {kBuildingClip, almost}) {
    void* slot = nullptr;
    EXPECT_EQ(bundle->CreateComponent(id, IID_IMCUnknown, &slot), MC_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(slot, nullptr);
  }
}

TEST_F(BundleFixture, RenderOnlyProcessRefusesTheBuildingWithItsMessage) {
  // Set before the bundle is loaded, so that it is a render-only process from the bundle's first
  // call on.
  fEnvironment->Shell3D().SetRenderingNode(true);
  std::unique_ptr<Bundle> bundle = Load("Stavelo");
  void* slot = nullptr;
  EXPECT_EQ(bundle->CreateComponent(kBuildingPrim, IID_IMCUnknown, &slot), MC_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(bundle->CreateComponent(kHousePrim, IID_IMCUnknown, &slot), MC_E_CLASSNOTAVAILABLE);
  const std::vector<std::string>& shown = fEnvironment->Parts().GetMessagesShown();
  // Each of the two refused creations shows one message. The context depth of 0 below means that
  // looking up the text left no resource context pushed.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], *bundle->GetResources().FindString(159, 6));
  EXPECT_EQ(bundle->GetResourceService().GetContextDepth(), 0);
}

TEST_F(BundleFixture, BuildingExceptionIsLoggedInTheUserFolderAndAnsweredWithAResult) {
  {
    std::unique_ptr<Bundle> bundle = Load("Stavelo");
    TMCCountedPtr<I3DExGeometricPrimitive> primitive;
    ASSERT_EQ(bundle->CreateComponent(kBuildingPrim, IID_I3DExGeometricPrimitive, primitive.AsSlot()), MC_S_OK);
    TMCCountedPtr<FacetMesh> mesh;
    // Armed only after the primitive exists, so the failure strikes inside GetFacetMesh and not
    // during creation. The exception must not cross the interface: the caller sees MC_S_FALSE and
    // the details go to the log.
    fEnvironment->Memory().FailAllocation(1);
    EXPECT_EQ(primitive->GetFacetMesh(0, &mesh), MC_S_FALSE);
  }
  const std::string log = ReadFile(fDataFolder / "user1" / "merovane" / "StaveloExceptions.txt");
  // rfind with position 0 can match only at the start, so the log must open with the name of the
  // failing method.
  EXPECT_EQ(log.rfind("BuildingPrim::GetFacetMesh\r\n", 0), 0u) << log;
  EXPECT_NE(log.find(" at line "), std::string::npos) << log;
}

TEST_F(BundleFixture, BuildingLeavesNoAllocationBehind) {
  std::unique_ptr<Bundle> bundle = Load("Stavelo");
  // Counted after loading, so the bundle's own allocations are in the baseline and only the
  // building and its clone are measured.
  const int64_t before = fEnvironment->Memory().GetLiveAllocationCount();
  {
    TMCCountedPtr<IExDataExchanger> exchanger;
    ASSERT_EQ(bundle->CreateComponent(kBuildingPrim, IID_IExDataExchanger, exchanger.AsSlot()), MC_S_OK);
    TMCCountedPtr<IExDataExchanger> copy;
    ASSERT_EQ(exchanger->Clone(&copy, nullptr), MC_S_OK);
  }
  EXPECT_EQ(fEnvironment->Memory().GetLiveAllocationCount(), before);
}

// plughost, as a user runs it on the example document.
class PlughostSceneTest : public BundleFixture {
 protected:
  // Answers the raw status of std::system, not an exit code, so callers only compare it with 0.
  int Run(const std::string& arguments) {
    const std::string command = std::string(PLUGHOST_BUNDLE_DIR) + "/plughost --data-folder '" +
                                (fDataFolder / "host").string() + "' " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
  }
  std::string Example() const { return std::string(PLUGHOST_SOURCE_DIR) + "/examples/house.scene"; }
};

TEST_F(PlughostSceneTest, ExampleDocumentRoundTripsByteForByte) {
  const std::filesystem::path first = fDataFolder / "first.scene";
  const std::filesystem::path second = fDataFolder / "second.scene";
  ASSERT_EQ(Run("save '" + Example() + "' -o '" + first.string() + "'"), 0);
  // Saving the saved file again shows that the written form is stable, apart from its being equal
  // to the example.
  ASSERT_EQ(Run("save '" + first.string() + "' -o '" + second.string() + "'"), 0);
  const std::string written = ReadFile(first);
  EXPECT_EQ(ReadFile(second), written);
  EXPECT_EQ(written, ReadFile(Example()));
  EXPECT_NE(written.find("ShDo \"Slate Roof\""), std::string::npos);
  EXPECT_NE(written.find("UVLe 2.5"), std::string::npos);
}

TEST_F(PlughostSceneTest, UnknownEntriesInsideAPrimitiveAreSkippedAndBlocksTheHostDoesNotReadAreKept) {
  const std::filesystem::path scene = fDataFolder / "odd.scene";
  // The first Prim has the building's class id and holds entries the building does not know (Colr,
  // and Wind with a Leve nested in it). The Cams block and the Prim of class 1 2 3 4 are ones the
  // host does not read, and they must come back word for word.
  std::ofstream(scene) << "Cams {\n  Lens 35\n}\nPrim {\n  Clas 4 -1047860737 1090137554 -1267123523 -1278616503\n"
                          "  Name \"B\"\n  Colr 1 2 3\n  Data {\n    Buil {\n      Vers 1.3\n      Wind {\n"
                          "        Leve {\n        }\n      }\n      Leve {\n        LevH 4\n      }\n    }\n"
                          "    Note \"x\"\n  }\n}\nPrim {\n  Clas 4 1 2 3 4\n  Data {\n    Zzzz 1\n  }\n}\n";
  const std::filesystem::path written = fDataFolder / "written.scene";
  ASSERT_EQ(Run("save '" + scene.string() + "' -o '" + written.string() + "'"), 0);
  const std::string text = ReadFile(written);
  EXPECT_EQ(text.find("Cams {\n  Lens 35\n}\n"), 0u);
  EXPECT_NE(text.find("  Clas 4 1 2 3 4\n  Data {\n    Zzzz 1\n  }\n}\n"), std::string::npos);
  EXPECT_EQ(text.find("Colr"), std::string::npos);
  EXPECT_EQ(text.find("Wind"), std::string::npos);
  EXPECT_NE(text.find("LevH 4"), std::string::npos);
  // The second search starts one character after the first match. Finding nothing proves that the
  // Leve inside the skipped Wind was not taken for a second level of the building.
  EXPECT_EQ(text.find("Leve {", text.find("Leve {") + 1), std::string::npos);
}

TEST_F(PlughostSceneTest, MeshOfTheExampleIsWrittenAsObjAndABrokenDocumentFails) {
  const std::filesystem::path obj = fDataFolder / "house.obj";
  ASSERT_EQ(Run("mesh '" + Example() + "' -o '" + obj.string() + "'"), 0);
  EXPECT_NE(ReadFile(obj).find("mtllib house.mtl\n"), std::string::npos);
  // An example with walls: its faces are written, grouped by shading domain.
  const std::filesystem::path walls = fDataFolder / "walls.obj";
  ASSERT_EQ(Run("mesh '" + std::string(PLUGHOST_SOURCE_DIR) + "/examples/walls.scene' -o '" + walls.string() + "'"), 0);
  const std::string written = ReadFile(walls);
  // The newline and the space pin the keyword to a whole word at the start of a line, so a vt or
  // vn line does not pass for a vertex.
  EXPECT_NE(written.find("\nv "), std::string::npos);
  EXPECT_NE(written.find("\ng "), std::string::npos);
  EXPECT_NE(written.find("\nf "), std::string::npos);
  const std::filesystem::path broken = fDataFolder / "broken.scene";
  // The text stops with three blocks still open: Prim, Data and Buil.
  std::ofstream(broken) << "Prim {\n  Clas 4 -1047860737 1090137554 -1267123523 -1278616503\n  Data {\n    Buil {\n";
  EXPECT_NE(Run("mesh '" + broken.string() + "' -o '" + obj.string() + "'"), 0);
}

}  // namespace
