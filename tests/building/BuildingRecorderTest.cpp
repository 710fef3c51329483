/*
 * Checks the undo recorder, which keeps a written snapshot of a building and exchanges it with the
 * live state. Saving writes the building to a memory stream. Swapping writes the live state, reads
 * the old snapshot back and keeps the new text, so repeated swaps alternate between undo and redo.
 * Failures are forced at both ends: a host file service whose streams fill up makes writing fail,
 * and a snapshot cut in half makes reading fail. In either case the live building must stay as it
 * was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "building/HouseFixture.h"
#include "building/actions/MBuildingRecorder.h"
#include "host/sdk/HostServices.h"
#include "runtime/TokenStream.h"

namespace {

// Memory that refuses every byte past `limit`, as a full store would.
class LimitedIOStream final : public TMCiostream {
 public:
  explicit LimitedIOStream(uint64 limit) : fLimit(limit) {}
  MCResult WriteBytes(const void* bytes, uint32 count) override {
    // The limit is checked before anything is stored, so a write that would cross it is refused
    // whole and leaves no partial bytes. A write that ends exactly on the limit still passes.
    if (fMemory.Tell() + count > fLimit) return SetError(MC_E_STREAMWRITE, "the store is full");
    return fMemory.WriteBytes(bytes, count);
  }
  uint32 ReadBytes(void* bytes, uint32 count) override { return fMemory.ReadBytes(bytes, count); }
  int32 Peek() override { return fMemory.Peek(); }
  int32 Get() override { return fMemory.Get(); }
  int32 PreviousByte() override { return fMemory.PreviousByte(); }
  MCResult Seek(uint64 offset) override { return fMemory.Seek(offset); }
  uint64 Tell() override { return fMemory.Tell(); }
  uint64 GetLength() override { return fMemory.GetLength(); }
  uint32 GetLineNumber() override { return fMemory.GetLineNumber(); }
  MCResult Flush() override { return MC_S_OK; }

 private:
  MemoryIOStream fMemory;
  uint64 fLimit;
};

class LimitedTokenStream final : public TokenStream {
 public:
  explicit LimitedTokenStream(uint64 limit) : TokenStream(std::make_unique<LimitedIOStream>(limit)) {}
};

// The host's file service with memory streams of a limited size.
class LimitedFiles final : public THostObject<IShFileUtilities> {
 public:
  explicit LimitedFiles(uint64 limit) : THostObject(IID_IShFileUtilities), fLimit(limit) {}
  MCResult CreateFileObject(IMCFile**) override { return MC_E_NOTIMPL; }
  MCResult GetStandardFolder(TMCString&) override { return MC_E_NOTIMPL; }
  MCResult AskForFileToOpen(const TMCString&, uint32, TMCString&) override { return MC_S_FALSE; }
  MCResult NewTokenStreamOnMemory(IShTokenStream** stream) override {
    TMCCountedPtr<IShTokenStream> made;
    // Adopt takes over the reference the new object starts with. The caller gets a counted pointer
    // through the slot, so the stream outlives this local pointer.
    made.Adopt(new LimitedTokenStream(fLimit));
    FillCountedSlot(reinterpret_cast<void**>(stream), made.get());
    return MC_S_OK;
  }

 private:
  uint64 fLimit;
};

class BuildingRecorderTest : public HouseFixture {
 protected:
  // Runs `body` while the host's memory streams hold at most `limit` bytes.
  template <typename F>
  void WithStreamLimit(uint64 limit, F&& body) {
    // Holds the real service while the global points to the limited one; without this reference
    // nothing here could put it back. The restore runs after body returns, and a return inside the
    // lambda leaves only the lambda.
    TMCCountedPtr<IShFileUtilities> real = gFileUtilities;
    TMCCountedPtr<IShFileUtilities> limited;
    limited.Adopt(new LimitedFiles(limit));
    gFileUtilities = limited;
    body();
    gFileUtilities = real;
  }
  // Cuts the stored snapshot after its first half, so that its record no longer closes.
  void TruncateSnapshot(BuildingRecorder& recorder) {
    TMCiostream* io = recorder.GetSnapshot()->GetIOStream();
    // Writing a line end at the middle drops the second half, and with it the closing brace of the
    // record.
    ASSERT_EQ(io->Seek(io->GetLength() / 2), MC_S_OK);
    ASSERT_EQ(io->WriteBytes("\n", 1), MC_S_OK);
  }
};

TEST_F(BuildingRecorderTest, UndoRedoUndoRestoreTheStatesAsWritten) {
  const std::string before = WriteRecord();
  BuildingRecorder recorder;
  ASSERT_EQ(recorder.SaveBuilding(fBuilding), MC_S_OK);
  // The changes touch several parts of the record at once, namely elements, domains, an image path
  // and the level stack, so a swap that missed one would show up in the text comparison.
  fWall->SetSelection(true);
  fBuilding->DeleteSelection(kAllLevels);
  fBuilding->AddShadingDomain(TMCString31("Slate"));
  fBuilding->GetData().fFrontBackImagePath = TMCString255("/nowhere/front.png");
  ASSERT_TRUE(fBuilding->InsertNewLevel(1, 1, -1));
  const std::string after = WriteRecord();
  ASSERT_NE(after, before);
  ASSERT_EQ(recorder.SwapBuilding(fBuilding), MC_S_OK);
  EXPECT_EQ(WriteRecord(), before);
  EXPECT_EQ(fBuilding->GetLevelCount(), 2u);
  EXPECT_EQ(fBuilding->GetUVSpaceCount(), kDefaultShadingDomainCount);
  EXPECT_TRUE(fBuilding->GetData().fFrontBackImagePath.IsEmpty());
  // The first swap left the changed state in the snapshot, so this one works as a redo.
  ASSERT_EQ(recorder.SwapBuilding(fBuilding), MC_S_OK);
  EXPECT_EQ(WriteRecord(), after);
  ASSERT_EQ(recorder.SwapBuilding(fBuilding), MC_S_OK);
  EXPECT_EQ(WriteRecord(), before);
}

TEST_F(BuildingRecorderTest, WithoutASnapshotASwapChangesNothing) {
  const std::string before = WriteRecord();
  BuildingRecorder recorder;
  EXPECT_FALSE(recorder.HasSnapshot());
  EXPECT_EQ(recorder.SwapBuilding(fBuilding), MC_E_NOTIMPL);
  EXPECT_EQ(WriteRecord(), before);
  // The text alone could match after a rebuild; the same level pointer shows that the building was
  // not read again.
  EXPECT_EQ(fBuilding->GetLevel(0), Ground());
}

// A command whose snapshot could not be taken must not be kept for undo: the recorder
// holds no snapshot, not even the one of an earlier save.
TEST_F(BuildingRecorderTest, ASnapshotThatCouldNotBeWrittenIsNotKept) {
  BuildingRecorder recorder;
  ASSERT_EQ(recorder.SaveBuilding(fBuilding), MC_S_OK);
  // 200 bytes are too few for the house's record, so this save fails part-way. The snapshot of the
  // successful save above must go too, or a later undo would return to a state older than the
  // command.
  WithStreamLimit(200, [&] { EXPECT_EQ(recorder.SaveBuilding(fBuilding), MC_E_STREAMWRITE); });
  EXPECT_FALSE(recorder.HasSnapshot());
  const std::string before = WriteRecord();
  EXPECT_EQ(recorder.SwapBuilding(fBuilding), MC_E_NOTIMPL);
  EXPECT_EQ(WriteRecord(), before);
}

// The live state cannot be written: the swap stops before touching the building.
TEST_F(BuildingRecorderTest, ASwapWhoseLiveStateCannotBeWrittenKeepsBothStates) {
  BuildingRecorder recorder;
  ASSERT_EQ(recorder.SaveBuilding(fBuilding), MC_S_OK);
  // Compared by address after the failed swap, to show that the stored stream was neither replaced
  // nor dropped.
  IShTokenStream* stored = recorder.GetSnapshot();
  fWall->SetSelection(true);
  fBuilding->DeleteSelection(kAllLevels);
  const std::string live = WriteRecord();
  WithStreamLimit(200, [&] { EXPECT_EQ(recorder.SwapBuilding(fBuilding), MC_E_STREAMWRITE); });
  EXPECT_EQ(WriteRecord(), live);
  EXPECT_EQ(recorder.GetSnapshot(), stored);
}

TEST_F(BuildingRecorderTest, AFailedReadKeepsTheSnapshotAndTheLiveState) {
  BuildingRecorder recorder;
  ASSERT_EQ(recorder.SaveBuilding(fBuilding), MC_S_OK);
  fWall->SetSelection(true);
  fBuilding->DeleteSelection(kAllLevels);
  const std::string live = WriteRecord();
  TruncateSnapshot(recorder);
  IShTokenStream* stored = recorder.GetSnapshot();
  // The live state can be written here, so the failure comes later than in the test before, when
  // the snapshot is read. Neither side may have been exchanged by then.
  EXPECT_EQ(recorder.SwapBuilding(fBuilding), MC_E_STREAMREAD);
  EXPECT_EQ(WriteRecord(), live);
  EXPECT_EQ(recorder.GetSnapshot(), stored);
  // Still the same broken snapshot, still refused: the live state is never lost.
  EXPECT_EQ(recorder.SwapBuilding(fBuilding), MC_E_STREAMREAD);
  EXPECT_EQ(WriteRecord(), live);
}

TEST_F(BuildingRecorderTest, AFailedReadIsLogged) {
  // The action runs in a process of its own, where a failed expectation would not reach this
  // test's result. The results are therefore not checked inside the lambda, and the log text alone
  // decides.
  ExpectLogged(
      [this] {
        BuildingRecorder recorder;
        recorder.SaveBuilding(fBuilding);
        TruncateSnapshot(recorder);
        recorder.SwapBuilding(fBuilding);
      },
      "BuildingRecorder::SwapBuilding");
}

}  // namespace
