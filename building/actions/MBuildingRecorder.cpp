/*
 * Keeps a building's whole record in a memory stream and exchanges it with the live building.
 * SaveBuilding fills the snapshot before an edit; each later swap writes the live state to a
 * second stream, reads the snapshot into the building and keeps the second stream in its place.
 * The snapshot thus holds the state on the other side of the edit.
 */
#include "building/actions/MBuildingRecorder.h"

#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/TMCiostream.h"
#include "host/interfaces/IShFileUtilities.h"
#include "host/sdk/HostServices.h"

namespace {

constexpr const char* kSwapContext = "BuildingRecorder::SwapBuilding";

// Reads the building back from the start of `stream`.
MCResult ReadBack(BuildingPrim* building, IShTokenStream* stream) {
  // Writing leaves the stream at its end, so it is restarted and rewound before reading. The first
  // failing step skips the rest, and FinishRead runs only on content that was read completely.
  MCResult result = stream->StartStream();
  if (result == MC_S_OK) result = stream->GetIOStream()->Seek(0);
  if (result == MC_S_OK) result = building->ReadContent(stream);
  if (result == MC_S_OK) result = building->FinishRead(nullptr);
  return result;
}

// ReadBack with every failure logged; answers the code of the failure.
MCResult ReadBackLogged(BuildingPrim* building, IShTokenStream* stream) {
  try {
    const MCResult result = ReadBack(building, stream);
    if (result != MC_S_OK) {
      // Built only to carry the code and the stream's message to the log; it is not thrown.
      TMCException failure(result, __FILE__, __LINE__, stream->GetErrorMessage());
      HandleException(&failure, TMCString63(kSwapContext));
    }
    return result;
  } catch (TMCException& e) {
    HandleException(&e, TMCString63(kSwapContext));
    // An exception whose code is MC_S_OK becomes MC_E_FAIL, otherwise SwapBuilding would take the
    // failed read for a success.
    return e.GetCode() != MC_S_OK ? e.GetCode() : MC_E_FAIL;
  } catch (...) {
    HandleException(nullptr, TMCString63(kSwapContext));
    return MC_E_FAIL;
  }
}

}  // namespace

MCResult BuildingRecorder::SaveBuilding(BuildingPrim* building) {
  // Released first, so a failed write cannot leave an older snapshot behind that belongs to
  // another state.
  fSnapshot = nullptr;
  return WriteInBuffer(building, &fSnapshot);
}

MCResult BuildingRecorder::WriteInBuffer(BuildingPrim* building, IShTokenStream** out) {
  if (!gFileUtilities) return MC_E_CANNOTCREATE;
  TMCCountedPtr<IShTokenStream> stream;
  MCResult result = gFileUtilities->NewTokenStreamOnMemory(&stream);
  if (result == MC_S_OK && !stream) result = MC_E_CANNOTCREATE;
  if (result == MC_S_OK) result = stream->StartStream();
  if (result == MC_S_OK) result = building->WriteContent(stream);
  if (result == MC_S_OK) FillCountedSlot(reinterpret_cast<void**>(out), stream.get());
  return result;
}

MCResult BuildingRecorder::SwapBuilding(BuildingPrim* building) {
  if (!fSnapshot) return MC_E_NOTIMPL;
  TMCCountedPtr<IShTokenStream> live;
  // Must come before the read, which overwrites the building. With A before the edit and B after
  // it, undo writes B, reads A and keeps B; redo then writes A, reads B and keeps A.
  const MCResult written = WriteInBuffer(building, &live);
  if (written != MC_S_OK) return written;
  const MCResult result = ReadBackLogged(building, fSnapshot);
  if (result == MC_S_OK) {
    fSnapshot = live;
    return MC_S_OK;
  }
  // The building must show what the user saw before the undo, not a half-read state.
  ReadBackLogged(building, live);
  return result;
}
