#pragma once
// Bool_Engine_Error, the engine's exception type: thrown and caught by value,
// each text copied into a buffer of its own of 200 bytes (at most 199 characters).

#include "host/MCTypes.h"

namespace kbool {

class Bool_Engine_Error {
 public:
  static constexpr int32 kTextSize = 200;

  Bool_Engine_Error(const char* message, const char* header, int32 degree, int32 fatal) noexcept;
  Bool_Engine_Error(const Bool_Engine_Error& other) noexcept;
  Bool_Engine_Error& operator=(const Bool_Engine_Error& other) noexcept;
  ~Bool_Engine_Error() = default;

  const char* GetErrorMessage() const { return fMessage; }
  const char* GetHeaderMessage() const { return fHeader; }
  int32 GetErrorDegree() const { return fDegree; }
  int32 GetFatal() const { return fFatal; }

 private:
  char fMessage[kTextSize];
  char fHeader[kTextSize];
  int32 fDegree;
  int32 fFatal;
};

}  // namespace kbool
