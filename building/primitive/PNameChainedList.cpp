/*
 * Creates the chain with the first name, adds a text when the chain lacks it, and follows the
 * links to find a name by position.
 */
#include "building/primitive/PNameChainedList.h"

#include "building/primitive/BuildingConstants.h"
#include "host/TMCException.h"

NameChainedList::~NameChainedList() { delete fChain; }

Name* NameChainedList::GetOrAdd(const TMCString& text) {
  if (!fChain) {
    fChain = new NameChain();
    if (!fChain) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
  }
  if (Name* found = fChain->Find(text)) return found;
  Name* added = fChain->Add(text);
  // Counted after Add, so a throw leaves the count right.
  ++fCount;
  return added;
}

const TMCString& NameChainedList::GetNameStr(int32 index) const {
  Name* name = fChain ? fChain->GetHead() : nullptr;
  for (int32 i = 0; name && i < index; ++i) name = name->GetNext();
  return name ? static_cast<const TMCString&>(name->GetText()) : kNoName;
}
