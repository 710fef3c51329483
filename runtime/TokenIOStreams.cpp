#include "runtime/TokenIOStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

// ---- memory ----

namespace {

// The storage of the last memory stream that went, kept for the next one that grows past
// its first pieces: an undo snapshot taken after another went away (a swap drops the
// snapshot it read, an undo queue its oldest step) writes into pages the process already
// has. Growing through fresh pages (each one faulted in and cleared by the system, the
// text copied at each doubling) costs more than writing the text itself.
class SpareStorage {
 public:
  // Storage below this is not worth keeping; above the largest it is given back.
  static constexpr std::size_t kSmallest = 64u << 10;
  static constexpr std::size_t kLargest = 64u << 20;

  // Takes `bytes`'s storage (its content dropped) when it is larger than the one kept.
  void Keep(std::string& bytes) {
    if (bytes.capacity() < kSmallest || bytes.capacity() > kLargest) return;
    const std::lock_guard<std::mutex> lock(fMutex);
    if (bytes.capacity() <= fBytes.capacity()) return;
    bytes.clear();
    fBytes.swap(bytes);
  }
  // Gives `bytes` the kept storage, with `bytes`'s content, when it has room for `needed`
  // bytes and a stream that small would not do with its own; false (nothing changed)
  // otherwise.
  bool Take(std::string& bytes, std::size_t needed) {
    if (needed < kSmallest) return false;
    std::string taken;
    {
      const std::lock_guard<std::mutex> lock(fMutex);
      if (fBytes.capacity() < needed || fBytes.capacity() <= bytes.capacity()) return false;
      taken.swap(fBytes);
    }
    taken.assign(bytes.data(), bytes.size());
    bytes.swap(taken);
    return true;
  }

 private:
  std::mutex fMutex;
  std::string fBytes;
};

// Held for the whole process (never destroyed, so that streams that go during the
// process's exit still find it).
SpareStorage& Spare() {
  static SpareStorage* spare = new SpareStorage;
  return *spare;
}

}  // namespace

MemoryIOStream::~MemoryIOStream() { Spare().Keep(fBytes); }

MCResult MemoryIOStream::WriteBytes(const void* bytes, uint32 count) {
  // The common case, a piece appended within the room already there, stays small: the
  // writers call this once per token.
  if (bytes && fPos == fBytes.size() && fBytes.capacity() - fBytes.size() >= count) {
    const char* b = static_cast<const char*>(bytes);
    fBytes.append(b, count);
    fLine += count == 1 ? (*b == '\n') : static_cast<uint32>(std::count(b, b + count, '\n'));
    fPos += count;
    return MC_S_OK;
  }
  return WriteBytesGrowing(bytes, count);
}

MCResult MemoryIOStream::WriteBytesGrowing(const void* bytes, uint32 count) {
  if (count && !bytes) return MC_E_INVALIDARG;
  const char* b = static_cast<const char*>(bytes);
  try {
    // Writing after a seek drops what followed and keeps the storage: a stream written
    // again after a rewind grows only when the new text is longer. The string grows
    // geometrically.
    fBytes.resize(static_cast<std::size_t>(fPos));
    const std::size_t needed = fBytes.size() + count;
    if (needed > fBytes.capacity() && !Spare().Take(fBytes, needed))
      fBytes.reserve(std::max<std::size_t>(needed, 2 * fBytes.capacity()));
    if (count) fBytes.append(b, count);
  } catch (...) {
    return SetError(MC_E_STREAMWRITE, "out of memory for the stream");
  }
  fLine += static_cast<uint32>(std::count(b, b + count, '\n'));
  fPos += count;
  return MC_S_OK;
}

uint32 MemoryIOStream::ReadBytes(void* bytes, uint32 count) {
  const uint64 available = fBytes.size() - fPos;
  const uint32 n = static_cast<uint32>(std::min<uint64>(available, count));
  if (n == 0) return 0;
  const char* from = fBytes.data() + fPos;
  std::memcpy(bytes, from, n);
  fLine += static_cast<uint32>(std::count(from, from + n, '\n'));
  fPos += n;
  return n;
}

