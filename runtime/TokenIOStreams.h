#pragma once
// The headless host's two underlying text streams (TMCiostream): over a growable
// buffer in memory and over a POSIX file. Both keep one cursor for reading and writing,
// and writing at the cursor replaces the rest of the stream (the written bytes become
// its end), so the same text results whether a snapshot is written once or rewritten
// after a rewind.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/TMCiostream.h"

class MemoryIOStream final : public TMCiostream {
 public:
  MemoryIOStream() = default;
  // Its storage is kept for the next memory stream that grows (the largest one let go).
  ~MemoryIOStream() override;

  MCResult WriteBytes(const void* bytes, uint32 count) override;
  // WriteBytes for a writer that knows how many ends of line its `count` bytes hold
  // (the token stream's writer): inline, and the bytes are not searched for them.
  MCResult WriteCounted(const char* bytes, uint32 count, uint32 lines) {
    if (fPos == fBytes.size() && fBytes.capacity() - fBytes.size() >= count) {
      fBytes.append(bytes, count);
      fPos += count;
      fLine += lines;
      return MC_S_OK;
    }
    return WriteBytesGrowing(bytes, count);
  }
  uint32 ReadBytes(void* bytes, uint32 count) override;
  // Inline: the token stream's lexer calls them once per byte through this final type.
  int32 Peek() override { return fPos < fBytes.size() ? static_cast<uint8>(fBytes[fPos]) : -1; }
  int32 Get() override {
    if (fPos >= fBytes.size()) return -1;
    const uint8 c = static_cast<uint8>(fBytes[fPos++]);
    if (c == '\n') ++fLine;
    return c;
  }
  int32 PreviousByte() override { return fPos ? static_cast<uint8>(fBytes[fPos - 1]) : -1; }
  // TMCiostream::AtLineStart without the virtual call, for the lexer.
  bool AtLineStart() const { return fPos == 0 || fBytes[fPos - 1] == '\n'; }
  MCResult Seek(uint64 offset) override;
  uint64 Tell() override { return fPos; }
  uint64 GetLength() override { return fBytes.size(); }
  uint32 GetLineNumber() override { return fLine; }
  MCResult Flush() override { return MC_S_OK; }

  // The whole content.
  std::string_view GetText() const { return {fBytes.data(), fBytes.size()}; }
  // The bytes of storage held for the content.
  std::size_t GetCapacity() const { return fBytes.capacity(); }
  // For the token stream's lexer, which scans the bytes in place: the unread bytes, and
  // the cursor moved on to `to` past `lines` ends of line.
  const char* ReadCursor() const { return fBytes.data() + fPos; }
  const char* ReadEnd() const { return fBytes.data() + fBytes.size(); }
  void MoveReadCursor(const char* to, uint32 lines) {
    fPos = static_cast<uint64>(to - fBytes.data());
    fLine += lines;
  }
  // Replaces the content with `text` and puts the cursor at its start.
  void SetText(std::string_view text);

 private:
  MCResult WriteBytesGrowing(const void* bytes, uint32 count);

  std::string fBytes;
  uint64 fPos = 0;
  uint32 fLine = 1;
};

class FileIOStream final : public TMCiostream {
 public:
  enum class EMode {
    kRead,   // an existing file, read only
    kWrite,  // created or emptied; may be read back after a rewind
  };
  // Null with `result` set (MC_E_INVALIDARG for no path, MC_E_FAIL when the file cannot
  // be opened or is not a regular file).
  static std::unique_ptr<FileIOStream> Open(const char* path, EMode mode, MCResult& result);
  ~FileIOStream() override;

  MCResult WriteBytes(const void* bytes, uint32 count) override;
  uint32 ReadBytes(void* bytes, uint32 count) override;
  int32 Peek() override;
  int32 Get() override;
  int32 PreviousByte() override { return fPrevious; }
  MCResult Seek(uint64 offset) override;
  uint64 Tell() override { return fBufStart + fBufPos; }
  uint64 GetLength() override { return fLength; }
  uint32 GetLineNumber() override { return fLine; }
  MCResult Flush() override;

 private:
  static constexpr uint32 kBufferSize = 64 * 1024;

  FileIOStream(int fd, bool writable, uint64 length);
  // Refills an exhausted read buffer; false at the end of the file (or on a read error).
  bool Fill();
  MCResult StartWriting();

  int fFd = -1;
  bool fWritable = false;
  bool fWriting = false;  // the buffer holds bytes not yet written, from fBufStart on
  std::vector<char> fBuffer;
  uint64 fBufStart = 0;  // file offset of fBuffer[0]
  uint32 fBufLen = 0;    // valid bytes in the buffer
  uint32 fBufPos = 0;    // cursor within the buffer
  uint64 fLength = 0;    // length of the stream, pending bytes included
  int32 fPrevious = -1;
  uint32 fLine = 1;
};
