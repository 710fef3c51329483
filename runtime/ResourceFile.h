#pragma once
// A bundle's resource file: its resource context, the components it registers (with
// the panel of a shader), its string lists and its part trees (JSON beside the bundle).

#include <map>
#include <string>
#include <vector>

#include "host/MCGUID.h"
#include "runtime/PartTemplate.h"

struct RegisteredComponent {
  std::string fName;
  MCGUID fClassId;
  int32 fPanelId = 0;  // its panel: part resource ("Panl", id); 0 when it has none
};

class ResourceFile {
 public:
  // Throws std::runtime_error naming the file and what is wrong with it.
  static ResourceFile Load(const std::string& path);

  const std::string& GetBundleName() const { return fBundleName; }
  uint32 GetContextType() const { return fContextType; }
  uint32 GetContextCreator() const { return fContextCreator; }
  const std::vector<RegisteredComponent>& GetComponents() const { return fComponents; }
  // Entry `index` (from 1) of list `listId`, or null.
  const std::string* FindString(int32 listId, int32 index) const;
  // The part tree of resource (type, id), or null.
  const PartTemplate* FindPart(uint32 type, int32 id) const;
  bool HasCursor(uint32 id) const;
  // The class id of the component of that name, or null.
  const MCGUID* FindComponent(const std::string& name) const;

 private:
  std::string fBundleName;
  uint32 fContextType = 0;
  uint32 fContextCreator = 0;
  std::vector<RegisteredComponent> fComponents;
  std::map<int32, std::vector<std::string>> fStringLists;
  std::map<std::pair<uint32, int32>, PartTemplate> fParts;
  std::vector<uint32> fCursors;
};

// "0x..." or decimal text of a 32-bit word; throws std::invalid_argument.
uint32 ParseWord(const std::string& text);
// A four-character code from its four characters; throws std::invalid_argument.
uint32 ParseFourCC(const std::string& text);
