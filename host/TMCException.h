/*
 * Carries a result code, the throwing place and an optional message in fixed storage, so building
 * one allocates nothing; the macros fill in the file and line where they are used.
 */
#pragma once
// The one exception type of both plug-ins.

#include <algorithm>
#include <cstring>

#include "MCTypes.h"

class TMCException {
 public:
  TMCException(MCResult code, const char* file, int32 line, const char* message = nullptr)
      : fCode(code), fFile(file ? file : ""), fLine(line) {
    if (message) {
      // Longer messages are cut to 255 bytes; the zero-filled array supplies the closing NUL.
      // HasMessage tells an empty message from none.
      const std::size_t length = std::min(std::strlen(message), sizeof(fMessage) - 1);
      std::memcpy(fMessage, message, length);
      fHasMessage = true;
    }
  }

  MCResult GetCode() const { return fCode; }
  const char* GetFile() const { return fFile; }
  int32 GetLine() const { return fLine; }
  bool HasMessage() const { return fHasMessage; }
  const char* GetMessage() const { return fMessage; }

 private:
  MCResult fCode;
  const char* fFile;  // a source file name: static storage
  int32 fLine;
  bool fHasMessage = false;
  char fMessage[256] = {};
};

#define MC_THROW(code) throw TMCException((code), __FILE__, __LINE__)
#define MC_THROW_MSG(code, message) throw TMCException((code), __FILE__, __LINE__, (message))
