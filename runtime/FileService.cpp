#include "runtime/FileService.h"

#include "host/TMCString.h"
#include "runtime/HostFile.h"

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

MCResult FileService::CreateMemoryTokenStream(IShTokenStream** stream) {
  if (!stream) return MC_E_INVALIDARG;
  return MC_E_NOTIMPL;
}
