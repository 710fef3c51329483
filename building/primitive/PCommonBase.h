#pragma once
// Base of every building element: counted, with a flag word and an optional shared name.

#include "building/primitive/PName.h"
#include "host/TMCObject.h"

class BuildingPrimData;
struct IShTokenStream;

// Flag bits shared by every kind; each kind uses the bits from 0x10000 on for itself.
enum ECommonFlag : uint32 {
  kSelectedFlag = 0x1,
  kExtendedSelectionFlag = 0x2,
  kHiddenFlag = 0x4,
  kSavedSelectionFlag = 0x8,
};
// Marks of every kind that live only while a document is open (the extended and the
// saved selection): never written, cleared when read. Each kind adds its own.
inline constexpr uint32 kTransientFlags = kExtendedSelectionFlag | kSavedSelectionFlag;

class CommonBase : public TMCCountedObject {
 public:
  uint32 GetFlags() const { return fFlags; }
  void SetFlags(uint32 flags) { ChangeFlags(flags); }
  bool HasFlag(uint32 bits) const { return (fFlags & bits) != 0; }
  void SetFlag(uint32 bits) { ChangeFlags(fFlags | bits); }
  void ClearFlag(uint32 bits) { ChangeFlags(fFlags & ~bits); }

  // Counts the flag changes that can alter the element's mesh (see NoteMeshChange): the
  // level's mesh keeps an element's triangles while this count stays the same.
  uint32 GetMeshStamp() const { return fMeshStamp; }
  // Where the element's range lies among its level mesh's pieces, kept by that cache
  // (which checks it before use).
  uint32 GetMeshSlot() const { return fMeshSlot; }
  void SetMeshSlot(uint32 slot) const { fMeshSlot = slot; }

  Name* GetNameObject() const { return fName; }
  void SetNameObject(Name* name) { fName = name; }
  // The name's text, or the empty string.
  const TMCString& GetName() const;

  // Selecting also takes the element out of the extended selection; deselecting leaves
  // that bit as it was.
  virtual void SetSelection(uint8 select);

  // The entries every element block holds: "Flag" without the kind's `transient` marks,
  // and "Name" when the name has text.
  MCResult Write(IShTokenStream* stream, uint32 transient) const;
  // Takes the current keyword when it is one of the common entries, skips it otherwise;
  // a read name is shared through the building's chain of names.
  MCResult Read(IShTokenStream* stream, BuildingPrimData* data);

 protected:
  CommonBase() = default;
  CommonBase(const CommonBase&) = delete;
  CommonBase& operator=(const CommonBase&) = delete;

  void CopyBase(const CommonBase& source);

  // Called after every change of the flag word, with the word before it.
  virtual void FlagsChanged(uint32 before) { (void)before; }
  // For the kinds that have a mesh: a change other than setting some of `cacheBits` (the
  // bits a rebuild of the element's caches sets) counts, and answers true.
  bool NoteMeshChange(uint32 before, uint32 cacheBits);

 private:
  void ChangeFlags(uint32 flags) {
    if (flags == fFlags) return;
    const uint32 before = fFlags;
    fFlags = flags;
    FlagsChanged(before);
  }

  uint32 fFlags = 0;
  uint32 fMeshStamp = 0;
  mutable uint32 fMeshSlot = 0;
  TMCCountedPtr<Name> fName;
};
