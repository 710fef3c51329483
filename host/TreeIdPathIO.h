#pragma once
// The host SDK's tree-id path writer and reader (`TTreeIdPath::Write` and
// `TTreeIdPath::Read` of the host's SDK), as free functions on the underlying text
// stream of a token stream (`IShTokenStream::GetIOStream`). The building stores the
// path of its private scene group ("Priv") and of each inserted object's linked scene
// object ("Chil") this way.
//
// Form, on one line of its own: the keyword, one blank, the number of ids, a comma
// before each id, an end of line. An empty path is "Chil 0"; ids are unsigned decimal:
//     Chil 3,17,4,2

#include "host/FacetMesh.h"
#include "host/TMCiostream.h"

// Most ids a stored path may hold; a larger count is malformed input.
inline constexpr uint32 kMaxTreeIdPathLength = 4096;

// Ends the line that is open (if any) and starts a new one at the current indentation,
// then writes the path as above. Answers 0 or the stream's write error.
MCResult WriteTreeIdPath(TMCiostream& stream, uint32 keyword, const TTreeIdPath& path);

// Reads the count and the ids that follow the keyword, which the token reader has already
// taken (the cursor is right after it). The end of line is left to the token reader.
// A missing comma, a missing or malformed number, or a count above kMaxTreeIdPathLength
// or above what the rest of the stream can hold (two bytes per id) throws
// TMCException(MC_E_STREAMREAD = 0x80010024) whose message names the line; nothing is
// allocated beyond what the input holds. `path` is replaced only on success.
void ReadTreeIdPath(TMCiostream& stream, TTreeIdPath& path);
