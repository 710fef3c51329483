/*
 * Implements a file object with C streams and std::filesystem. The path is set first; the
 * questions and the create calls work on that path, while Write, Read and Close work on the one
 * open stream. Results pass through Note or Noted, which list the call when the log wants it and
 * leave the answer unchanged.
 */
#include "runtime/HostFile.h"

#include <filesystem>
#include <system_error>

#include "host/TMCString.h"

namespace fs = std::filesystem;

// Uses CloseFile, not Close, so that destruction lists no call that nobody made.
HostFile::~HostFile() { CloseFile(); }

void HostFile::Note(const std::string& call, const std::string& answer) {
  if (Listing()) (*fLog)->Record("file " + (fPath.empty() ? std::string("(no path)") : fPath) + "." + call + ": " + answer);
}

MCResult HostFile::Noted(const std::string& call, MCResult result) {
  Note(call, result == MC_S_OK ? "ok" : "failed");
  return result;
}

bool HostFile::Noted(const std::string& call, bool answer) {
  Note(call, answer ? "yes" : "no");
  return answer;
}

MCResult HostFile::SetFullPath(const TMCString& path) {
  // An open stream pins the path. The refused path is put in the call text because the listing's
  // prefix still shows the old one.
  if (fFile) return Noted(std::string("SetFullPath ") + path.StrGet(), MC_E_FAIL);
  fPath = path.StrGet();
  return Noted("SetFullPath", MC_S_OK);
}

MCResult HostFile::GetFullPath(TMCString& path) {
  path = fPath.c_str();
  return Noted("GetFullPath", MC_S_OK);
}

MCResult HostFile::GetFileName(TMCString& name) {
  // A trailing slash would make filename() empty: "/a/b/" is cut to "/a/b" and gives "b".
  std::string trimmed = fPath;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  name = fs::path(trimmed).filename().string().c_str();
  return Noted("GetFileName", MC_S_OK);
}

bool HostFile::Exists() {
  std::error_code error;
  // The error_code overload turns a failed lookup into "no" instead of an exception.
  return Noted("Exists", !fPath.empty() && fs::exists(fPath, error));
}

bool HostFile::IsFolder() {
  std::error_code error;
  return Noted("IsFolder", !fPath.empty() && fs::is_directory(fPath, error));
}

bool HostFile::IsOpen() { return Noted("IsOpen", fFile != nullptr); }

MCResult HostFile::CreateFolder() {
  if (fPath.empty()) return Noted("CreateFolder", MC_E_INVALIDARG);
  std::error_code error;
  fs::create_directories(fPath, error);
  // Judged by what is there afterwards, since create_directories returns false for a folder that
  // already exists.
  return Noted("CreateFolder", fs::is_directory(fPath, error) ? MC_S_OK : MC_E_FAIL);
}

MCResult HostFile::CreateFile() {
  if (fPath.empty()) return Noted("CreateFile", MC_E_INVALIDARG);
  // Append mode creates a missing file and keeps the contents of an existing one.
  std::FILE* made = std::fopen(fPath.c_str(), "ab");
  if (!made) return Noted("CreateFile", MC_E_FAIL);
  std::fclose(made);
  return Noted("CreateFile", MC_S_OK);
}

MCResult HostFile::Open() {
  if (fFile) return Noted("Open", MC_S_OK);
  if (fPath.empty()) return Noted("Open", MC_E_INVALIDARG);
  fFile = std::fopen(fPath.c_str(), "a+b");
  if (!fFile) return Noted("Open", MC_E_FAIL);
  // Where reading starts in append mode is up to the C library, so this sets it to the first byte;
  // writes still go to the end.
  std::rewind(fFile);
  return Noted("Open", MC_S_OK);
}

MCResult HostFile::Write(const void* bytes, uint32 count) {
  const std::string call = "Write " + std::to_string(count) + " bytes";
  if (!fFile) return Noted(call, MC_E_FAIL);
  if (count == 0) return Noted(call, MC_S_OK);
  if (std::fwrite(bytes, 1, count, fFile) != count) return Noted(call, MC_E_FAIL);
  // The flush lets a Read follow on the same stream and makes a late write error show in this
  // answer.
  return Noted(call, std::fflush(fFile) == 0 ? MC_S_OK : MC_E_FAIL);
}

MCResult HostFile::Read(void* bytes, uint32 count, uint32& got) {
  got = 0;
  const std::string call = "Read " + std::to_string(count) + " bytes";
  if (!fFile) return Noted(call, MC_E_FAIL);
  got = static_cast<uint32>(std::fread(bytes, 1, count, fFile));
  // A short read at the end of the file is a success: asking 100 bytes of a 30-byte file gives
  // `got` 30 and MC_S_OK.
  if (std::ferror(fFile)) return Noted(call, MC_E_FAIL);
  Note(call, std::to_string(got) + " read");
  return MC_S_OK;
}

MCResult HostFile::Close() { return Noted("Close", CloseFile()); }

MCResult HostFile::CloseFile() {
  if (!fFile) return MC_S_OK;
  const int closed = std::fclose(fFile);
  // Cleared even when fclose fails, because the stream is gone either way.
  fFile = nullptr;
  return closed == 0 ? MC_S_OK : MC_E_FAIL;
}
