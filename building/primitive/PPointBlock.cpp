/*
 * Writes a point as one block and reads it back. The writer puts the position first and the common
 * entries after it; the reader accepts entries in whatever order they come, taking the position
 * itself and passing the rest to the common base. The stream's result code steers both.
 */
#include "building/primitive/PPointBlock.h"

#include <cmath>

#include "host/interfaces/IShTokenStream.h"

MCResult WritePointBlock(const CommonPoint& point, IShTokenStream* stream, uint32 transient) {
  MCResult result = stream->BeginBlock(MakeFourCC("Poin"));
  if (result == MC_S_OK) result = stream->WriteKeyword(MakeFourCC("Posi"));
  if (result == MC_S_OK) result = stream->WriteFloat2(point.GetPosition());
  if (result != MC_S_OK) return result;
  point.CommonBase::Write(stream, transient);
  return stream->EndBlock();
}

MCResult ReadPointBlock(CommonPoint& point, IShTokenStream* stream, uint32 transient, bool* placed) {
  if (placed) *placed = true;
  MCResult result = stream->NextToken();
  if (result != MC_S_OK) return result;
  if (!stream->IsBlockStart()) return MC_S_FALSE;
  // Steps past the block start, so an empty block ends the loop before its first pass.
  result = stream->NextToken();
  while (result == MC_S_OK && !stream->IsBlockEnd()) {
    if (stream->TokenKeyword() == MakeFourCC("Posi")) {
      TVector2 position;
      result = stream->ReadFloat2(position);
      const bool finite = std::isfinite(position.x) && std::isfinite(position.y);
      if (result == MC_S_OK && finite) point.SetPosition(position);
      if (result == MC_S_OK && !finite && placed) *placed = false;
    } else {
      point.CommonBase::Read(stream, point.GetData());
    }
    if (result == MC_S_OK) result = stream->NextToken();
  }
  // Reached also when the loop stopped on a stream error, so marks taken from a partly read block
  // are cleared too.
  point.ClearFlag(transient);
  return result;
}
