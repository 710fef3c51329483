#pragma once
// The building's names: a chain from the newest name to the oldest. Names stay in the
// chain while the building lives, whether an element still uses them or not.

#include "building/primitive/PNameChain.h"

class NameChainedList {
 public:
  NameChainedList() = default;
  NameChainedList(const NameChainedList&) = delete;
  NameChainedList& operator=(const NameChainedList&) = delete;
  virtual ~NameChainedList();

  // The name whose text equals `text` byte for byte, added at the head when there is
  // none. Borrowed: the chain keeps it alive.
  Name* GetOrAdd(const TMCString& text);
  // The text of the name `index` steps from the head (0 or less: the newest); empty
  // when the chain is shorter.
  const TMCString& GetNameStr(int32 index) const;
  int32 GetCount() const { return fCount; }

 private:
  // The chain with its index, made with the first name: the record has room for one
  // pointer only.
  NameChain* fChain = nullptr;
  int32 fCount = 0;
};
