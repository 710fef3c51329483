/*
 * Fills and copies the engine's exception through one bounded text copy without allocating, so the
 * object never depends on the caller's strings outliving the throw.
 */
#include "building/kernels/KBoolError.h"

#include <cstring>

namespace kbool {

namespace {
void CopyText(char (&buffer)[Bool_Engine_Error::kTextSize], const char* text) {
  if (!text) text = "";
  // Stops at 199 to leave room for the terminator: a text of 250 characters keeps its first 199,
  // and the zero goes to index 199.
  const std::size_t length = strnlen(text, Bool_Engine_Error::kTextSize - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
}
}  // namespace

Bool_Engine_Error::Bool_Engine_Error(const char* message, const char* header, int32 degree,
                                     int32 fatal) noexcept
    : fDegree(degree), fFatal(fatal) {
  CopyText(fMessage, message);
  CopyText(fHeader, header);
}

Bool_Engine_Error::Bool_Engine_Error(const Bool_Engine_Error& other) noexcept
    : fDegree(other.fDegree), fFatal(other.fFatal) {
  CopyText(fMessage, other.fMessage);
  CopyText(fHeader, other.fHeader);
}

Bool_Engine_Error& Bool_Engine_Error::operator=(const Bool_Engine_Error& other) noexcept {
  // Self-assignment would hand memcpy overlapping source and destination, which is undefined.
  if (this != &other) {
    CopyText(fMessage, other.fMessage);
    CopyText(fHeader, other.fHeader);
    fDegree = other.fDegree;
    fFatal = other.fFatal;
  }
  return *this;
}

}  // namespace kbool
