#include "runtime/FileService.h"

#include "host/TMCString.h"
#include "runtime/HostFile.h"
#include "runtime/TokenStream.h"

MCResult FileService::CreateFileObject(IMCFile** file) {
  if (!file) return MC_E_INVALIDARG;
  HostFile* made = new HostFile();
  FillCountedSlot(reinterpret_cast<void**>(file), static_cast<IMCFile*>(made));
  made->Release();
  return MC_S_OK;
}

MCResult FileService::GetStandardFolder(TMCString& folder) {
  folder = (fDataFolder + "/standard").c_str();
  return MC_S_OK;
}

MCResult FileService::AskForFileToOpen(const TMCString& prompt, uint32, TMCString& path) {
  fOpenPrompts.emplace_back(prompt.StrGet());
  if (fFilesToOpen.empty()) return MC_S_FALSE;
  const std::string chosen = fFilesToOpen.front();
  fFilesToOpen.pop_front();
  if (chosen.empty()) return MC_S_FALSE;
  path = chosen.c_str();
  return MC_S_OK;
}

void FileService::ScriptFilesToOpen(std::vector<std::string> paths) { fFilesToOpen.assign(paths.begin(), paths.end()); }

MCResult FileService::NewTokenStreamOnMemory(IShTokenStream** stream) {
  if (!stream) return MC_E_INVALIDARG;
  TMCCountedPtr<MemoryTokenStream> made = MemoryTokenStream::Create();
  FillCountedSlot(reinterpret_cast<void**>(stream), static_cast<IShTokenStream*>(made.get()));
  return MC_S_OK;
}
