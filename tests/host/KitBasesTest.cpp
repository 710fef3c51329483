// The defaults the kit bases give the plug-ins' components.

#include <gtest/gtest.h>

#include "host/TMCString.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/TBasicAction.h"
#include "host/sdk/TBasicPart.h"
#include "host/sdk/TCountedRenderable.h"

namespace {

// T needs a default constructor. A new component already carries one reference, so the pointer has
// to take that one over; adding another would keep the object alive past the test.
template <class T>
TMCCountedPtr<T> Make() {
  TMCCountedPtr<T> made;
  made.Adopt(new T());
  return made;
}

TEST(KitBases, ActionsAnswerTheirDefaults) {
  TMCCountedPtr<TBasicAction> action = Make<TBasicAction>();
  EXPECT_EQ(action->Do(), MC_S_OK);
  EXPECT_EQ(action->Undo(), MC_E_NOTIMPL);
  // The two defaults are independent: CanUndo answers 1 while Undo itself answers MC_E_NOTIMPL.
  EXPECT_EQ(action->CanUndo(), 1);
  TMCString31 name;
  EXPECT_EQ(action->GetName(name), MC_E_NOTIMPL);
  TMCCountedPtr<TBasicMouseAction> tool = Make<TBasicMouseAction>();
  EXPECT_EQ(tool->GetName(name), MC_S_OK);
  EXPECT_STREQ(name.StrGet(), "No Name");
  TMCPoint a, b, c;
  EXPECT_EQ(tool->Track(nullptr, kTrackMove, a, b, c, 1, nullptr), MC_S_OK);
  // A drag tool is also a command to the host.
  TMCCountedPtr<IShAction> asAction;
  EXPECT_EQ(static_cast<TBasicUnknown*>(tool.get())->QueryInterface(IID_IShAction, asAction.AsSlot()), MC_S_OK);
  TMCCountedPtr<IShMouseAction> notATool;
  // The relation runs one way only: a plain action does not answer to the mouse action interface.
  EXPECT_EQ(static_cast<TBasicUnknown*>(action.get())->QueryInterface(IID_IShMouseAction, notATool.AsSlot()),
            MC_E_NOINTERFACE);
}

TEST(KitBases, PartsLetPressesThroughAndMakeNoDropArea) {
  TMCCountedPtr<TBasicPart> part = Make<TBasicPart>();
  // Only the consumed bit is checked, so other bits of the answer are left open.
  EXPECT_EQ(part->SelfMouseDown({1, 1}, TMCPlatformEvent()) & kMouseDownConsumed, 0u);
  EXPECT_EQ(part->SelfKeyDown(TMCPlatformEvent()), 0);
  EXPECT_EQ(part->GetCursorID(), 0u);
  TMCCountedPtr<IMFDropArea> area;
  EXPECT_EQ(part->GetDropArea({0, 0}, nullptr, 0, &area), MC_E_NOTIMPL);
  // A failed request must leave the slot null, because the counted pointer would release whatever
  // was put there.
  EXPECT_EQ(area.get(), nullptr);
  TMCCountedPtr<TBasicDropArea> drop = Make<TBasicDropArea>();
  uint32 flags = 0;
  EXPECT_EQ(drop->AcceptsDrop(nullptr), 1);
  EXPECT_EQ(drop->ReceiveDrop(nullptr, flags, kDragDropTypeMove, {0, 0}), 0);
}

TEST(KitBases, RenderablesKeepTheirFlagsAndHaveNoMeshes) {
  TMCCountedPtr<TCountedRenderable> renderable;
  renderable.Adopt(new TCountedRenderable(I3DShRenderable::kSegments));
  EXPECT_EQ(renderable->GetGeometryType(), I3DShRenderable::kSegments);
  EXPECT_EQ(renderable->GetSegmentMesh(), nullptr);
  // One flag lies below bit 32 and one above, so storing the flags in 32 bits would lose 1 << 40
  // and fail here.
  renderable->SetRenderableFlags(0x40000000ull | (1ull << 40));
  EXPECT_EQ(renderable->GetRenderableFlags(), 0x40000000ull | (1ull << 40));
  TBBox3D box;
  // The box starts out non-empty, so the check passes only if GetBoundingBox actively empties it.
  box.AddPoint({1, 1, 1});
  renderable->GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
  FacetMesh* mesh = nullptr;
  EXPECT_EQ(renderable->GetFMesh(0, &mesh), MC_E_NOTIMPL);
  EXPECT_EQ(mesh, nullptr);
}

}  // namespace