MCResult MemoryIOStream::Seek(uint64 offset) {
  if (offset > fBytes.size()) return MC_E_INVALIDARG;
  fPos = offset;
  fLine = 1 + static_cast<uint32>(std::count(fBytes.begin(), fBytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  return MC_S_OK;
}

void MemoryIOStream::SetText(std::string_view text) {
  fBytes.assign(text.begin(), text.end());
  fPos = 0;
  fLine = 1;
}

// ---- file ----

std::unique_ptr<FileIOStream> FileIOStream::Open(const char* path, EMode mode, MCResult& result) {
  result = MC_S_OK;
  if (!path || !*path) {
    result = MC_E_INVALIDARG;
    return nullptr;
  }
  const int flags = mode == EMode::kRead ? O_RDONLY : (O_RDWR | O_CREAT | O_TRUNC);
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result = MC_E_FAIL;
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result = MC_E_FAIL;
    return nullptr;
  }
  std::unique_ptr<FileIOStream> stream(
      new (std::nothrow) FileIOStream(fd, mode != EMode::kRead, static_cast<uint64>(info.st_size)));
  if (!stream) {
    ::close(fd);
    result = MC_E_OUTOFMEMORY;
  }
  return stream;
}

FileIOStream::FileIOStream(int fd, bool writable, uint64 length)
    : fFd(fd), fWritable(writable), fBuffer(kBufferSize), fLength(length) {}

FileIOStream::~FileIOStream() {
  Flush();
  if (fFd >= 0) ::close(fFd);
}

MCResult FileIOStream::Flush() {
  if (!fWriting) return MC_S_OK;
  uint32 done = 0;
  while (done < fBufLen) {
    const ssize_t n = ::pwrite(fFd, fBuffer.data() + done, fBufLen - done, static_cast<off_t>(fBufStart + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      char what[160];
      std::snprintf(what, sizeof(what), "cannot write the file: %s", std::strerror(errno));
      // Keep the bytes that were not written out of the stream: it ends where the file does.
      fLength = fBufStart + done;
      fBufStart += done;
      fBufLen = fBufPos = 0;
      fWriting = false;
      return SetError(MC_E_STREAMWRITE, what);
    }
    done += static_cast<uint32>(n);
  }
  fBufStart += fBufLen;
  fBufLen = fBufPos = 0;
  fWriting = false;
  return MC_S_OK;
}

MCResult FileIOStream::StartWriting() {
  if (fWriting) return MC_S_OK;
  if (!fWritable) return SetError(MC_E_STREAMWRITE, "the file is open for reading only");
  const uint64 position = Tell();
  // Writing replaces the rest of the stream.
  if (position < fLength) {
    int r;
    do {
      r = ::ftruncate(fFd, static_cast<off_t>(position));
    } while (r != 0 && errno == EINTR);
    if (r != 0) return SetError(MC_E_STREAMWRITE, "cannot shorten the file");
    fLength = position;
  }
  fBufStart = position;
  fBufLen = fBufPos = 0;
  fWriting = true;
  return MC_S_OK;
}

MCResult FileIOStream::WriteBytes(const void* bytes, uint32 count) {
  if (count && !bytes) return MC_E_INVALIDARG;
  MCResult result = StartWriting();
  if (result) return result;
  const char* b = static_cast<const char*>(bytes);
  while (count > 0) {
    if (fBufLen == kBufferSize) {
      result = Flush();
      if (result) return result;
      fWriting = true;
    }
    const uint32 n = std::min(count, kBufferSize - fBufLen);
    std::memcpy(fBuffer.data() + fBufLen, b, n);
    fLine += static_cast<uint32>(std::count(b, b + n, '\n'));
    fPrevious = static_cast<uint8>(b[n - 1]);
    fBufLen += n;
    fBufPos = fBufLen;
    b += n;
    count -= n;
    fLength = fBufStart + fBufLen;
  }
  return MC_S_OK;
}

bool FileIOStream::Fill() {
  if (fWriting && Flush() != MC_S_OK) return false;
  if (fBufPos < fBufLen) return true;
  fBufStart += fBufLen;
  fBufLen = fBufPos = 0;
  for (;;) {
    const ssize_t n = ::pread(fFd, fBuffer.data(), kBufferSize, static_cast<off_t>(fBufStart));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fBufLen = static_cast<uint32>(n);
    return true;
  }
}

int32 FileIOStream::Peek() {
  if (fWriting || fBufPos >= fBufLen) {
    if (!Fill()) return -1;
  }
  return static_cast<uint8>(fBuffer[fBufPos]);
}

int32 FileIOStream::Get() {
  const int32 c = Peek();
  if (c < 0) return -1;
  ++fBufPos;
  if (c == '\n') ++fLine;
  fPrevious = c;
  return c;
}

uint32 FileIOStream::ReadBytes(void* bytes, uint32 count) {
  char* to = static_cast<char*>(bytes);
  uint32 done = 0;
  while (done < count) {
    if (Peek() < 0) break;
    const uint32 n = std::min(count - done, fBufLen - fBufPos);
    const char* from = fBuffer.data() + fBufPos;
    std::memcpy(to + done, from, n);
    fLine += static_cast<uint32>(std::count(from, from + n, '\n'));
    fPrevious = static_cast<uint8>(from[n - 1]);
    fBufPos += n;
    done += n;
  }
  return done;
}

MCResult FileIOStream::Seek(uint64 offset) {
  MCResult result = Flush();
  if (result) return result;
  if (offset > fLength) return MC_E_INVALIDARG;
  // Count the lines before the new cursor and find the byte before it.
  fBufStart = 0;
  fBufLen = fBufPos = 0;
  fLine = 1;
  fPrevious = -1;
  uint64 scanned = 0;
  while (scanned < offset) {
    const uint32 want = static_cast<uint32>(std::min<uint64>(kBufferSize, offset - scanned));
    const ssize_t n = ::pread(fFd, fBuffer.data(), want, static_cast<off_t>(scanned));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    fLine += static_cast<uint32>(std::count(fBuffer.data(), fBuffer.data() + n, '\n'));
    fPrevious = static_cast<uint8>(fBuffer[static_cast<std::size_t>(n) - 1]);
    scanned += static_cast<uint64>(n);
  }
  fBufStart = offset;
  return MC_S_OK;
}
