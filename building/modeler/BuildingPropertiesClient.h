#pragma once
// The modeler's client of the host's properties panel (resource 7217): for the current
// selection it shows only the groups of controls that apply (wall, crenel, room, roof,
// object, point, hole outline, name), the selection's shading domains, the active level,
// the building defaults, the working box, the user shading domains and the reference
// images, and above the pages the tool tab (move, scale, rotate, camera). Edits come
// back through HandlePageHit: most post a command through a menu handler, the working
// box, reference images, domain names and level stepping write directly. Neither a load
// nor an edit lets an exception reach the host: it is logged and the load or edit ends.

#include "building/primitive/PPrimitiveStatus.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"
#include "host/sdk/TBasicPropertiesClient.h"

class BuildingModeler;
class BuildingPrim;
struct IMFPart;

inline constexpr int32 kPropertiesPanelId = 7217;
inline constexpr int16 kToolTabNodeId = 7300;
inline constexpr uint32 kPanelMissingPart = 0x80010005u;

class BuildingPropertiesClient final : public TBasicPropertiesClient {
 public:
  // Constructs the client (its channel and extra part) and hands it over counted.
  static void Create(IPropertiesModule* module, BuildingModeler* modeler, BuildingPropertiesClient** out);

  MCResult DataChanged(IChangeChannel* channel, uint32 code, IMCUnknown* object) override;
  MCResult GetSelectionChannel(IChangeChannel** channel) override;
  MCResult LoadPageData(IMFPart* panel) override;
  uint8 HandlePageHit(IMFPart* panel, int32 message, IMFResponder* source, void* data) override;
  MCResult GetExtraPart(IMFPart** part) override;
  MCResult GetExtraTabs(TMCClassArray<TPropertyTab>& tabs) override;
  MCResult UnLoadProperties(IMFPart* split) override;
  MCResult PreLoadProperties(IMFPart* split) override;
  MCResult GetPreferedSplit(int32& position, uint8& stored) override;
  MCResult StorePreferedSplit(int32 position) override;
  uint32 GetControllingModuleID() override;
  int32 GetPropResID() override { return kPropertiesPanelId; }

  IChangeChannel* GetOwnChannel() const { return fChannel.get(); }
  int32 GetSelectedDomainRow() const { return fSelectedDomainRow; }
  // Lets go of the modeler (which is going away), the properties module and the parts.
  void Detach();

 private:
  BuildingPropertiesClient(IPropertiesModule* module, BuildingModeler* modeler);
  ~BuildingPropertiesClient() override;

  void LoadToolTab(const PrimitiveStatus& status);
  void LoadStructurePage(IMFPart* panel, BuildingPrim& building, const PrimitiveStatus& status);
  void LoadObjectGroups(IMFPart* panel, const PrimitiveStatus& status);
  void LoadElementGroups(IMFPart* panel, BuildingPrim& building, const PrimitiveStatus& status);
  void LoadPointGroups(IMFPart* panel, const PrimitiveStatus& status);
  void LoadShadingPage(IMFPart* panel, BuildingPrim& building, const PrimitiveStatus& status);
  void LoadLevelPage(IMFPart* panel, BuildingPrim& building);
  void LoadDefaultsPage(IMFPart* panel, BuildingPrim& building);
  void LoadWorkingBoxPage(IMFPart* panel, BuildingPrim& building);
  void LoadDomainListPage(IMFPart* panel, BuildingPrim& building);
  void LoadBackdropPage(IMFPart* panel, BuildingPrim& building);

  void HandleEdit(IMFPart* part, uint32 id, BuildingPrim& building, const PrimitiveStatus& status);
  // The typed values of the tool tab (move, offset, angle, scale, size).
  void EditSelectionPosition(IMFPart* part, uint32 id, const PrimitiveStatus& status);
  // Working-box settings and reference images: written into the building directly.
  bool HandleDirectWrite(IMFPart* part, uint32 id, BuildingPrim& building);
  bool HandleLevelEdit(IMFPart* part, uint32 id, BuildingPrim& building);
  // The user domain list: its row chosen, a domain renamed, added or deleted.
  bool HandleDomainEdit(IMFPart* part, uint32 id, BuildingPrim& building);
  // "DiDn" and "DiUp": the active level one down or up.
  void StepActiveLevel(BuildingPrim& building, int32 step);

  TMCCountedPtr<BuildingModeler> fModeler;
  TMCCountedPtr<IMFPart> fExtraPart;
  TMCCountedPtr<IChangeChannel> fChannel;
  uint8 fDomainMenusBuilt = 0;
  int32 fSelectedDomainRow = -1;
  TMCArray<int32> fDomainKeys;
  TMCCountedPtr<IMFPart> fDomainList;
  TMCCountedPtr<IMFPart> fDomainName;
  bool fListening = false;
};
