// The modeler's side of the host's properties panel: the client it registers, and the
// panel shown, activated and left with the room.

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/BuildingPropertiesClient.h"
#include "host/TMCException.h"
#include "host/interfaces/IPropertiesClient.h"
#include "host/interfaces/InterfaceIds.h"

void BuildingModeler::RegisterPropertiesClient() {
  if (!fPropertiesModule) return;
  TMCCountedPtr<IPropertiesClient> client;
  if (!fPropertiesClient || fPropertiesClient->QueryInterface(IID_IPropertiesClient, client.AsSlot()) != MC_S_OK || !client)
    throw TMCException(static_cast<MCResult>(kPanelMissingPart), "MBuildingModeler", __LINE__);
  fPropertiesModule->SetPropertiesClient(client.get());
}

void BuildingModeler::ShowPropertiesPanel(uint8 show) {
  if (fPropertiesModule) fPropertiesModule->ShowPanel(show);
}

void BuildingModeler::ActivatePropertiesPanel(uint8 active) {
  if (fPropertiesModule) fPropertiesModule->ActivatePanel(active);
}

void BuildingModeler::ReleasePropertiesClient() {
  // The client counts the modeler: it lets go first, so neither keeps the other alive.
  if (fPropertiesClient) fPropertiesClient->Detach();
  fPropertiesClient = nullptr;
}
