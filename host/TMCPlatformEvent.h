#pragma once
// What the host tells a part about a press or a key: the modifiers a person holds and
// the event itself.

#include "TMCRect.h"

// The modifier keys by what they mean to a tool, each a byte set while held.
struct TMCModifiers {
  uint8 fExtend = 0;         // extends the selection
  uint8 fFreeMove = 0;       // moves without grid snapping
  uint8 fDirectionSnap = 0;  // snaps to the directions through neighbouring points
  uint8 fAlternate = 0;      // the tools' second meaning
};

enum EPlatformEventKind : uint32 {
  kEventNone = 0,
  kEventMouseDown = 1,
  kEventMouseUp = 2,
  kEventKeyDown = 3,
};

struct TMCPlatformEvent {
  uint32 fKind = kEventNone;
  TMCPoint fWhere;
  uint8 fExtendSelection = 0;  // the extend modifier at the time of the event
  uint16 fClickCount = 1;      // 2 for a double click
  uint32 fKeyCode = 0;         // 8 backspace, 27 escape, 127 delete, else the character
  TMCModifiers fModifiers;
};
