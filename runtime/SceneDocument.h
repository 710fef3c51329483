#pragma once
// A scene document of the headless host: a token stream of primitive blocks, each with
// the primitive's class id, its name and the primitive's own block:
//
//   Prim {
//     Clas 4 -1047860737 1090137554 -1266074947 -1278616503
//     Name "House"
//     Data {
//       Buil {
//         ...
//       }
//     }
//   }
//
// Reading makes each primitive through the first bundle whose factory knows its class
// and lets it read its block; entries and blocks the reader does not know are skipped.
// Writing writes the primitives back in the order they were read.

#include <string>
#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IExStreamIO.h"
#include "host/interfaces/IShTokenStream.h"
#include "runtime/Bundle.h"

class SceneDocument {
 public:
  struct Primitive {
    MCGUID fClassId;
    std::string fName;
    TMCCountedPtr<IExStreamIO> fComponent;
  };

  // Answers 0, or the first error with `error` saying what went wrong and where. A
  // primitive of a class that no bundle makes is skipped and named in `warnings`.
  MCResult Read(IShTokenStream& stream, const std::vector<Bundle*>& bundles, std::string& error,
                std::vector<std::string>& warnings);
  MCResult Write(IShTokenStream& stream) const;

  const std::vector<Primitive>& GetPrimitives() const { return fPrimitives; }
  void AddPrimitive(Primitive primitive) { fPrimitives.push_back(std::move(primitive)); }
  // Drops the components (before the bundles that made them are unloaded).
  void Clear() { fPrimitives.clear(); }

 private:
  MCResult ReadPrimitive(IShTokenStream& stream, const std::vector<Bundle*>& bundles, std::string& error,
                         std::vector<std::string>& warnings);

  std::vector<Primitive> fPrimitives;
};

// The document in the file at `path`; errors and warnings as for SceneDocument::Read
// (a file that cannot be opened is an error too).
MCResult ReadSceneFile(const std::string& path, const std::vector<Bundle*>& bundles, SceneDocument& document,
                       std::string& error, std::vector<std::string>& warnings);
// Writes `document` to a new file at `path`.
MCResult WriteSceneFile(const std::string& path, const SceneDocument& document, std::string& error);
