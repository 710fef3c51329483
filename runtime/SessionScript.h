#pragma once
// The lines of a `plughost session` script: one command a line, `#` starts a comment.
// docs/session-format.md holds the whole grammar.

#include <stdexcept>
#include <string>
#include <vector>

#include "host/TMCPlatformEvent.h"

// Where a command points: on the current pane's view plane (top x,y; front x,z; right
// y,z), a scene point projected into the pane, or a pane pixel.
struct ScriptPoint {
  enum EKind { kViewPlane, kProjected, kPixel };
  EKind fKind = kViewPlane;
  float fX = 0, fY = 0, fZ = 0;
  bool operator==(const ScriptPoint& o) const { return fKind == o.fKind && fX == o.fX && fY == o.fY && fZ == o.fZ; }
};

struct ScriptLine {
  enum EKind {
    kOpen, kPref, kView, kPane, kTool, kMove, kClick, kPress, kDrag, kRelease, kKey, kMenu,
    kAnswerDialog, kAnswerQuestion, kNoDrag, kUndo, kRedo, kSave, kClose, kOffset, kScaleBy, kRotate,
    kPanel, kSetPart, kChoose, kDrop, kAssemble
  };
  EKind fKind = kClose;
  int fLine = 0;
  std::vector<std::string> fWords;                            // open: scene [object]; pane, save: the name;
                                                              // assemble: the step [object]
  std::vector<std::pair<std::string, std::string>> fValues;  // pref and answer: NAME=VALUE; set, choose: the part and its value or item
  std::vector<ScriptPoint> fPoints;
  TMCModifiers fModifiers;
  bool fDouble = false;
  int32 fNumber = 0;  // tool (also a dropped one), menu, dialog and key ids; undo and redo counts
  bool fFlag = false; // ok, yes, on; set: a value is given
  // view: what the line sets (-1 / NaN: left alone)
  int32 fCamera = -1;
  int32 fMode = -1;
  float fScale = 0;
  bool fHasCentre = false;
  // offset DX,DY and scale FX,FY: the two values; rotate: the degrees in the first
  float fAmount[2] = {0, 0};
};

// A line that cannot be parsed: its number and what is wrong.
class ScriptSyntaxError : public std::runtime_error {
 public:
  ScriptSyntaxError(int line, const std::string& message) : std::runtime_error(message), fLine(line) {}
  int GetLine() const { return fLine; }

 private:
  int fLine;
};

// The command of one line; false for a blank or comment line. Throws ScriptSyntaxError.
bool ParseScriptLine(const std::string& text, int lineNumber, ScriptLine& line);
// Every command of a script; throws ScriptSyntaxError at the first line that cannot be
// parsed.
std::vector<ScriptLine> ParseScript(const std::string& text);
// The pane names: top, front, right, persp; -1 for another word.
int PaneIndex(const std::string& name);
