#pragma once
// The building plug-in's one log: exceptions caught at the host boundary, written to a
// text file in a folder of the user's.

#include "host/TMCCountedPtr.h"
#include "host/TMCException.h"
#include "host/TMCString.h"
#include "host/interfaces/IMCFile.h"

class ExceptionLog {
 public:
  // Chooses the folder and names the file; neither is created until the first report.
  explicit ExceptionLog(const TMCString& name);
  ExceptionLog(const ExceptionLog&) = delete;
  ExceptionLog& operator=(const ExceptionLog&) = delete;
  virtual ~ExceptionLog();

  void HandleException(const TMCString& text);
  void HandleException(TMCException& exception, const TMCString& context);

 private:
  void WriteLine(const TMCString& text);
  void NextLine();

  TMCCountedPtr<IMCFile> fFile;
};

// The first usable candidate folder for the log, ending in a slash.
TMCDynamicString GetFolder();
// True when the folder exists, after asking the host to create it when it did not.
bool TryCreateFolder(const TMCString& path);

// The plug-in-wide sink: `exception` is the caught TMCException, or null for any other
// exception. Throws nothing.
void HandleException(TMCException* exception, const TMCString& context);
// Reports the exception being handled (call it inside a catch block) with `context`.
void HandleCurrentException(const char* context);
// The same, answering the error to give the host instead: the exception's code, or
// MC_E_FAIL for an exception that carries none.
MCResult HandleCurrentExceptionAsError(const char* context);
