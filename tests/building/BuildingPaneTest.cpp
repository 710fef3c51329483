// The modeler's panes: the hover highlight and the cursor of each tool, the renderables by
// camera and display mode, the level grid of a hovered level, the dimension labels, the
// picking filters and what the pane answers about its level, scene and camera.

#include "building/ModelerPaneFixture.h"
#include "building/modeler/MBuildingRenderable.h"
#include "building/modeler/MPicking.h"
#include "host/interfaces/I3DShScene.h"

namespace {

// A square room with corners at (0, 0) and (6, 6), seen through the modeler's panes. The room and
// wall pointers are borrowed from the building. Each test opens the modeler itself, so it can
// change preferences or add levels first.
class BuildingPaneTest : public ModelerPaneFixture {
 protected:
  void SetUp() override {
    ModelerPaneFixture::SetUp();
    fRoom = SquareRoom();
    fWall = fRoom->GetPathWall(0);
  }
  // The wall along x from (0, 0) to (6, 0) lies under this point, away from its handle
  // at the middle.
  static TMCPoint OverWall() { return TopPixel({2, 0}); }
  // Outside the room, which ends at 6 in both directions.
  static TMCPoint OverNothing() { return TopPixel({8, 8}); }
  // Calls the pane directly, as if the host had reported the mouse at that pixel.
  void Move(EPane pane, const TMCPoint& point) { fPanes[pane]->SelfMouseStillInside(point); }
  // Counts redraws of the top pane only; a test that moves in another pane has to read that pane's
  // own count.
  int Invalidations() const { return fHostPanes[kTop]->GetInvalidations(); }
  Level* LevelOf() { return fBuilding->GetLevel(0); }

