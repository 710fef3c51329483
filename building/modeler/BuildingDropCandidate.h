#pragma once
// What travels with the mouse while a tool is dragged from the modeler's toolbar: the id
// of the tool, which the pane it is dropped on reads back as its data.

#include "host/sdk/TBasicPart.h"

class BuildingDropCandidate final : public TBasicDropCandidate {
 public:
  // The candidate behind the unknown that a query for CLSID_BuildingDropCandidate answers.
  static BuildingDropCandidate* FromUnknown(IMCUnknown* unknown);

  MC_FORWARD_UNKNOWN(TBasicUnknown)

  // Writes the tool id, the 4 bytes of an int32, to `data`, whatever the flavour.
  MCResult GetData(uint32 flavour, uint32 dragDropType, void* data) override;

  int32 GetToolId() const { return fToolId; }
  void SetToolId(int32 tool) { fToolId = tool; }

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  int32 fToolId = 0;
};
