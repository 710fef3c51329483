// The modeler module: binding, window and panes, preferences, colours, title, life cycle.

#include <cmath>
#include <limits>

#include "ModelerFixture.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/I3DEditorHostPart.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/ChangeService.h"

namespace {

class ModelerModuleTest : public ModelerFixture {
 protected:
  std::string WindowTitle() {
    TMCCountedPtr<IMFWindow> window;
    // The title is read through the window's interface, so the window must be open; there is no
    // null check.
    static_cast<IMFPart*>(Window())->QueryInterface(IID_IMFWindow, window.AsSlot());
    TMCString255 title;
    window->GetTitle(title);
    return title.StrGet();
  }
  void GridSpacing(int32 plane, float& u, float& v) {
    TMCCountedPtr<I3DShGridPlane> grid;
    fModeler->GetWorkingBox()->GetPlane(&grid, plane);
    grid->GetGridSpacing(u, v);
  }
};

// Walks through the refusals in order and then binds for real. A refused object leaves no window
// and no building behind, and it does not use up the group: after the document is turned down, the
// right primitive still binds without a second group.
TEST_F(ModelerModuleTest, InitializeRefusesNullAPrimitiveBeforeTheGroupAndANonPrimitiveAfterIt) {
  EXPECT_EQ(fModeler->Initialize(nullptr), kModelerBadObject);
  EXPECT_EQ(fModeler->Initialize(HostPrimitive()), kModelerBadObject);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(fModeler->GetBuildingNoAddRef(), nullptr);
  TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
  EXPECT_EQ(fModeler->Initialize(static_cast<I3DShGroup*>(group.get())), MC_S_OK);
  EXPECT_EQ(fModeler->Initialize(static_cast<IMFDocument*>(fDocument.get())), kModelerBadObject);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(fModeler->Initialize(HostPrimitive()), MC_S_OK);
  EXPECT_EQ(fModeler->GetBuildingNoAddRef(), fBuilding.get());
}

TEST_F(ModelerModuleTest, BindingMakesTheWindowItsFourPanesAndListenersOnFiveChannels) {
  Open();
  ASSERT_EQ(fHostModule->GetWindows().size(), 1u);
  // Counted from the start of the log, so a second window made at any time during the set-up or
  // the opening would show.
  EXPECT_EQ(Count(LogFrom(0), "module.CreateWindowFromResource 1407"), 1u);
  ASSERT_EQ(fModeler->GetPaneCount(), 4u);
  for (uint32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The three checks tie the ends together: the part knows its modeler, carries the id that its
    // index gives, and points to the host pane found under that same id.
    EXPECT_EQ(fModeler->GetPane(i)->GetModeler(), fModeler.get());
    EXPECT_EQ(fModeler->GetPanePart(i)->GetIMFPartID(), kFirstPaneId + i);
    EXPECT_EQ(fModeler->GetPane(i)->Get3DEditorHostPanePart(), static_cast<I3DEditorHostPanePart*>(HostPaneOf(i)));
  }
  ChangeService& changes = fEnvironment->Changes();
  // The modeler posts on the selection channel and hears it nowhere: only the host's
  // properties panel does, which the panel's client hands it to.
  EXPECT_EQ(changes.GetSelectionChannel().GetListeners().GetCount(), 1u);
  EXPECT_EQ(changes.GetGlobalChannel().GetListeners().GetCount(), 1u);
  EXPECT_EQ(fHostModule->GetListenerCount(), 1u);
  DocumentScene& scene = fDocument->GetDocumentScene();
  // The scene has two channels of its own, and the modeler must be the single listener on each.
  for (bool time : {false, true}) {
    TMCCountedPtr<IChangeChannel> channel;
    if (time)
      scene.GetTimeChannel(&channel);
    else
      scene.GetSceneChannel(&channel);
    EXPECT_EQ(dynamic_cast<ChangeChannel*>(channel.get())->GetListeners().GetCount(), 1u) << time;
  }
  // The update channel is heard: an update run reaches every pane.
  fModeler->ImmediateUpdate(0, 0);
  // Opening may already have invalidated the panes, so the counts are compared with zero and not
  // with an exact number.
  for (uint32 i = 0; i < 4; ++i) EXPECT_GT(HostPaneOf(i)->GetInvalidations(), 0) << i;
  EXPECT_EQ(fModeler->GetEditorHostPart() != nullptr, true);
  EXPECT_EQ(fModeler->GetActiveLevel(), 0);
}

// The building's flag decides who wins. While it is 1, opening copies the preferences into the
// building and sets it to 0; a later modeler finds 0 and leaves the building's values alone, so
// the spacing stays 0.5 although the preferences now say 2.0.
TEST_F(ModelerModuleTest, ANewBuildingTakesThePreferencesOnceAndKeepsItsOwnValuesAfter) {
  Prefs().fGridSpacing = 0.5f;
  Prefs().fSnapDistance = 0.125f;
  Prefs().fDefaults[3] = 0.3f;
  ASSERT_EQ(fBuilding->GetData().fTakeModelerPreferences, 1);
  Open();
  const BuildingPrimData& data = fBuilding->GetData();
  EXPECT_EQ(data.fTakeModelerPreferences, 0);
  EXPECT_EQ(data.fGridSpacing, 0.5f);
  EXPECT_EQ(data.fSnapDistance, 0.125f);
  EXPECT_EQ(data.fDefaultWallThickness, 0.3f);
  // The first modeler gives up its window and building before a second one is bound to the same
  // building and module.
  fModeler->AboutToCloseMainWindow();
  fModeler->Destroy();
  Prefs().fGridSpacing = 2.0f;
  fModeler.Adopt(new BuildingModeler());
  fModeler->SetHostModule(static_cast<I3DShModule*>(fHostModule.get()));
  Open();
  EXPECT_EQ(fBuilding->GetData().fGridSpacing, 0.5f);
}

// A box of 41 by 10 by 8 has half sizes 20.5, 5 and 4. The placement shifts it so that its low
// corner lands on grid lines in plan and on zero in height: -20.5 + 2.5 = -18, -5 + 2 = -3 and -4
// + 4 = 0, with a spacing of 3.
TEST_F(ModelerModuleTest, TheWorkingBoxGridAndMagnitudeFollowTheBuildingsSpacingAndSize) {
  Prefs().fWorkingBox[0] = 41.0f;
  Prefs().fWorkingBox[1] = 10.0f;
  Prefs().fWorkingBox[2] = 8.0f;
  Prefs().fGridSpacing = 3.0f;
  Open();
  TBBox3D box;
  fModeler->GetWorkingBox()->GetBox(box);
  EXPECT_EQ(box.fMin, TVector3(-20.5f, -5.0f, -4.0f));
  EXPECT_EQ(box.fMax, TVector3(20.5f, 5.0f, 4.0f));
  TTransform3D placement;
  fModeler->GetWorkingBox()->GetPlacement(placement);
  // trunc(20.5 / 3) * 3 = 18, trunc(5 / 3) * 3 = 3: grid lines through the origin.
  EXPECT_EQ(placement.fTranslation, TVector3(2.5f, 2.0f, 4.0f));
  for (int32 plane = 0; plane < 3; ++plane) {
    float u = 0, v = 0;
    GridSpacing(plane, u, v);
    EXPECT_EQ(u, 3.0f);
    EXPECT_EQ(v, 3.0f);
  }
  EXPECT_EQ(fModeler->GetWorkingBox()->GetCurrentPlane(), 0);
  float first = 0, second = 0;
  fModeler->GetEditorHostPart()->GetViewValues(first, second);
  EXPECT_EQ(first, 1.5f);
  // The magnitude shown by the editor and the one stored in the building must agree; with a
  // spacing of 3 both are 1.5.
  EXPECT_EQ(fBuilding->GetData().fSceneMagnitude, 1.5f);
}

// Covers zero, a negative, a positive value too small to use, NaN and infinity. Each is put
// straight into the building, as a stored value could be.
TEST_F(ModelerModuleTest, ASpacingThatIsNoUsableLengthGivesNoOffsetAndNeverReachesTheHost) {
  for (const float spacing : {0.0f, -1.0f, 1.0e-6f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(spacing);
    // With the flag at 1, opening would overwrite the spacing under test with the one from the
    // preferences.
    fBuilding->GetData().fTakeModelerPreferences = 0;
    fBuilding->GetData().fGridSpacing = spacing;
    // The first pass opens the modeler with the bad spacing in place; the later passes change it
    // under an open modeler and ask for the working box again.
    if (!Window()) Open();
    fModeler->DefaultWorkingBox();
    TTransform3D placement;
    fModeler->GetWorkingBox()->GetPlacement(placement);
    const BuildingPrimData& data = fBuilding->GetData();
    // The offset is the plain half size, which means that no whole number of grid steps was taken
    // off it.
    EXPECT_EQ(placement.fTranslation, TVector3(data.fWorkingBoxX / 2, data.fWorkingBoxY / 2, data.fWorkingBoxZ / 2));
    float u = 0, v = 0;
    GridSpacing(0, u, v);
    // Both halves are needed: NaN fails the comparison with zero, while infinity passes it and is
    // caught by isfinite.
    EXPECT_TRUE(u > 0 && std::isfinite(u));
    EXPECT_TRUE(std::isfinite(fBuilding->GetData().fSceneMagnitude));
  }
}

// Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, 0.25 gives 63,
// 0.999 gives 254 and 0.002 gives 0. Values above 1 become 255, and negative ones and NaN become
// 0. The preference's alpha is not carried over: colour 0 has alpha 0 and still ends with 255.
TEST_F(ModelerModuleTest, PreferenceColoursBecomeTheBuildingsColourWordsClampedToTheirRange) {
  Prefs().fColors[0] = {1.0f, 0.5f, 0.25f, 0.0f};
  Prefs().fColors[4] = {2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f};
  Prefs().fColors[7] = {0.999f, 0.002f, 1.0f, 1.0f};
  Open();
  const TMCColorRGBA8* colors = fBuilding->GetData().fColors;
  EXPECT_EQ(colors[0], (TMCColorRGBA8{255, 127, 63, 255}));
  EXPECT_EQ(colors[4], (TMCColorRGBA8{255, 0, 0, 255}));
  EXPECT_EQ(colors[7], (TMCColorRGBA8{254, 0, 255, 255}));
}

TEST_F(ModelerModuleTest, UnitValuesAndLabelSizesOutOfRangeFallBack) {
  struct Case {
    int32 fUnit;
    int32 fCacheUnit;
    int16 fLabelSize;
    int16 fDrawnSize;
  };
  // The cases sit on both sides of each limit. Units 0 to 11 are kept, and 12 and -1 become 0;
  // label sizes 4 to 96 are kept, and 97 and 3 become 11.
  for (const Case& c : {Case{8, 8, 14, 14}, Case{11, 11, 96, 96}, Case{12, 0, 97, 11}, Case{-1, 0, 3, 11},
                        Case{0, 0, 4, 4}}) {
    SCOPED_TRACE(c.fUnit);
    Prefs().fUnits[0] = c.fUnit;
    Prefs().fUnits[1] = c.fUnit;
    Prefs().fLabelSize = c.fLabelSize;
    std::string error;
    if (!Window()) Open();
    // The values above are written straight into the buffer. Once the modeler is open, this change
    // made through the host is the one step between those writes and the checks, so it has to make
    // the modeler read the whole record again.
    ASSERT_TRUE(fHostModule->SetPreference("DSna", "1", error)) << error;
    EXPECT_EQ(fModeler->GetDisplayCache().GetLengthUnit(), c.fCacheUnit);
    // The whole word has to equal the unit, so no other bit may be set in it for these cases.
    EXPECT_EQ(fModeler->GetDisplayCache().GetPreferences(), static_cast<uint32>(c.fCacheUnit));
    EXPECT_EQ(PrefsLabelSize(Prefs()), c.fDrawnSize);
  }
}

// All five colours make the cached meshes and colours stale, but colours 3 and 4 leave the redraw
// to a later update. The redraw is recognised by the begin-update message in the log.
TEST_F(ModelerModuleTest, AColourChangeStalesTheCacheAndRedrawsAtOnceOnlyForColoursZeroTwoAndNine) {
  AddSquare();
  Open();
  struct Case {
    const char* fField;
    bool fRedraw;
  };
  for (const Case& c : {Case{"color4Red", false}, Case{"color0Red", true}, Case{"color2Blue", true},
                        Case{"color9Green", true}, Case{"color3Red", false}}) {
    SCOPED_TRACE(c.fField);
    // The previous pass left the cache stale, so it is filled again here; otherwise the checks
    // below would pass without the colour change having done anything.
    fModeler->GetCurrentSegmentMesh(1);
    fModeler->GetCurrentFacetMesh(nullptr, 1, 1);
    ASSERT_TRUE(fModeler->GetDisplayCache().Is2DDataValid());
    const std::size_t from = LogSize();
    std::string error;
    ASSERT_TRUE(fHostModule->SetPreference(c.fField, "0.0625", error)) << error;
    EXPECT_FALSE(fModeler->GetDisplayCache().Is2DDataValid());
    EXPECT_FALSE(fModeler->GetDisplayCache().Is3DDataValid());
    EXPECT_FALSE(fModeler->GetDisplayCache().AreColorsValid(1, false));
    EXPECT_EQ(Count(LogFrom(from), "PostMessage 0x42676e55"), c.fRedraw ? 1u : 0u);
  }
}

TEST_F(ModelerModuleTest, TheTitleReadsObjectNameTheResourceTextThenTheDocumentName) {
  Open();
  TMCString255 text;
  {
    // The context lives just for this block, so the plug-in's text is loaded inside it and nothing
    // later depends on it.
    const ResourceContext context;
    context.LoadString(text, 157, 1);
  }
  EXPECT_EQ(WindowTitle(), std::string("House") + text.StrGet() + "street");
  fDocument->GetDocumentScene().RenameObject(fObject, "Villa");
  // No call is made on the modeler after the rename, so the new title shows that it hears the
  // scene's change by itself.
  EXPECT_EQ(WindowTitle(), std::string("Villa") + text.StrGet() + "street");
}

TEST_F(ModelerModuleTest, WithoutAPreferencesRecordTheHostDefaultsApply) {
  TMCCountedPtr<HostModule> bare;
  // A buffer of zero bytes leaves the modeler without a record to read.
  bare.Adopt(new HostModule(fEnvironment->Changes(), fParts, fDocument, 0));
  fModeler->SetHostModule(static_cast<I3DShModule*>(bare.get()));
  // The fixture's pointer has to follow the swap, because Window() and TearDown work on the module
  // that makes the windows.
  fHostModule = bare;
  Open();
  EXPECT_EQ(fModeler->GetModelerPrefs(), nullptr);
  EXPECT_EQ(fModeler->GetPrefsOrDefaults().fLabelSize, 11);
  EXPECT_EQ(fBuilding->GetData().fColors[0], PrefsColorToBytes(HostDefaultModelerPrefs().fColors[0]));
  const TSegmentMesh* grid = fModeler->GetLevelGridSegmentMesh(2.0f);
  ASSERT_EQ(grid->fColors.GetElemCount(), 4u);
  // The grid takes colour 3 with its own alpha, unlike the building's colour words, whose alpha is
  // fixed at 255.
  const TMCColorRGBA& c = HostDefaultModelerPrefs().fColors[3];
  EXPECT_EQ(grid->fColors[0], (TMCColorRGBA8{PrefsChannelToByte(c.red), PrefsChannelToByte(c.green),
                                             PrefsChannelToByte(c.blue), PrefsChannelToByte(c.alpha)}));
}

TEST_F(ModelerModuleTest, TheLevelGridSurroundsTheBuildingOrTheTenByTenSquareWhenItIsEmpty) {
  Open();
  const TSegmentMesh* empty = fModeler->GetLevelGridSegmentMesh(1.0f);
  ASSERT_EQ(empty->fVertices.GetElemCount(), 4u);
  // The square is centred on the origin, from -5 to 5, and its height is the argument passed in.
  EXPECT_EQ(empty->fVertices[0], TVector3(-5, -5, 1));
  EXPECT_EQ(empty->fVertices[2], TVector3(5, 5, 1));
  AddSquare();
  // The box was already asked for while the building was empty, so it has to be measured again for
  // the new walls to count.
  fBuilding->InvalidateBoundingBox();
  const TSegmentMesh* square = fModeler->GetLevelGridSegmentMesh(3.0f);
  ASSERT_EQ(square->fSegments.GetElemCount(), 4u);
  // The bounds are one-sided: a box that reaches beyond the corner points at 0 and 4 passes too.
  EXPECT_LT(square->fVertices[0].x, 0.01f);
  EXPECT_GT(square->fVertices[2].x, 3.99f);
  EXPECT_EQ(square->fVertices[2].z, 3.0f);
  // The fourth segment runs from vertex 3 back to vertex 0 and closes the outline.
  EXPECT_EQ(square->fSegments[3].a, 3u);
  EXPECT_EQ(square->fSegments[3].b, 0u);
}

TEST_F(ModelerModuleTest, CloseAndDestroyCloseTheWindowOnceAndGiveEveryReferenceBack) {
  // The fixture's own modeler goes first, so that the counts taken next are those of a building
  // and host without a modeler.
  fModeler = nullptr;
  const uint32 buildingReferences = fBuilding->GetOwnRefCount();
  const int64_t live = LiveAllocations();
  {
    // Two references hold this modeler, the local one and the fixture's. Both must be gone by the
    // end of the block for the counts after it to match.
    TMCCountedPtr<BuildingModeler> modeler;
    modeler.Adopt(new BuildingModeler());
    fModeler = modeler;
    fModeler->SetHostModule(static_cast<I3DShModule*>(fHostModule.get()));
    Open();
    EXPECT_GT(fBuilding->GetOwnRefCount(), buildingReferences);
    const std::size_t from = LogSize();
    EXPECT_EQ(fModeler->Deactivate(), MC_S_OK);
    EXPECT_EQ(fModeler->Dehydrate(), MC_S_OK);
    EXPECT_EQ(fModeler->AboutToCloseMainWindow(), MC_S_OK);
    EXPECT_EQ(fModeler->Destroy(), MC_S_OK);
    EXPECT_EQ(Count(LogFrom(from), ".Close"), 1u);
    // The module still lists the window after it is closed, which is why the loop below has to
    // prepare it for destruction.
    EXPECT_TRUE(Window()->IsClosed());
    EXPECT_EQ(fModeler->GetPaneCount(), 0u);
    fModeler = nullptr;
  }
  for (const TMCCountedPtr<HostPart>& window : fHostModule->GetWindows()) window->PrepareToDestroy();
  EXPECT_EQ(fBuilding->GetOwnRefCount(), buildingReferences);
  EXPECT_EQ(fHostModule->GetListenerCount(), 0u);
  EXPECT_EQ(fEnvironment->Changes().GetGlobalChannel().GetListeners().GetCount(), 0u);
  EXPECT_EQ(LiveAllocations(), live);
}

// Skips the usual warning that the window is about to close, so Destroy has to close it itself.
// The late call afterwards must find nothing left to close, and the count stays at 1.
TEST_F(ModelerModuleTest, DestroyAloneClosesTheWindowBeforeLettingItGo) {
  Open();
  const std::size_t from = LogSize();
  fModeler->Destroy();
  EXPECT_EQ(Count(LogFrom(from), ".Close"), 1u);
  fModeler->AboutToCloseMainWindow();
  EXPECT_EQ(Count(LogFrom(from), ".Close"), 1u);
}

// Runs without Open: the sizes and the toolbar are answered by a modeler that has a module but no
// building.
TEST_F(ModelerModuleTest, TheModuleAnswersItsBufferSizesToolBarAndMiniModeler) {
  EXPECT_EQ(fModeler->GetParamsBufferSize(), 4u);
  // Written as a number, so a change to the record's layout that alters its size fails here.
  EXPECT_EQ(fModeler->GetPrefsBufferSize(), 272u);
  EXPECT_NE(fModeler->GetExtensionDataBuffer(), nullptr);
  TMCClassArray<TToolBarInfo> toolbars;
  EXPECT_EQ(fModeler->GetToolBarsInfo(toolbars), MC_S_OK);
  ASSERT_EQ(toolbars.GetElemCount(), 1u);
  EXPECT_EQ(toolbars[0].fResourceId, 8007);
  EXPECT_EQ(toolbars[0].fResourceType, 0x54424152u);
  EXPECT_EQ(toolbars[0].fOwnerModule, 0x4275694Du);
  TMCCountedPtr<I3DExMiniModeler> mini;
  ASSERT_EQ(fModeler->QueryInterface(IID_I3DExMiniModeler, mini.AsSlot()), MC_S_OK);
  TMCCountedPtr<IMFPart> part;
  // The mini modeler refuses an object that is no primitive with the same code as Initialize, but
  // it takes a primitive without a group before it.
  EXPECT_EQ(mini->CreateMiniModelerUI(&part, static_cast<IMFDocument*>(fDocument.get()), fDocument), kModelerBadObject);
  EXPECT_EQ(mini->CreateMiniModelerUI(&part, HostPrimitive(), fDocument), MC_S_OK);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(fModeler->GetBuildingNoAddRef(), fBuilding.get());
  EXPECT_EQ(mini->CleanUp(), MC_S_OK);
  // CleanUp undoes the binding that CreateMiniModelerUI made.
  EXPECT_EQ(fModeler->GetBuildingNoAddRef(), nullptr);
}

}  // namespace
