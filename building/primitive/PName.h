#pragma once
// A shared element name, one link of the building's chain of names.

#include "host/TMCCountedPtr.h"
#include "host/TMCObject.h"
#include "host/TMCString.h"

class Name : public TMCCountedObject {
 public:
  // Releases what `*out` held and hands over a new name with `text` and no next link;
  // throws 0x80010002 when it cannot be made.
  static void Create(Name** out, const TMCString& text);

  const TMCDynamicString& GetText() const { return fText; }
  Name* GetNext() const { return fNext; }
  void SetNext(Name* next) { fNext = next; }
  // Gives up the next link without releasing it, so a chain can be taken apart without
  // recursing through every link.
  Name* DetachNext() { return fNext.Detach(); }

 private:
  explicit Name(const TMCString& text) : fText(text) {}

  TMCDynamicString fText;
  TMCCountedPtr<Name> fNext;
};
