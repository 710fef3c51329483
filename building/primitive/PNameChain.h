#pragma once
// The chain of a building's names, newest first, with an index of them by text beside
// it: finding a name costs the same however many names the chain holds, and the chain
// keeps the order in which the modeler lists them.

#include "building/primitive/PName.h"
#include "host/TMCArray.h"

class NameChain : public TMCObject {
 public:
  NameChain() = default;
  NameChain(const NameChain&) = delete;
  NameChain& operator=(const NameChain&) = delete;
  ~NameChain();

  Name* GetHead() const { return fHead; }
  // The name whose text equals `text` byte for byte, or null.
  Name* Find(const TMCString& text) const;
  // Puts a new name of `text` at the head and into the index; throws 0x80010002 when
  // it cannot be made, leaving the chain as it was.
  Name* Add(const TMCString& text);

 private:
  static uint64 Hash(const TMCString& text);
  // The index slot of `text`: where its name is, or the free slot it would take.
  uint64 SlotOf(const TMCString& text) const;
  void GrowIndex();

  TMCCountedPtr<Name> fHead;
  // Borrowed names (the chain owns them), open addressed; a power of two in size, at
  // most half full, null where free.
  TMCArray<Name*> fSlots;
  uint32 fIndexed = 0;
  // The index slot of the name found last: a record's elements mostly repeat one name
  // (often the empty one), which is then not hashed again. A slot, not a pointer, keeps
  // the chain's record at its size.
  mutable uint32 fLastSlot = UINT32_MAX;
};
