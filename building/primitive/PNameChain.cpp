#include "building/primitive/PNameChain.h"

NameChain::~NameChain() {
  // One link at a time: a long chain released link by link would recurse once per name.
  Name* name = fHead.Detach();
  while (name) {
    Name* next = name->DetachNext();
    name->Release();
    name = next;
  }
}

uint64 NameChain::Hash(const TMCString& text) {
  // FNV-1a over the bytes: names are compared byte for byte, so they hash that way.
  uint64 hash = 14695981039346656037ull;
  const char* bytes = text.StrGet();
  for (uint32 i = 0; i < text.Length(); ++i) {
    hash ^= static_cast<uint8>(bytes[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

uint64 NameChain::SlotOf(const TMCString& text) const {
  const uint64 mask = fSlots.GetElemCount() - 1;
  uint64 slot = Hash(text) & mask;
  while (fSlots[slot] && !(fSlots[slot]->GetText() == text)) slot = (slot + 1) & mask;
  return slot;
}

Name* NameChain::Find(const TMCString& text) const {
  if (fLastSlot < fSlots.GetElemCount()) {
    Name* last = fSlots[fLastSlot];
    if (last && last->GetText() == text) return last;
  }
  if (fSlots.IsEmpty()) return nullptr;
  const uint64 slot = SlotOf(text);
  if (fSlots[slot]) fLastSlot = static_cast<uint32>(slot);
  return fSlots[slot];
}

void NameChain::GrowIndex() {
  TMCArray<Name*> slots;
  slots.SetElemCount(fSlots.IsEmpty() ? 16 : 2 * fSlots.GetElemCount());
  for (Name*& slot : slots) slot = nullptr;
  fSlots.SwapWith(slots);
  for (Name* name : slots)
    if (name) fSlots[SlotOf(name->GetText())] = name;
}

Name* NameChain::Add(const TMCString& text) {
  if (2 * (fIndexed + 1) > fSlots.GetElemCount()) GrowIndex();
  TMCCountedPtr<Name> added;
  Name::Create(&added, text);
  added->SetNext(fHead);
  fHead = added;
  fSlots[SlotOf(text)] = added;
  ++fIndexed;
  return added;
}
