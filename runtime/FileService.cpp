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

MCResult FileService::NewTokenStreamOnMemory(IShTokenStream** stream) {
  if (!stream) return MC_E_INVALIDARG;
  TMCCountedPtr<MemoryTokenStream> made = MemoryTokenStream::Create();
  FillCountedSlot(reinterpret_cast<void**>(stream), static_cast<IShTokenStream*>(made.get()));
  return MC_S_OK;
}
