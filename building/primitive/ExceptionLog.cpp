/*
 * Writes reports of caught exceptions to a text file in the first usable folder. A catch block
 * calls HandleCurrentException, which rethrows to learn the exception's type and passes it to
 * HandleException, where one log shared by all callers is made on first use.
 * HandleCurrentExceptionAsError does the same and also turns the exception into a result code.
 */
#include "building/primitive/ExceptionLog.h"

#include "host/sdk/HostServices.h"

namespace {

TMCCountedPtr<IMCFile> MakeFileObject(const TMCString& path) {
  TMCCountedPtr<IMCFile> file;
  if (!gFileUtilities || gFileUtilities->CreateFileObject(&file) != MC_S_OK || !file) return nullptr;
  file->SetFullPath(path);
  return file;
}

}  // namespace

bool TryCreateFolder(const TMCString& path) {
  TMCCountedPtr<IMCFile> folder = MakeFileObject(path);
  if (!folder) return false;
  if (folder->Exists()) return true;
  folder->CreateFolder();
  // Existence afterwards decides, not CreateFolder's own result, so a folder that something else
  // made in the meantime counts as well.
  return folder->Exists();
}

// Tries the places in order and answers the first folder that exists or can be made. The last one
// is answered even if it could not be made, so the caller always gets a path.
TMCDynamicString GetFolder() {
  TMCDynamicString userFolder;
  TMCDynamicString candidate;
  if (gShellUtilities && gShellUtilities->GetUserFolder(1, userFolder) == MC_S_OK) {
    candidate = userFolder;
    candidate += "/merovane/";
    if (TryCreateFolder(candidate)) return candidate;
    candidate = userFolder;
    candidate += "/HostVendor/merovane/";
    if (TryCreateFolder(candidate)) return candidate;
  }
  TMCDynamicString standardFolder;
  if (gFileUtilities && gFileUtilities->GetStandardFolder(standardFolder) == MC_S_OK) {
    candidate = standardFolder;
    candidate += "/merovane/";
    if (TryCreateFolder(candidate)) return candidate;
  }
  // Cleared so that the first query's folder cannot remain as the prefix when the second query is
  // not made.
  userFolder.Clear();
  if (gShellUtilities) gShellUtilities->GetUserFolder(2, userFolder);
  candidate = userFolder;
  candidate += "/merovane/";
  TryCreateFolder(candidate);
  return candidate;
}

ExceptionLog::ExceptionLog(const TMCString& name) {
  // The folder already ends in a slash, so the name "Stavelo" makes the file StaveloExceptions.txt
  // inside it.
  TMCDynamicString path = GetFolder();
  path += name;
  path += "Exceptions.txt";
  fFile = MakeFileObject(path);
}

ExceptionLog::~ExceptionLog() {
  if (fFile && fFile->IsOpen()) fFile->Close();
}

void ExceptionLog::NextLine() {
  if (fFile) fFile->Write("\r\n", 2);
}

void ExceptionLog::WriteLine(const TMCString& text) {
  if (!fFile) return;
  // The file is created and opened at the first line written, not in the constructor, so a run
  // without exceptions leaves no file. It then stays open until the destructor.
  if (!fFile->Exists()) fFile->CreateFile();
  if (!fFile->IsOpen()) fFile->Open();
  fFile->Write(text.StrGet(), text.Length());
  NextLine();
}

void ExceptionLog::HandleException(const TMCString& text) { WriteLine(text); }

void ExceptionLog::HandleException(TMCException& exception, const TMCString& context) {
  WriteLine(context);
  if (exception.HasMessage()) WriteLine(TMCDynamicString(exception.GetMessage()));
  TMCDynamicString where;
  where.Format("%s at line %d", exception.GetFile(), static_cast<int>(exception.GetLine()));
  WriteLine(where);
}

void HandleException(TMCException* exception, const TMCString& context) {
  try {
    // Made inside the try, so a throwing constructor is caught too; the static then counts as not
    // made, and the next report tries again.
    static ExceptionLog log(TMCString15("Stavelo"));
    if (exception)
      log.HandleException(*exception, context);
    else
      log.HandleException(context);
  } catch (...) {
    // The log is the last resort: a report it cannot write is lost, never rethrown.
  }
}

void HandleCurrentException(const char* context) {
  const TMCString63 text(context);
  try {
    // Rethrows the exception being handled, so this must run inside a catch block; without a
    // current exception the program would terminate.
    throw;
  } catch (TMCException& e) {
    HandleException(&e, text);
  } catch (...) {
    HandleException(nullptr, text);
  }
}

MCResult HandleCurrentExceptionAsError(const char* context) {
  HandleCurrentException(context);
  try {
    // The exception is still current after the logging, since the caller's catch block has not
    // ended, so it can be rethrown a second time.
    throw;
  } catch (TMCException& e) {
    // An exception carrying MC_S_OK or MC_S_FALSE must not look like success to the caller, so it
    // becomes MC_E_FAIL.
    return e.GetCode() != MC_S_OK && e.GetCode() != MC_S_FALSE ? e.GetCode() : MC_E_FAIL;
  } catch (...) {
    return MC_E_FAIL;
  }
}
