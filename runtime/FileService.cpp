/*
 * Gives bundles file objects, memory token streams, the standard folder's path and scripted
 * answers to open dialogs. Each call is logged only while the linked log exists and lists every
 * call. The dialogs show nothing: they consume a queue filled beforehand.
 */
#include "runtime/FileService.h"

#include "host/TMCString.h"
#include "runtime/HostFile.h"
#include "runtime/HostPart.h"
#include "runtime/TokenStream.h"

namespace {
const std::string kService = "gFileUtilities.";
}  // namespace

MCResult FileService::CreateFileObject(IMCFile** file) {
  if (Listing()) (*fLog)->Record(kService + "CreateFileObject");
  if (!file) return MC_E_INVALIDARG;
  // The new object starts with a reference held here. The slot takes its own, and the Release
  // below leaves the caller as sole owner.
  HostFile* made = new HostFile(fLog);
  FillCountedSlot(reinterpret_cast<void**>(file), static_cast<IMCFile*>(made));
  made->Release();
  return MC_S_OK;
}

MCResult FileService::GetStandardFolder(TMCString& folder) {
  folder = (fDataFolder + "/standard").c_str();
  if (Listing()) (*fLog)->Record(kService + "GetStandardFolder: " + folder.StrGet());
  return MC_S_OK;
}

MCResult FileService::AskForFileToOpen(const TMCString& prompt, uint32 importerKind, TMCString& path) {
  // Prompts are kept even for dialogs that end up cancelled.
  fOpenPrompts.emplace_back(prompt.StrGet());
  // With "a.png" and "" queued, the first dialog picks a.png, the second is cancelled by the empty
  // text, and the third because the queue is empty.
  const std::string chosen = fFilesToOpen.empty() ? std::string() : fFilesToOpen.front();
  if (!fFilesToOpen.empty()) fFilesToOpen.pop_front();
  if (Listing())
    (*fLog)->Record(kService + "AskForFileToOpen \"" + prompt.StrGet() + "\" " + PartIdText(importerKind) + ": " +
                 (chosen.empty() ? "cancelled" : chosen));
  if (chosen.empty()) return MC_S_FALSE;
  path = chosen.c_str();
  return MC_S_OK;
}

void FileService::ScriptFilesToOpen(std::vector<std::string> paths) { fFilesToOpen.assign(paths.begin(), paths.end()); }

MCResult FileService::NewTokenStreamOnMemory(IShTokenStream** stream) {
  if (Listing()) (*fLog)->Record(kService + "NewTokenStreamOnMemory");
  if (!stream) return MC_E_INVALIDARG;
  TMCCountedPtr<MemoryTokenStream> made = MemoryTokenStream::Create();
  FillCountedSlot(reinterpret_cast<void**>(stream), static_cast<IShTokenStream*>(made.get()));
  return MC_S_OK;
}
