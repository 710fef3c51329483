/*
 * Checks how a tool id is read out of a drop candidate and how candidates are made by kind.
 * RegisterKind stores a maker function under a number, MakeDropCandidate calls it and asks the new
 * object for the candidate interface, and ReadToolId gets the id through the candidate's GetData.
 */
#include "runtime/DragAndDropService.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/sdk/TBasicPart.h"

namespace {

class ToolCandidate final : public TBasicDropCandidate {
 public:
  explicit ToolCandidate(int32 tool) : fTool(tool) {}
  // Copies the id whatever is asked for, so the caller's buffer must have room for four bytes.
  MCResult GetData(uint32, uint32, void* data) override {
    std::memcpy(data, &fTool, sizeof fTool);
    return MC_S_OK;
  }

 private:
  int32 fTool;
};

constexpr uint32 kCandidateKind = 0x424d4443;  // "BMDC"

TEST(DragAndDropServiceTest, TheToolIdIsReadFromExactlyFourBytes) {
  HostCallLog log;
  TMCCountedPtr<ToolCandidate> candidate;
  candidate.Adopt(new ToolCandidate(3030));
  EXPECT_EQ(DragAndDropService::ReadToolId(candidate, log), 3030);
  // A candidate that carries nothing gives no tool.
  TMCCountedPtr<TBasicDropCandidate> empty;
  empty.Adopt(new TBasicDropCandidate());
  // Zero stands for no tool, both for a candidate without data and for a null one. The log check
  // below shows that neither was handled by way of an exception.
  EXPECT_EQ(DragAndDropService::ReadToolId(empty, log), 0);
  EXPECT_EQ(DragAndDropService::ReadToolId(nullptr, log), 0);
  EXPECT_EQ(log.GetExceptionCount(), 0);
}

TEST(DragAndDropServiceTest, KindsAreMadeByTheBundleThatRegisteredThem) {
  HostCallLog log;
  TMCCountedPtr<DragAndDropService> service;
  service.Adopt(new DragAndDropService(log));
  TMCCountedPtr<IMFDropCandidate> candidate;
  // Nothing is registered yet, so the same call that succeeds further down must fail here and
  // leave the pointer null.
  EXPECT_EQ(service->MakeDropCandidate(&candidate, kCandidateKind), MC_E_CANNOTCREATE);
  EXPECT_EQ(candidate.get(), nullptr);
  service->RegisterKind(kCandidateKind, [](IMCUnknown** made) {
    TMCCountedPtr<ToolCandidate> tool;
    tool.Adopt(new ToolCandidate(3007));
    // The local pointer gives up its reference when the maker returns, so the slot needs one of
    // its own. The cast by way of TBasicUnknown settles which base the IMCUnknown pointer comes
    // from.
    FillCountedSlot(reinterpret_cast<void**>(made), static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(tool.get())));
    return MC_S_OK;
  });
  ASSERT_EQ(service->MakeDropCandidate(&candidate, kCandidateKind), MC_S_OK);
  EXPECT_EQ(DragAndDropService::ReadToolId(candidate, log), 3007);
  // A kind made as a candidate is no drop area.
  TMCCountedPtr<IMFDropArea> area;
  // The kind is registered and its maker succeeds, but the object it makes offers no drop area
  // interface.
  EXPECT_EQ(service->MakeDropArea(&area, kCandidateKind, nullptr), MC_E_CANNOTCREATE);
}

}  // namespace
