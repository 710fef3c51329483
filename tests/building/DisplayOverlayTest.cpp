// The modeler's plan and 3D overlays: what each element kind and form adds, their colours,
// the level below, the dimension labels and the roof profile points.

#include <cmath>

#include "building/DisplayFixture.h"
#include "building/elements/PRoofProfileFrames.h"

namespace {

// Fills the plan and 3D overlays straight from the building, without a cache in all but the last
// test, and checks vertex counts, index pairs, colours and handles. The building writes into the
// meshes held by the fixture and fills its own handle lists in the same call, so handles are read
// after a fill. Expected counts are worked out from the shape drawn, and many checks rely on the
// order in which vertices and segments are laid. The roof tests also call the placing of profile
// points directly and compare it with positions computed from the roof's sections.
class DisplayOverlayTest : public DisplayFixture {
 protected:
  // A second fill replaces the contents of the first, so a test may change a flag or a mode and
  // fill again without clearing the meshes.
  void FillPlan(int32 selector) {
    fBuilding->GetOther2DMeshes(fBox, fSegments, fPoints, fObjectSegments, fObjectPoints, selector);
  }
  void Fill3D(int32 selector) { fBuilding->GetOther3DMeshes(fBox, fSegments, fPoints, selector); }
  // Empties each profile list of the roof, so that the points a test adds are the only ones placed
  // and the counts stay predictable.
  void ClearProfiles(Roof* roof) {
    for (int32 list = 0; list < kProfileListCount; ++list)
      roof->GetProfile().GetList(static_cast<EProfileList>(list)).ArrayFree();
  }
  TMCClassArray<PosAndObj>& Handles(BuildingPrim::EHandleList list) { return fBuilding->GetHandles(list); }

