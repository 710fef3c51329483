// Every example read, meshed and saved while the host refuses its n-th allocation: for
// every n up to 3,000, then every 20th (ALLOCATION_SWEEP_STRIDE overrides the stride, and
// scripts/allocation-sweep.sh refuses every n), until a run asks for fewer allocations
// than n. Each run answers through its results, never an escaped exception, and leaves
// no allocation behind.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "building/PlanFixture.h"
#include "host/interfaces/IShTokenStream.h"

namespace {

constexpr uint64 kEveryUpTo = 3000;
constexpr uint64 kStride = 20;

uint64 Stride() {
  const char* stride = std::getenv("ALLOCATION_SWEEP_STRIDE");
  return stride && std::atoll(stride) > 0 ? static_cast<uint64>(std::atoll(stride)) : kStride;
}

class AllocationSweep : public PlanFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    std::ifstream in(std::string(PLUGHOST_SOURCE_DIR) + "/examples/" + GetParam(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    fText = text.str();
  }

  // Makes a building as the host's factory would (a refused or throwing construction
  // makes none), reads the example's data block into it, meshes it and saves it.
  void ReadMeshAndSave() {
    BuildingPrim* building = nullptr;
    try {
      building = new BuildingPrim();
    } catch (TMCException&) {
      return;
    }
    if (!building) return;
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(fText);
    while (stream->NextToken() == MC_S_OK && stream->GetTokenKind() != EShTokenKind::kEndOfStream &&
           stream->TokenKeyword() != MakeFourCC("Data")) {
    }
    if (building->Read(stream) == MC_S_OK) {
      TMCCountedPtr<FacetMesh> mesh;
      building->GetFacetMesh(0, &mesh);
      TMCCountedPtr<MemoryTokenStream> written = MemoryTokenStream::Create();
      building->Write(written);
    }
    building->Release();
  }

  std::string fText;
};

TEST_P(AllocationSweep, EveryRefusedAllocationIsAnsweredWithoutLeaks) {
  MemoryService& memory = fEnvironment->Memory();
  // One run first: the log file and other once-only allocations are made by then.
  ReadMeshAndSave();
  const int64_t live = LiveAllocations();
  const uint64 stride = Stride();
  uint64 n = 1;
  for (;;) {
    const uint64 before = memory.GetAllocationCount();
    memory.FailAllocation(n);
    EXPECT_NO_THROW(ReadMeshAndSave()) << "allocation " << n;
    memory.FailAllocation(0);
    ASSERT_EQ(LiveAllocations(), live) << "allocation " << n << " refused";
    if (memory.GetAllocationCount() - before < n) break;
    n += n < kEveryUpTo ? 1 : stride;
  }
  RecordProperty("allocations", static_cast<int>(n));
}

INSTANTIATE_TEST_SUITE_P(Examples, AllocationSweep,
                         ::testing::Values("house.scene", "walls.scene", "castle.scene", "rooms.scene",
                                           "openings.scene", "roofs.scene", "attic.scene", "stairway.scene"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
