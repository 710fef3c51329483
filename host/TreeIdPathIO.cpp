/*
 * Writes a tree-id path as one text line and reads back the part after its keyword. The writer
 * chains result codes and stops at the first failure, whereas the reader throws with the message
 * recorded on the stream.
 */
#include "host/TreeIdPathIO.h"

#include <cstdio>

#include "host/TMCException.h"

MCResult WriteTreeIdPath(TMCiostream& stream, uint32 keyword, const TTreeIdPath& path) {
  MCResult result = stream.BeginLine();
  if (!result) result = stream.WriteFourCC(keyword);
  if (!result) result = stream.WriteChar(' ');
  if (!result) result = stream.WriteUInt32(path.fIds.GetElemCount());
  for (uint32 i = 0; !result && i < path.fIds.GetElemCount(); ++i) {
    // After a comma WriteUInt32 adds no blank, so ids 3 and 17 come out as "2,3,17".
    result = stream.WriteChar(',');
    if (!result) result = stream.WriteUInt32(path.fIds[i]);
  }
  if (!result) result = stream.WriteEndOfLine();
  return result;
}

namespace {
[[noreturn]] void ThrowRead(TMCiostream& stream, int32 line) {
  throw TMCException(MC_E_STREAMREAD, __FILE__, line, stream.GetErrorMessage());
}
}  // namespace

void ReadTreeIdPath(TMCiostream& stream, TTreeIdPath& path) {
  uint32 count = 0;
  if (stream.ReadUInt32(count) != MC_S_OK) ThrowRead(stream, __LINE__);
  const uint64 remaining = stream.GetLength() - stream.Tell();
  // Each id needs at least a comma and one digit, so a count of 5 with 9 bytes left is refused
  // before Reserve runs.
  if (count > kMaxTreeIdPathLength || static_cast<uint64>(count) * 2 > remaining) {
    char what[96];
    std::snprintf(what, sizeof(what), "tree-id path: absurd count %u", static_cast<unsigned>(count));
    stream.SetError(MC_E_STREAMREAD, what);
    ThrowRead(stream, __LINE__);
  }
  // Ids collect in a local that is swapped in last, so a throw midway leaves `path` untouched.
  TTreeIdPath read;
  read.fIds.Reserve(count);
  for (uint32 i = 0; i < count; ++i) {
    stream.SkipBlanks();
    if (stream.Peek() != ',') {
      stream.SetError(MC_E_STREAMREAD, "tree-id path: missing comma before an id");
      ThrowRead(stream, __LINE__);
    }
    stream.Get();
    uint32 id = 0;
    if (stream.ReadUInt32(id) != MC_S_OK) ThrowRead(stream, __LINE__);
    read.fIds.AddElem(id);
  }
  path.fIds.SwapWith(read.fIds);
}