  Room* fRoom = nullptr;
  Wall* fWall = nullptr;
};

TEST_F(BuildingPaneTest, EachToolHighlightsWhatItWorksOnAndShowsItsCursor) {
  OpenModeler();
  VPoint* corner = FindOrMake({0, 0});
  struct Case {
    int32 tool;
    TMCPoint point;
    CommonBase* hovered;
    uint32 cursor;
  };
  // What is hovered depends on the tool as much as on the point: (3, 3) gives nothing under 3001,
  // the room under 3027 and the level under 3037. The cursor may follow the hit, as 3001 shows
  // 1613 over an element and 1615 elsewhere, or stay the same, as 3007 keeps 1604 either way.
  const Case cases[] = {
      {3001, OverWall(), fWall, 1613},      {3001, TopPixel({0, 0}), corner, 1613},
      {3001, TopPixel({3, 3}), nullptr, 1615}, {3053, OverNothing(), nullptr, 1615},
      {3007, OverWall(), fWall, 1604},      {3007, TopPixel({3, 3}), nullptr, 1604},
      {3019, OverWall(), fWall, 1604},      {3027, TopPixel({3, 3}), fRoom, 1604},
      {3027, OverWall(), nullptr, 1604},    {3037, TopPixel({3, 3}), LevelOf(), 1630},
      {3047, TopPixel({3, 3}), fRoom, 1600}, {18004, OverWall(), fWall, 10029},
      {18003, OverWall(), fWall, 0xffffffffu}, {18005, OverNothing(), nullptr, 0xffffffffu},
      {8040, OverWall(), nullptr, 10017},   {8041, OverWall(), nullptr, 10018},
      {0, OverWall(), nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ChooseTool(c.tool);
    Move(kTop, c.point);
    EXPECT_EQ(fPanes[kTop]->GetHoveredElement(), c.hovered);
    EXPECT_EQ(fPanes[kTop]->GetCursorID(), c.cursor);
    if (c.hovered) {
      EXPECT_TRUE(c.hovered->HasFlag(kExtendedSelectionFlag));
    }
    // Leaving drops the highlight and the cursor, so no case starts with what the one before it
    // left.
    fPanes[kTop]->SelfMouseLeaving();
  }
  // The rotating camera's cursor follows the alternate modifier.
  ChooseTool(8041);
  // The modifiers are set before the move, because the cursor is chosen while the move is handled:
  // 10018 without the modifier, 10019 with it.
  fEnvironment->Actions().SetModifiers(TMCModifiers{0, 0, 0, 1});
  Move(kTop, OverWall());
  EXPECT_EQ(fPanes[kTop]->GetCursorID(), 10019u);
}

TEST_F(BuildingPaneTest, MovingOverOneWallRedrawsOnceAndLeavingResetsTheCursor) {
  OpenModeler();
  ChooseTool(3001);
  const int before = Invalidations();
  Move(kTop, OverWall());
  Move(kTop, TMCPoint{OverWall().x + 1, OverWall().y});
  // The second move is one pixel further along the same wall, so it changes nothing and asks for
  // no redraw.
  EXPECT_EQ(Invalidations(), before + 1);
  EXPECT_EQ(fHostPanes[kTop]->GetCursor(), 1613u);
  // Off every element: the highlight goes, once.
  Move(kTop, OverNothing());
  Move(kTop, OverNothing());
  EXPECT_EQ(Invalidations(), before + 2);
  EXPECT_FALSE(fWall->HasFlag(kExtendedSelectionFlag));
  EXPECT_EQ(fHostPanes[kTop]->GetCursor(), 1615u);
  // Leaving clears the highlight and the stored cursor, so entering sets it again.
  Move(kTop, OverWall());
  fPanes[kTop]->SelfMouseLeaving();
  EXPECT_EQ(fPanes[kTop]->GetCursorID(), 0u);
  EXPECT_EQ(fPanes[kTop]->GetHoveredElement(), nullptr);
  EXPECT_FALSE(fWall->HasFlag(kExtendedSelectionFlag));
  // Two more redraws since the last count: one for coming back over the wall, one for leaving it.
  EXPECT_EQ(Invalidations(), before + 4);
  // Clearing the host's cursor by hand makes sure that the value read below was set by the
  // entering call.
  fHostPanes[kTop]->SetCursor(0);
  fPanes[kTop]->SelfMouseEntering(OverNothing());
  EXPECT_EQ(fHostPanes[kTop]->GetCursor(), 1615u);
}

TEST_F(BuildingPaneTest, EndingAHoverGivesTheElementBackTheExtendedMarkItHad) {
  OpenModeler();
  ChooseTool(3001);
  // The wall carries the mark before any hover starts. The hover uses the same flag, so the pane
  // has to remember that it was already set and must not clear it when the mouse moves on.
  fWall->SetFlag(kExtendedSelectionFlag);
  Wall* other = fRoom->GetPathWall(2);  // from (6, 6) to (0, 6)
  Move(kTop, OverWall());
  Move(kTop, TopPixel({2, 6}));
  EXPECT_TRUE(fWall->HasFlag(kExtendedSelectionFlag));
  EXPECT_TRUE(other->HasFlag(kExtendedSelectionFlag));
  fPanes[kTop]->SelfMouseLeaving();
  EXPECT_TRUE(fWall->HasFlag(kExtendedSelectionFlag));
  EXPECT_FALSE(other->HasFlag(kExtendedSelectionFlag));
  // A saved document never holds the mark of a hover.
  Move(kTop, TopPixel({2, 6}));
  TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
  // Written while the other wall is hovered and fWall still has its own mark. Each flag word in
  // the text is checked, so neither of the two may reach the record.
  ASSERT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
  std::istringstream text{std::string(stream->GetText())};
  int flags = 0;
  for (std::string word; text >> word;) {
    // The text is read word by word, and the number after each Flag keyword is its value.
    if (word != "Flag") continue;
    long value = 0;
    text >> value;
    ++flags;
    EXPECT_EQ(value & kExtendedSelectionFlag, 0) << "a flag word written " << value;
  }
  // Guards the loop above, which would pass without checking anything if no flag words were found.
  EXPECT_GT(flags, 4);
}

TEST_F(BuildingPaneTest, TheRenderablesFollowTheCameraTypeAndTheDisplayMode) {
  OpenModeler();
  TRenderableAndTfm flat2D, flat3D, facets2D, facets3D, segments2D, segments3D, points2D, points3D;
  // The modeler's own renderables are fetched once and then compared by address, so the pane has
  // to list these very objects and not equal copies.
  fModeler->Get2DFlatFacetRenderable(flat2D);
  fModeler->Get3DFlatFacetRenderable(flat3D);
  fModeler->Get2DFacetRenderable(facets2D);
  fModeler->Get3DFacetRenderable(facets3D);
  fModeler->Get2DSegmentRenderable(segments2D);
  fModeler->Get3DSegmentRenderable(segments3D);
  fModeler->Get2DPointRenderable(points2D);
  fModeler->Get3DPointRenderable(points3D);
  struct Case {
    int32 camera;
    int32 mode;
    std::vector<I3DShRenderable*> expected;
  };
  // Top and bottom cameras take the 2D set, the others the 3D set. The mode then picks the facets:
  // none in plan for mode 2, flat ones for 5 and 8, the ordinary ones for 1, 12 and 13. Facets
  // come first in the list, then segments, then points, and the comparison below depends on that
  // order.
  const Case cases[] = {
      {kCameraTop, 2, {segments2D.fRenderable, points2D.fRenderable}},
      {kCameraTop, 5, {flat2D.fRenderable, segments2D.fRenderable, points2D.fRenderable}},
      {kCameraBottom, 12, {facets2D.fRenderable, segments2D.fRenderable, points2D.fRenderable}},
      {kCameraPerspective, 1, {facets3D.fRenderable, segments3D.fRenderable, points3D.fRenderable}},
      {kCameraPerspective, 5, {flat3D.fRenderable, segments3D.fRenderable, points3D.fRenderable}},
      {kCameraFront, 13, {facets3D.fRenderable, segments3D.fRenderable, points3D.fRenderable}},
      {kCameraRight, 8, {flat3D.fRenderable, segments3D.fRenderable, points3D.fRenderable}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera " << c.camera << " mode " << c.mode);
    // One pane serves all cases: its camera and mode are changed first, and the list is then asked
    // for anew.
    fHostPanes[kFront]->GetCameraSettings().SetType(c.camera);
    fHostPanes[kFront]->SetDisplayMode(c.mode);
    const TRenderable2DArray list = RenderablesOf(kFront);
    // The working box's grid and images follow the pane's own.
    ASSERT_GE(list.GetElemCount(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(list[static_cast<uint32>(i)].fRenderable.get(), c.expected[i]);
  }
  // The flat facets carry the flat bit; plan renderables show the active level's overlay.
  EXPECT_EQ(flat2D.fRenderable->GetRenderableFlags(), kFlatRenderableFlag);
  EXPECT_EQ(facets3D.fRenderable->GetRenderableFlags(), 0u);
  EXPECT_EQ(segments2D.fRenderable->GetSegmentMesh(), &fModeler->GetDisplayCache().GetPlanSegments());
  EXPECT_EQ(points3D.fRenderable->GetPointMesh(), &fModeler->GetDisplayCache().Get3DPoints());
  EXPECT_GT(fModeler->GetDisplayCache().GetPlanSegments().fSegments.GetElemCount(), 0u);
  // Kept by the host after the modeler went, a renderable hands out nothing and keeps
  // nothing of the modeler alive.
  CloseModeler();
  EXPECT_EQ(segments2D.fRenderable->GetSegmentMesh(), nullptr);
  TMCCountedPtr<FacetMesh> mesh;
  // Having no mesh is not an error here: the call succeeds and leaves the pointer null.
  EXPECT_EQ(facets3D.fRenderable->GetFMesh(0, &mesh), MC_S_OK);
  EXPECT_EQ(mesh.get(), nullptr);
}

TEST_F(BuildingPaneTest, AHoveredLevelDrawsItsGridAtItsTopOrItsFloorInTheGridColour) {
  OpenModeler();
  // Channels outside 0 to 1 are there on purpose. As bytes, 2.0 becomes 255, while -1.0 and the
  // NaN become 0; 0.5 times 255 is 127.5, cut to 127.
  Prefs().fColors[3] = TMCColorRGBA{2.0f, -1.0f, std::nanf(""), 0.5f};
  ChooseTool(3037);
  Level* level = LevelOf();
  ASSERT_EQ(level->GetHeight(), -1.0f);  // the building's default height
  // A stored height of -1 stands for the building's default, so the real height has to come from
  // the building's data before it is added to the elevation.
  const float top = level->GetElevation() + Data().GetLevelHeight(-1);
  TRenderableAndTfm gridEntry;
  fModeler->MakeGridLevelRenderable(gridEntry, 0);
  I3DShRenderable* grid = gridEntry.fRenderable.get();
  EXPECT_EQ(grid->GetRenderableFlags(), kFlatRenderableFlag);
  EXPECT_EQ(grid->GetGeometryType(), I3DShRenderable::kSegments);
  // Looks for the grid in the list the front pane draws and returns the height of its first
  // vertex. The -100 means that the grid is not listed, a value no level here can give.
  const auto gridHeight = [&]() -> float {
    for (const TRenderableAndTfm& entry : RenderablesOf(kFront)) {
      if (entry.fRenderable.get() != grid) continue;
      const TSegmentMesh* mesh = grid->GetSegmentMesh();
      EXPECT_EQ(mesh->fSegments.GetElemCount(), 4u);
      EXPECT_EQ(mesh->fColors[0], (TMCColorRGBA8{255, 0, 0, 127}));
      return mesh->fVertices[0].z;
    }
    return -100;
  };
  EXPECT_EQ(gridHeight(), -100);  // nothing hovered: no grid
  TMCPoint upper, lower;
  float depth = 0;
  // Points at 80 and 20 per cent of the height, one in each half of the level.
  fHostPanes[kFront]->Project(TVector3(3, 0, top * 0.8f), upper, depth);
  fHostPanes[kFront]->Project(TVector3(3, 0, top * 0.2f), lower, depth);
  const int before = fHostPanes[kFront]->GetInvalidations();
  Move(kFront, upper);
  EXPECT_EQ(fPanes[kFront]->GetHoveredKind(), kPickedLevelUpperHalf);
  EXPECT_EQ(gridHeight(), top);
  // The other half of the same level is a change of its own.
  Move(kFront, lower);
  EXPECT_EQ(fPanes[kFront]->GetHoveredKind(), kPickedLevelLowerHalf);
  EXPECT_EQ(fPanes[kFront]->GetHoveredElement(), level);
  // One redraw for entering the upper half and one for crossing to the lower. The hovered element
  // is the same level both times, so the pane must compare the kind of hit as well as the element.
  EXPECT_EQ(fHostPanes[kFront]->GetInvalidations(), before + 2);
  EXPECT_EQ(gridHeight(), level->GetElevation());
}

TEST_F(BuildingPaneTest, PlanPanesLabelTheirWallsWhenThePreferencesAskForIt) {
  OpenModeler();
  // Collects the text a pane draws, leaving out its caption, so that what remains is the labels.
  const auto texts = [&](EPane pane) {
    std::vector<DrawOp> found;
    for (const DrawOp& op : Render(pane))
      if (op.fKind == DrawOp::kText && op.fText != fHostPanes[pane]->GetCaption()) found.push_back(op);
    return found;
  };
  const std::vector<DrawOp> labels = texts(kTop);
  // One label for each side of the square, all of them 6 long.
  ASSERT_EQ(labels.size(), 4u);
  for (const DrawOp& op : labels) {
    EXPECT_EQ(op.fText, "6.00");
    EXPECT_EQ(op.fTextSize, 11);
  }
  // The wall along y = 0 is labelled at its middle, pixel (260, 200).
  const auto bottom = std::find_if(labels.begin(), labels.end(), [](const DrawOp& op) { return op.fRect.top > 190; });
  ASSERT_NE(bottom, labels.end());
  EXPECT_EQ(bottom->fRect.left, 220);
  EXPECT_EQ(bottom->fVerticalOptions, 34u);
  EXPECT_TRUE(texts(kFront).empty());
  EXPECT_TRUE(texts(kPersp).empty());
  // A size out of range draws at the host default; labels switched off draw nothing.
  Prefs().fLabelSize = 400;
  // The size of 400 is not cut to some upper limit but replaced as a whole, which gives 11.
  EXPECT_EQ(texts(kTop).front().fTextSize, 11);
  Prefs().fDrawLabels = 0;
  EXPECT_TRUE(texts(kTop).empty());
}

TEST_F(BuildingPaneTest, WithoutAPreferencesRecordLabelsAndTheGridTakeTheHostDefaults) {
  // Set before the modeler opens, since it decides whether the modeler finds a usable record. With
  // this size it finds none, and GetModelerPrefs answers null.
  fPrefsSize = 16;
  OpenModeler();
  ASSERT_EQ(fModeler->GetModelerPrefs(), nullptr);
  const ModelerPrefs& defaults = HostDefaultModelerPrefs();
  int labels = 0;
  for (const DrawOp& op : Render(kTop)) {
    if (op.fKind != DrawOp::kText || op.fText == "Top") continue;
    ++labels;
    EXPECT_EQ(op.fTextSize, defaults.fLabelSize);
    // The drawing colour has 16-bit channels, so a default channel is multiplied by 65535 and its
    // fraction dropped: 0.5 would give 32767.
    EXPECT_EQ(op.fTextColor.blue, static_cast<uint16>(defaults.fLabelColor.blue * 65535.0f));
  }
  EXPECT_EQ(labels, 4);
  const TSegmentMesh* grid = fModeler->GetLevelGridSegmentMesh(1);
  EXPECT_EQ(grid->fColors[0].green, PrefsChannelToByte(defaults.fColors[3].green));
}

TEST_F(BuildingPaneTest, ThePickingFilterFollowsTheViewAndTheDisplayMode) {
  OpenModeler();
  struct Case {
    int32 camera;
    int32 mode;
    int32 filter;
  };
  // Plan views start from 14 and 3D views from 107. Modes 1 and 3 keep just the bits that are also
  // in 0x4c, which leaves 14 as 12 and 107 as 72; modes 4, 5 and 12 leave the filter whole.
  for (const Case& c : {Case{kCameraTop, 5, 14}, Case{kCameraBottom, 12, 14}, Case{kCameraTop, 3, 14 & 0x4c},
                        Case{kCameraPerspective, 5, 107}, Case{kCameraFront, 4, 107}, Case{kCameraRight, 1, 107 & 0x4c}}) {
    SCOPED_TRACE(testing::Message() << "camera " << c.camera << " mode " << c.mode);
    fHostPanes[kRight]->GetCameraSettings().SetType(c.camera);
    fHostPanes[kRight]->SetDisplayMode(c.mode);
    EXPECT_EQ(fPanes[kRight]->GetPickingFilter(), c.filter);
    EXPECT_EQ(fPanes[kRight]->UsePlanMesh(), c.camera == kCameraTop || c.camera == kCameraBottom);
  }
  // A pane the host has not extended yet counts as a 3D view.
  TMCCountedPtr<BuildingPanePart> bare;
  // This pane was never attached to a host pane, so it has no camera to ask and must still answer.
  bare.Adopt(new BuildingPanePart());
  EXPECT_EQ(bare->GetPickingFilter(), 107);
  EXPECT_FALSE(bare->UsePlanMesh());
}

TEST_F(BuildingPaneTest, PanesWorkOnTheActiveLevelInPlanAndOnWhatTheBuildingShowsIn3D) {
  Level* upper = AddLevelAbove();
  FindOrMake({1, 1}, upper);
  OpenModeler();
  fBuilding->ActiveLevel(1);
  EXPECT_EQ(fPanes[kTop]->GetInLevel(), 1);
  // With -1 the 3D pane widens to all levels. The plan pane does not: it keeps following whichever
  // level the building reports as active.
  fBuilding->ActiveLevel(-1);
  EXPECT_EQ(fPanes[kPersp]->GetInLevel(), kAllLevels);
  EXPECT_EQ(fPanes[kTop]->GetInLevel(), fBuilding->GetActiveLevel());
}

TEST_F(BuildingPaneTest, APickingOfNothingCarriesNothingAndACopyOfAWallPickTheWall) {
  OpenModeler();
  const Picking nothing(fModeler.get(), fPanes[kTop], OverNothing(), 14);
  EXPECT_EQ(nothing.GetType(), kPickedNothing);
  EXPECT_EQ(nothing.GetElement(), nullptr);
  // An empty picking still has a defined position, the origin, so its type must be checked before
  // the position is used.
  EXPECT_EQ(nothing.GetPosition(), TVector3(0, 0, 0));
  const Picking wall(fModeler.get(), fPanes[kTop], OverWall(), 14);
  const Picking copy(wall);
  EXPECT_EQ(copy.GetType(), kPickedWall);
  EXPECT_EQ(copy.GetElement(), fWall);
  EXPECT_EQ(copy.GetPosition(), wall.GetPosition());
  // The pixel was projected from (2, 0), and picking it returns the same x along the wall.
  EXPECT_EQ(copy.GetPosition().x, 2.0f);
}

TEST_F(BuildingPaneTest, TheCurrentSceneIsTheDocumentsSceneWhenWanted) {
  OpenModeler();
  TMCCountedPtr<I3DShScene> scene;
  EXPECT_EQ(fPanes[kPersp]->GetCurrentScene(&scene, 0), MC_S_OK);
  // A scene that was not wanted is a success with an empty pointer, so the result code alone does
  // not say whether there is a scene.
  EXPECT_EQ(scene.get(), nullptr);
  EXPECT_EQ(fPanes[kPersp]->GetCurrentScene(&scene, 1), MC_S_OK);
  TMCCountedPtr<I3DShScene> documentScene;
  TMCCountedPtr<I3DShSceneDocument> current;
  fEnvironment->Shell3D().GetSceneDocument(&current);
  current->GetScene(&documentScene);
  EXPECT_EQ(scene.get(), documentScene.get());
  EXPECT_NE(scene.get(), nullptr);
}

TEST_F(BuildingPaneTest, APaneWithoutModelerAnswersItsSceneWithAFailureAndLogsIt) {
  TMCCountedPtr<BuildingPanePart> bare;
  bare.Adopt(new BuildingPanePart());
  ExpectLogged(
      [&] {
        TMCCountedPtr<I3DShScene> scene;
        EXPECT_EQ(bare->GetCurrentScene(&scene, 1), MC_E_FAIL);
      },
      "BuildingPanePart::GetCurrentScene");
}

TEST_F(BuildingPaneTest, TheCameraToolsAndTheZoomFollowTheView) {
  OpenModeler();
  TCameraToolsStatus status = 0;
  // Starts at a value neither view reports, so both calls are seen to write it. The top view
  // answers 0 and still fills in the status and the flag.
  uint8 flag = 9;
  EXPECT_EQ(fPanes[kPersp]->GetCameraToolsStatus(status, flag), 1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(fPanes[kTop]->GetCameraToolsStatus(status, flag), 0);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(flag, 0);
  // Zooming onto the selection centres the top view on it and fills the pane with it.
  Point(10, 2);
  // Selected after the extra point is made, so that it counts. Room and point together span x from
  // 0 to 10 and y from 0 to 6, which puts the middle at (5, 3).
  fBuilding->SetSelection(1);
  TVector3 location;
  fPanes[kTop]->GetLocationOfSelectionInGlobal(location);
  EXPECT_FLOAT_EQ(location.x, 5);
  EXPECT_FLOAT_EQ(location.y, 3);
  EXPECT_EQ(fPanes[kTop]->SelfMenuAction(kZoomToSelectionCommand), 1);
  EXPECT_NEAR(fHostPanes[kTop]->GetCameraSettings().GetCentre().x, 5, 0.1);
  EXPECT_NEAR(fHostPanes[kTop]->GetCameraSettings().GetCentre().y, 3, 0.1);
  EXPECT_GT(fHostPanes[kTop]->GetCameraSettings().GetScale(), 20);
  // A command the pane does not handle is answered with 0.
  EXPECT_EQ(fPanes[kTop]->SelfMenuAction(19001), 0);
}

}  // namespace
