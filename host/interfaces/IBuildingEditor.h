#pragma once
// The building plug-in's edit verbs, for our headless host (IID_IBuildingEditor, answered
// by the building primitive). A verb line is what the modeler's session would log, such
// as "select-walls 0,2" or "offset 0.5,0"; lines follow one another in one session (the
// level a "level" line chose stays chosen).

#include "host/IMCUnknown.h"
#include "host/TMCString.h"

// What one verb line did.
enum EEditVerbResult : int32 {
  kEditVerbDone = 0,
  kEditVerbRefused = 1,   // the document refuses it (nothing named, nothing to make)
  kEditVerbUnparsed = 2,  // not a verb, or its arguments cannot be read
};

struct IBuildingEditor : public IMCUnknown {
  // Runs one verb line; what it prints (the setters' old values, a refusal's reason) is
  // appended to `output`, one line each.
  virtual int32 RunEditVerb(const char* line, TMCString& output) = 0;
  // The selection summary, one "name value" line per field.
  virtual void DescribeStatus(TMCString& text) = 0;

 protected:
  ~IBuildingEditor() = default;
};
