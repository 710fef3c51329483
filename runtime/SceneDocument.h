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
// and lets it read its block. What the host does not read itself (top-level entries and
// blocks other than "Prim", and primitives that no bundle makes) is kept as the lines
// it was read from and written back byte for byte, in its place among the primitives;
// an unknown entry inside a primitive the host reads is skipped with a warning.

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

  // Answers 0, or the first error with `error` saying what went wrong and where. What
  // is kept unread or skipped is named, with its line, in `warnings`.
  MCResult Read(IShTokenStream& stream, const std::vector<Bundle*>& bundles, std::string& error,
                std::vector<std::string>& warnings);
  MCResult Write(IShTokenStream& stream) const;

  const std::vector<Primitive>& GetPrimitives() const { return fPrimitives; }
  // "Prim" blocks read, those kept unread included.
  uint32 GetPrimitiveBlockCount() const { return fPrimitiveBlocks; }
  void AddPrimitive(Primitive primitive) { fPrimitives.push_back(std::move(primitive)); }
  // Drops the components (before the bundles that made them are unloaded).
  void Clear() { fPrimitives.clear(); }

 private:
  // Lines kept as they were read, written before the primitive at index fBefore.
  struct KeptLines {
    std::size_t fBefore = 0;
    uint32 fFirstLine = 0;
    uint32 fLastLine = 0;  // 0: to the end of the input
    std::string fText;
  };

  // Reads the block of a "Prim" entry; `made` tells whether a bundle made and read it.
  MCResult ReadPrimitive(IShTokenStream& stream, const std::vector<Bundle*>& bundles, std::string& error,
                         std::vector<std::string>& warnings, bool& made);
  // Writes the kept lines that stand before primitive `before`, from `next` on.
  MCResult WriteKept(IShTokenStream& stream, std::size_t before, std::size_t& next) const;
  // Fills the text of the kept lines from the whole input.
  MCResult TakeKeptText(IShTokenStream& stream);

  std::vector<Primitive> fPrimitives;
  std::vector<KeptLines> fKept;
  uint32 fPrimitiveBlocks = 0;
};

// A class id in the form a document stores it: "Clas 4 W1 W2 W3 W4", signed decimals.
std::string DocumentClassId(const MCGUID& id);

// The document in the file at `path`; errors and warnings as for SceneDocument::Read
// (a file that cannot be opened is an error too).
MCResult ReadSceneFile(const std::string& path, const std::vector<Bundle*>& bundles, SceneDocument& document,
                       std::string& error, std::vector<std::string>& warnings);
// Writes `document` to a new file at `path`.
MCResult WriteSceneFile(const std::string& path, const SceneDocument& document, std::string& error);
