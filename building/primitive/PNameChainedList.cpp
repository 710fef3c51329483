#include "building/primitive/PNameChainedList.h"

#include "building/primitive/BuildingConstants.h"

NameChainedList::~NameChainedList() {
  // One link at a time: a long chain released link by link would recurse once per name.
  Name* name = fHead.Detach();
  while (name) {
    Name* next = name->DetachNext();
    name->Release();
    name = next;
  }
}

Name* NameChainedList::GetOrAdd(const TMCString& text) {
  for (Name* name = fHead; name; name = name->GetNext())
    if (name->GetText() == text) return name;
  TMCCountedPtr<Name> added;
  Name::Create(&added, text);
  added->SetNext(fHead);
  fHead = added;
  ++fCount;
  return added;
}

const TMCString& NameChainedList::GetNameStr(int32 index) const {
  Name* name = fHead;
  for (int32 i = 0; name && i < index; ++i) name = name->GetNext();
  return name ? static_cast<const TMCString&>(name->GetText()) : kNoName;
}