  TBBox3D fBox;
  TSegmentMesh fSegments;
  TPointMesh fPoints;
  TSegmentMesh fObjectSegments;
  TPointMesh fObjectPoints;
};

TEST_F(DisplayOverlayTest, FreeStandingWallHasTwoFacesTwoCapsAndAMidpointAtHalfColour) {
  fLevel->MakeWall(TVector2(0, 0), TVector2(4, 0));
  FillPlan(0);
  EXPECT_EQ(fSegments.fVertices.GetElemCount(), 4u);
  ASSERT_EQ(fSegments.fSegments.GetElemCount(), 4u);
  // Vertices come in pairs across the wall, so the caps join 0 to 1 at one end and 2 to 3 at the
  // other, after the two face segments.
  EXPECT_EQ(fSegments.fSegments[2], (TIndex2{0, 1}));
  EXPECT_EQ(fSegments.fSegments[3], (TIndex2{2, 3}));
  for (const TMCColorRGBA8& c : fSegments.fColors) EXPECT_EQ(c, Color(kNormalColor));
  ASSERT_EQ(fPoints.fVertices.GetElemCount(), 3u);  // two plan points, the midpoint
  EXPECT_TRUE(Near(TVector2(fPoints.fVertices[2].x, fPoints.fVertices[2].y), TVector2(2, 0)));
  const TMCColorRGBA8 wall = Color(kNormalColor);
  // Each byte is halved by integer division, alpha too: 255 / 2 = 127.
  EXPECT_EQ(fPoints.fColors[2], (TMCColorRGBA8{static_cast<uint8>(wall.red / 2), static_cast<uint8>(wall.green / 2),
                                               static_cast<uint8>(wall.blue / 2), 127}));
  // All at the top of the level.
  EXPECT_FLOAT_EQ(fSegments.fVertices[0].z, Data().fDefaultLevelHeight);
  // Plan points leave their values empty; appending fills them in later. The object mesh gets its
  // one value even when there is no object, so that its points can be told apart after the append.
  EXPECT_TRUE(fPoints.fPointValues.IsEmpty());
  EXPECT_EQ(fObjectPoints.fPointValues.GetElemCount(), 1u);
}

TEST_F(DisplayOverlayTest, ArchedWallAddsItsChordAndJoinedEndsHaveNoCap) {
  VPoint* a = fLevel->MakePoint(TVector2(0, 0));
  VPoint* b = fLevel->MakePoint(TVector2(6, 0));
  Wall* arched = fLevel->MakeWall(a, b, kPlainWall, 0);
  arched->SetArcOffset(1.5f);
  arched->SetArcPointCount(7);
  // The arc was changed after the wall was made, so its outline must be computed again before the
  // positions are counted.
  arched->InvalidateTessellation(true);
  // Shares point b with the arched wall, so neither wall has a cap there.
  fLevel->MakeWall(b, fLevel->MakePoint(TVector2(6, 4)), kPlainWall, 0);
  const uint32 n = arched->GetLeftPositions().GetElemCount();
  ASSERT_GT(n, 2u);
  FillPlan(0);
  // The arched wall: 2n + 2 vertices, 2(n - 1) faces, the chord, one cap at its free start;
  // the straight wall after it: 4 vertices, 2 faces, one cap at its free end.
  EXPECT_EQ(fSegments.fVertices.GetElemCount(), 2 * n + 2 + 4);
  // With n = 7 this would be 12 face segments, the chord and one cap, then 2 faces and one cap for
  // the straight wall: 17 in all.
  EXPECT_EQ(fSegments.fSegments.GetElemCount(), 2 * (n - 1) + 1 + 1 + 2 + 1);
}

TEST_F(DisplayOverlayTest, RoofOfFourSectionsClosesItsEaveAndSpineLines) {
  Roof* roof = RectangleRoof(kHipRoof);
  ASSERT_EQ(roof->GetZone().GetSectionCount(), 4u);
  const uint32 planPoints = GetPlan().GetPoints().GetElemCount();
  FillPlan(0);
  // Each of the four sections adds an eave point and a spine point, on top of the points of the
  // plan.
  EXPECT_EQ(fPoints.fVertices.GetElemCount(), planPoints + 8);
  // Three segments a section: eave to spine, along the eave, along the spine. The last section
  // starts at vertices 6 and 7, and its two lines wrap round to vertices 0 and 1, which closes
  // both outlines.
  ASSERT_EQ(fSegments.fSegments.GetElemCount(), 12u);
  EXPECT_EQ(fSegments.fSegments[9], (TIndex2{6, 7}));
  EXPECT_EQ(fSegments.fSegments[10], (TIndex2{6, 0}));
  EXPECT_EQ(fSegments.fSegments[11], (TIndex2{7, 1}));
  const TMCColorRGBA8 e = Color(kEavePointColor);
  const TMCColorRGBA8 s = Color(kSpinePointColor);
  // Each colour is halved before the sum so that no byte overflows. This loses the odd bit: alpha
  // becomes 127 + 127 = 254, not 255.
  EXPECT_EQ(fSegments.fColors[0], (TMCColorRGBA8{static_cast<uint8>(e.red / 2 + s.red / 2),
                                                 static_cast<uint8>(e.green / 2 + s.green / 2),
                                                 static_cast<uint8>(e.blue / 2 + s.blue / 2), 254}));
  EXPECT_EQ(fSegments.fColors[1], e);
  EXPECT_EQ(fSegments.fColors[2], s);
  const float top = Data().fDefaultLevelHeight;
  // Even vertices are eave points at the roof's minimum height over the level top, odd ones spine
  // points at its maximum.
  EXPECT_FLOAT_EQ(fSegments.fVertices[0].z, top + Data().fDefaultRoofMin);
  EXPECT_FLOAT_EQ(fSegments.fVertices[1].z, top + Data().fDefaultRoofMax);
}

TEST_F(DisplayOverlayTest, PointAndWallColoursFollowTheirFlags) {
  struct Case {
    uint32 flags;
    EDisplayColor point;
    EDisplayColor wall;
  };
  // Rows with two flags show which one wins: selection goes before the snapped mark, and the
  // snapped mark before a wall being drawn.
  const Case cases[] = {
      {kSelectedFlag | 0x10, kSelectedColor, kSelectedColor},
      {kExtendedSelectionFlag, kExtendedSelectionColor, kExtendedSelectionColor},
      {0x10 | 0x80000, kSnappedColor, kSnappedColor},
      // A point's 0x80000 says its column is valid; only a wall is being drawn.
      {0x80000, kNormalColor, kBeingDrawnColor},
      {0, kNormalColor, kNormalColor},
  };
  Wall* wall = fLevel->MakeWall(TVector2(0, 0), TVector2(4, 0));
  VPoint* point = wall->GetStartPoint();
  for (const Case& c : cases) {
    // The mask clears the bits 0x80000, 0x10, 0x2 and 0x1 and keeps the others, so that a mark
    // from one row does not decide the colour in the next.
    point->SetFlags((point->GetFlags() & ~0x80013u) | c.flags);
    wall->SetFlags((wall->GetFlags() & ~0x80013u) | c.flags);
    FillPlan(0);
    EXPECT_EQ(fPoints.fColors[0], Color(c.point)) << c.flags;
    EXPECT_EQ(fSegments.fColors[0], Color(c.wall)) << c.flags;
  }
}

TEST_F(DisplayOverlayTest, WallObjectInPlanIsABoxWithDiagonalsAndOneHandle) {
  Wall* wall = fLevel->MakeWall(TVector2(0, 0), TVector2(8, 0));
  WallSubObject* object = WallObject(wall, 4);
  FillPlan(0);
  EXPECT_EQ(fObjectSegments.fVertices.GetElemCount(), 4u);
  // Four sides and two diagonals over the same four corners.
  EXPECT_EQ(fObjectSegments.fSegments.GetElemCount(), 6u);
  ASSERT_EQ(fObjectPoints.fVertices.GetElemCount(), 1u);
  EXPECT_EQ(fObjectPoints.fColors[0], Color(kObjectColor));
  ASSERT_EQ(Handles(BuildingPrim::k2DWallObjectHandles).GetElemCount(), 1u);
  const PosAndObj& handle = Handles(BuildingPrim::k2DWallObjectHandles)[0];
  // The single handle stands for the whole object, yet it names the first outline point, so code
  // that picks it goes from that point to the object.
  EXPECT_EQ(handle.fObject.get(), object->GetOutline()[0]);
  EXPECT_EQ(handle.fPosition, fObjectPoints.fVertices[0]);
  EXPECT_NEAR(handle.fPosition.x, 4, 1e-4);

  object->SetFlag(kSelectedFlag);
  FillPlan(0);
  for (const TMCColorRGBA8& c : fObjectSegments.fColors) EXPECT_EQ(c, Color(kSelectedColor));
}

TEST_F(DisplayOverlayTest, HoleEditionDrawsHoleOutlinesWithAHandlePerPoint) {
  Wall* wall = fLevel->MakeWall(TVector2(0, 0), TVector2(8, 0));
  WallSubObject* object = WallObject(wall, 4);
  object->GetOutline()[1]->SetFlag(kSelectedFlag);
  Data().fHoleEditionMode = 1;
  // Each outline point i gives two vertices, 2i and 2i + 1. The segments are n round each of the
  // two outlines and n between them: with n = 4 that is 8 vertices and 12 segments, and segment 10
  // closes the first outline as {6, 0}.
  const uint32 n = object->GetOutline().GetElemCount();
  FillPlan(0);
  EXPECT_EQ(fObjectSegments.fVertices.GetElemCount(), 2 * n);
  EXPECT_EQ(fObjectSegments.fSegments.GetElemCount(), 3 * n);
  EXPECT_EQ(fObjectSegments.fSegments[3 * n - 2], (TIndex2{2 * n - 2, 0}));
  EXPECT_EQ(fObjectPoints.fVertices.GetElemCount(), 2 * n);
  // Vertex 2 belongs to outline point 1, the selected one; handle 3 is the second of the same
  // pair.
  EXPECT_EQ(fObjectPoints.fColors[2], Color(kSelectedColor));
  EXPECT_EQ(fObjectPoints.fColors[0], Color(kObjectColor));
  ASSERT_EQ(Handles(BuildingPrim::k2DWallObjectHandles).GetElemCount(), 2 * n);
  EXPECT_EQ(Handles(BuildingPrim::k2DWallObjectHandles)[3].fObject.get(), object->GetOutline()[1]);
}

TEST_F(DisplayOverlayTest, ObjectsOfHiddenWallsAreLeftOutButHiddenObjectsAreDrawn) {
  Wall* shown = fLevel->MakeWall(TVector2(0, 0), TVector2(8, 0));
  Wall* hidden = fLevel->MakeWall(TVector2(0, 4), TVector2(8, 4));
  // The object's own hidden flag does not keep it out of the overlay; the hidden flag of its wall
  // does.
  WallObject(shown, 4)->SetFlag(kHiddenFlag);
  WallObject(hidden, 4);
  hidden->SetFlag(kHiddenFlag);
  FillPlan(0);
  EXPECT_EQ(fObjectPoints.fVertices.GetElemCount(), 1u);
  EXPECT_EQ(Handles(BuildingPrim::k2DWallObjectHandles).GetElemCount(), 1u);
}

TEST_F(DisplayOverlayTest, RoomObjectsOfTheLevelBelowShowInTheirOwnColour) {
  Room* below = SquareRoom();
  RoomObject(below, TVector2(3, 3));
  Level* above = AddLevelAbove();
  RoomObject(SquareRoom(above), TVector2(2, 2));
  for (const uint8 holeEdition : {uint8{0}, uint8{1}}) {
    Data().fHoleEditionMode = holeEdition;
    FillPlan(1);
    // In hole edition the objects of the shown level give two points for each outline point, while
    // an object of the level below still gives one. The shown level's points come first, so index
    // own is the one from below.
    const uint32 own = holeEdition ? 2 * above->GetPlan().GetRooms()[0]->GetObjects()[0]->GetOutline().GetElemCount() : 1;
    ASSERT_EQ(fObjectPoints.fVertices.GetElemCount(), own + 1) << int(holeEdition);
    EXPECT_EQ(fObjectPoints.fColors[own], Color(kLevelBelowObjectColor));
    EXPECT_NEAR(fObjectPoints.fVertices[own].x, 3, 1e-3);
    EXPECT_EQ(Handles(BuildingPrim::k2DRoomObjectHandles).GetElemCount(), own + 1);
  }
  Data().fHoleEditionMode = 0;
  // The lowest level has nothing below it, so only its own object has a handle.
  FillPlan(0);
  EXPECT_EQ(Handles(BuildingPrim::k2DRoomObjectHandles).GetElemCount(), 1u);
}

TEST_F(DisplayOverlayTest, LabelsGiveTheChordInTheDisplayUnit) {
  VPoint* a = fLevel->MakePoint(TVector2(0, 0));
  VPoint* b = fLevel->MakePoint(TVector2(6, 0));
  Wall* arched = fLevel->MakeWall(a, b, kPlainWall, 0);
  // The arc would make the wall longer than 6, so the expected 6 proves that the label measures
  // from end to end.
  arched->SetArcOffset(2);
  fLevel->MakeWall(b, fLevel->MakePoint(TVector2(7, 8)), kPlainWall, 0);
  // A hidden wall gets no label, which is why two labels are expected from three walls.
  fLevel->MakeWall(TVector2(10, 10), TVector2(12, 10))->SetFlag(kHiddenFlag);
  struct Case {
    int32 units;
    float factor;
  };
  // Factors from the model's unit to the display unit: unit 8 turns the chord of 6 into 6 * 0.0254
  // = 0.1524. Units 3, 9, 0 and -1 leave the length as it is.
  const Case cases[] = {{2, 6},        {4, 0.083333336f}, {5, 1.5782829e-5f}, {6, 25.4f},  {7, 2.54f},
                        {8, 0.0254f},  {10, 0.12626262f}, {11, 0.013888889f}, {3, 1},      {9, 1},
                        {0, 1},        {-1, 1}};
  for (const Case& c : cases) {
    Quotation labels;
    fBuilding->GetQuotation(labels, 0, c.units);
    ASSERT_EQ(labels.GetElemCount(), 2u);
    EXPECT_FLOAT_EQ(labels[0].fValue, 6 * c.factor) << c.units;
    // From (6, 0) to (7, 8) the length is the root of 1 + 64.
    EXPECT_FLOAT_EQ(labels[1].fValue, std::sqrt(65.0f) * c.factor) << c.units;
    EXPECT_EQ(labels[0].fHorizontal, 1);
    EXPECT_EQ(labels[1].fHorizontal, 0);
    EXPECT_TRUE(Near(labels[0].fPosition, TVector2(3, 0)));
  }
}

TEST_F(DisplayOverlayTest, ObjectsIn3DAreBoxesWithTheirHandles) {
  Room* room = SquareRoom();
  WallSubObject* window = WallObject(room->GetPathWall(0), 3);
  RoomObject(room, TVector2(3, 3));
  Fill3D(-1);
  // Two boxes of 8 corners and 12 edges each.
  EXPECT_EQ(fSegments.fVertices.GetElemCount(), 16u);
  EXPECT_EQ(fSegments.fSegments.GetElemCount(), 24u);
  // The window has two handles and the room object one, so the two kinds together give three
  // points.
  EXPECT_EQ(fPoints.fVertices.GetElemCount(), 3u);
  ASSERT_EQ(Handles(BuildingPrim::k3DWallObjectHandles).GetElemCount(), 2u);
  EXPECT_EQ(Handles(BuildingPrim::k3DRoomObjectHandles).GetElemCount(), 1u);
  EXPECT_EQ(Handles(BuildingPrim::k3DWallObjectHandles)[0].fObject.get(), window->GetOutline()[0]);
  // One value serves all three points, as an append repeats the first value for the rest.
  ASSERT_EQ(fPoints.fPointValues.GetElemCount(), 1u);
  EXPECT_EQ(fPoints.fPointValues[0], 15728622u);
}

TEST_F(DisplayOverlayTest, WallToolPointShowsAtTheLevelElevation) {
  fLevel->MakePoint(TVector2(1, 1));
  VPoint* tool = fLevel->MakePoint(TVector2(2, 3));
  tool->SetFlag(kDrawHelperFlag);
  // A second marked point, which must not show: only the first one found is drawn, and the
  // unmarked point at (1, 1) is not drawn either.
  fLevel->MakePoint(TVector2(5, 5))->SetFlag(kDrawHelperFlag);
  Fill3D(-1);
  ASSERT_EQ(fPoints.fVertices.GetElemCount(), 1u);
  EXPECT_EQ(fPoints.fVertices[0], tool->Get3DPos());
  EXPECT_EQ(fPoints.fColors[0], Color(kBeingDrawnColor));
}

TEST_F(DisplayOverlayTest, ProfilePointsShowOnlyWhileAllLevelsAreShown) {
  Roof* roof = RectangleRoof(kHipRoof);
  ClearProfiles(roof);
  AddProfilePoint(roof, kEaveOutsideProfile, 0.5f, 0.2f);
  Fill3D(-1);
  // The one profile point is repeated at each of the four eave edges.
  EXPECT_EQ(fPoints.fVertices.GetElemCount(), 4u);
  AddLevelAbove();
  fBuilding->ActiveLevel(1);
  fBuilding->ShowAll(0);
  Fill3D(-1);
  EXPECT_TRUE(fPoints.fVertices.IsEmpty());
  // A selector naming a level the modeler does not show leaves everything as it was.
  fPoints.fVertices.AddElem(TVector3(9, 9, 9));
  Fill3D(0);
  EXPECT_EQ(fPoints.fVertices.GetElemCount(), 1u);
}

// Eave profiles stand across the middle of each eave edge, ridge profiles across the
// middle of its spine at the roof's top; an edge whose ends share their eave position
// places nothing.
TEST_F(DisplayOverlayTest, ProfilePointsStandInTheEaveAndRidgeFramesOfEachEdge) {
  Roof* roof = RectangleRoof(kHipRoof);
  ClearProfiles(roof);
  AddProfilePoint(roof, kEaveOutsideProfile, 0, 0.3f);
  AddProfilePoint(roof, kEaveInsideProfile, 1, 0);
  AddProfilePoint(roof, kRidgeOutsideProfile, 0, 0.4f);
  AddProfilePoint(roof, kRidgeInsideProfile, 1, 0);
  TMCClassArray<PlacedProfilePoint> placed;
  PlaceProfilePoints(*roof, placed);
  const TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
  // Every edge places its four points in the order eave outside, eave inside, ridge outside, ridge
  // inside, so point i of edge k is at index 4k + i.
  ASSERT_EQ(placed.GetElemCount(), 4 * sections.GetElemCount());
  const float top = roof->GetMaxToGround();
  // The inward normal is the edge turned by a quarter, and the flag tells which way. For an edge
  // along (1, 0) it is (0, 1) with s = 1 and (0, -1) with s = -1.
  const float s = roof->HasFlag(kRoofSpineRightFlag) ? -1.0f : 1.0f;
  for (uint32 k = 0; k < sections.GetElemCount(); ++k) {
    // An edge runs from the previous section to this one. The count is added before 1 is taken
    // off, because k is unsigned: for k = 0 of 4 this gives section 3.
    const ZoneSection& prev = sections[(k + sections.GetElemCount() - 1) % sections.GetElemCount()];
    const ZoneSection& cur = sections[k];
    const TVector3 e0 = prev.fBottom->Get3DPos();
    const TVector3 e1 = cur.fBottom->Get3DPos();
    const TVector3 middle = (e0 + e1) * 0.5f;
    const TVector3 edge = (e1 - e0) / (e1 - e0).GetLength();
    const TVector3 p[4] = {placed[4 * k].fPosition, placed[4 * k + 1].fPosition, placed[4 * k + 2].fPosition,
                           placed[4 * k + 3].fPosition};
    EXPECT_NEAR((p[0] - middle - TVector3(0, 0, 0.3f)).GetLength(), 0, 1e-5) << k;
    EXPECT_NEAR((p[1] - middle - TVector3(-edge.y * s, edge.x * s, 0)).GetLength(), 0, 1e-5) << k;
    const TVector2 spine = (prev.fTop->GetPosition() + cur.fTop->GetPosition()) * 0.5f;
    EXPECT_NEAR((p[2] - TVector3(spine.x, spine.y, top + 0.4f)).GetLength(), 0, 1e-5) << k;
    EXPECT_NEAR(p[3].z, top, 1e-5) << k;
    // Only the distance of 1 from the spine's middle is checked, not the side on which the point
    // lies.
    EXPECT_NEAR((TVector2(p[3].x, p[3].y) - spine).GetLength(), 1, 1e-5) << k;
  }
  // Edge 1 now has no length and so no direction to build a frame from. It places nothing, and the
  // other three edges still give 4 * 3 = 12 points.
  sections[1].fBottom->SetPosition(sections[0].fBottom->GetPosition());
  roof->InvalidateTessellation();
  // Emptied so that the count below holds the points of the second call alone.
  placed.SetElemCount(0);
  PlaceProfilePoints(*roof, placed);
  EXPECT_EQ(placed.GetElemCount(), 4 * (sections.GetElemCount() - 1));
}

TEST_F(DisplayOverlayTest, GableEdgesPlaceTheirProfilesAlongTheEdgeFromItsStart) {
  Roof* roof = RectangleRoof(kGableXRoof);
  ClearProfiles(roof);
  AddProfilePoint(roof, kEaveOutsideProfile, 1, 0.3f);
  TMCClassArray<PlacedProfilePoint> placed;
  PlaceProfilePoints(*roof, placed);
  const TMCClassArray<ZoneSection>& sections = roof->GetZone().GetSections();
  ASSERT_EQ(placed.GetElemCount(), sections.GetElemCount());
  uint32 gables = 0;
  for (uint32 k = 0; k < sections.GetElemCount(); ++k) {
    if (!sections[k].fGable) continue;
    ++gables;
    const ZoneSection& prev = sections[(k + sections.GetElemCount() - 1) % sections.GetElemCount()];
    const TVector3 e0 = prev.fBottom->Get3DPos();
    const TVector3 e1 = sections[k].fBottom->Get3DPos();
    // On a gable the profile's x runs along the edge from its start, not across its middle: the
    // point (1, 0.3) stands one unit from e0 and 0.3 up.
    const TVector3 expected = e0 + (e1 - e0) / (e1 - e0).GetLength() + TVector3(0, 0, 0.3f);
    EXPECT_NEAR((placed[k].fPosition - expected).GetLength(), 0, 1e-5) << k;
  }
  // Without this count the test would pass even if no section were a gable and the loop checked
  // nothing.
  EXPECT_EQ(gables, 2u);
}

// Every index of every overlay names a vertex that was written: the example levels in both
// modes, plan and 3D.
TEST_F(DisplayOverlayTest, EveryOverlayIndexNamesAWrittenVertex) {
  for (const char* name : {"walls.scene", "house.scene", "castle.scene", "rooms.scene", "openings.scene",
                           "roofs.scene", "attic.scene", "stairway.scene"}) {
    ASSERT_EQ(ReadExample(name), MC_S_OK) << name;
    for (const uint8 holeEdition : {uint8{0}, uint8{1}}) {
      Data().fHoleEditionMode = holeEdition;
      BuildingCache cache;
      cache.SetPrimitive(fBuilding);
      // Starts at -1, the selector that names no single level, and then takes each level in turn.
      for (int32 level = -1; level < static_cast<int32>(fBuilding->GetLevelCount()); ++level) {
        SCOPED_TRACE(std::string(name) + " level " + std::to_string(level));
        // All three parts are invalidated before they are validated, otherwise the overlays of the
        // previous selector would be checked again.
        cache.InvalidateCache();
        cache.Invalidate2DData();
        cache.Invalidate3DData();
        cache.ValidateCache();
        cache.Validate2DData(level);
        cache.Validate3DData(level);
        for (const TSegmentMesh* mesh : {&cache.GetPlanSegments(), &cache.Get3DSegments()}) {
          // Segments carry one colour each, whereas points carry one colour and one index for each
          // vertex.
          EXPECT_EQ(mesh->fColors.GetElemCount(), mesh->fSegments.GetElemCount());
          for (const TIndex2& s : mesh->fSegments) {
            EXPECT_LT(s.a, mesh->fVertices.GetElemCount());
            EXPECT_LT(s.b, mesh->fVertices.GetElemCount());
          }
        }
        for (const TPointMesh* mesh : {&cache.GetPlanPoints(), &cache.Get3DPoints()}) {
          EXPECT_EQ(mesh->fColors.GetElemCount(), mesh->fVertices.GetElemCount());
          EXPECT_EQ(mesh->fIndices.GetElemCount(), mesh->fVertices.GetElemCount());
          for (const uint32 index : mesh->fIndices) EXPECT_LT(index, mesh->fVertices.GetElemCount());
        }
      }
    }
  }
}

}  // namespace
