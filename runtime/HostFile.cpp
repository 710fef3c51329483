#include "runtime/HostFile.h"

#include <filesystem>
#include <system_error>

#include "host/TMCString.h"

namespace fs = std::filesystem;

HostFile::~HostFile() { Close(); }

MCResult HostFile::SetFullPath(const TMCString& path) {
  if (fFile) return MC_E_FAIL;
  fPath = path.StrGet();
  return MC_S_OK;
}

MCResult HostFile::GetFullPath(TMCString& path) {
  path = fPath.c_str();
  return MC_S_OK;
}

MCResult HostFile::GetFileName(TMCString& name) {
  std::string trimmed = fPath;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  name = fs::path(trimmed).filename().string().c_str();
  return MC_S_OK;
}

bool HostFile::Exists() {
  std::error_code error;
  return !fPath.empty() && fs::exists(fPath, error);
}

bool HostFile::IsFolder() {
  std::error_code error;
  return !fPath.empty() && fs::is_directory(fPath, error);
}

MCResult HostFile::CreateFolder() {
  if (fPath.empty()) return MC_E_INVALIDARG;
  std::error_code error;
  fs::create_directories(fPath, error);
  return fs::is_directory(fPath, error) ? MC_S_OK : MC_E_FAIL;
}

MCResult HostFile::CreateFile() {
  if (fPath.empty()) return MC_E_INVALIDARG;
  std::FILE* made = std::fopen(fPath.c_str(), "ab");
  if (!made) return MC_E_FAIL;
  std::fclose(made);
  return MC_S_OK;
}

MCResult HostFile::Open() {
  if (fFile) return MC_S_OK;
  if (fPath.empty()) return MC_E_INVALIDARG;
  fFile = std::fopen(fPath.c_str(), "a+b");
  if (!fFile) return MC_E_FAIL;
  std::rewind(fFile);
  return MC_S_OK;
}

MCResult HostFile::Write(const void* bytes, uint32 count) {
  if (!fFile) return MC_E_FAIL;
  if (count == 0) return MC_S_OK;
  if (std::fwrite(bytes, 1, count, fFile) != count) return MC_E_FAIL;
  return std::fflush(fFile) == 0 ? MC_S_OK : MC_E_FAIL;
}

MCResult HostFile::Read(void* bytes, uint32 count, uint32& got) {
  got = 0;
  if (!fFile) return MC_E_FAIL;
  got = static_cast<uint32>(std::fread(bytes, 1, count, fFile));
  return std::ferror(fFile) ? MC_E_FAIL : MC_S_OK;
}

MCResult HostFile::Close() {
  if (!fFile) return MC_S_OK;
  const int closed = std::fclose(fFile);
  fFile = nullptr;
  return closed == 0 ? MC_S_OK : MC_E_FAIL;
}
