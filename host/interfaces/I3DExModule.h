#pragma once
// What a modeler module implements; the host calls it on its user-interface thread.

#include "host/IMCUnknown.h"
#include "host/TMCArray.h"

struct IMFDropCandidate;
struct IMFPart;

struct TToolBarInfo {
  int32 fResourceId = 0;
  uint32 fResourceType = 0;
  uint32 fOwnerModule = 0;
};

struct I3DExModule : public IMCUnknown {
  virtual MCResult Initialize(IMCUnknown* object) = 0;
  virtual MCResult Destroy() = 0;
  virtual MCResult Hydrate() = 0;
  virtual MCResult Dehydrate() = 0;
  virtual MCResult Activate() = 0;
  virtual MCResult Deactivate() = 0;
  virtual MCResult BuildMenuBar() = 0;
  virtual MCResult AboutToCloseMainWindow() = 0;
  virtual int32 SelfMenuAction(int32 command) = 0;
  virtual MCResult SelfPrepareMenus() = 0;
  virtual MCResult SelfToolAction(int32 oldTool, int32 newTool) = 0;
  virtual MCResult GetToolDropCandidate(IMFDropCandidate** candidate, int32 tool, IMFPart* toolbar) = 0;
  virtual void* GetExtensionDataBuffer() = 0;
  virtual uint32 GetParamsBufferSize() = 0;
  virtual uint32 GetPrefsBufferSize() = 0;
  virtual MCResult GetToolBarsInfo(TMCClassArray<TToolBarInfo>& toolbars) = 0;
  // The host module object the host made for this module (set before Initialize).
  virtual MCResult SetHostModule(IMCUnknown* module) = 0;

 protected:
  ~I3DExModule() = default;
};
