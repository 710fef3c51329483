#pragma once
// The record of the host calls the bundles make and of the exceptions that reached the
// host from a bundle (which must never happen: each one is logged and counted, and the
// tests and the session fail on it).

#include <exception>
#include <string>
#include <vector>

#include "host/TMCException.h"

class HostCallLog {
 public:
  void Record(const std::string& line) { fLines.push_back(line); }
  // Logs "exception from a bundle in CONTEXT: what".
  void RecordException(const std::string& context, const std::string& what);

  const std::vector<std::string>& GetLines() const { return fLines; }
  int GetExceptionCount() const { return fExceptions; }
  // Writes the lines, one a line; false when the file cannot be written.
  bool WriteTo(const std::string& path) const;

 private:
  std::vector<std::string> fLines;
  int fExceptions = 0;
};

// "code 0x80010005 (FILE:LINE)", with the message when there is one.
std::string DescribeHostException(const TMCException& e);

// Runs `call` (a call into a bundle); an exception is caught and recorded under
// `context`, and then the answer is `failed`.
template <class Call, class Answer>
Answer GuardBundleCall(HostCallLog& log, const char* context, Answer failed, Call&& call) {
  try {
    return call();
  } catch (const TMCException& e) {
    log.RecordException(context, DescribeHostException(e));
  } catch (const std::exception& e) {
    log.RecordException(context, e.what());
  } catch (...) {
    log.RecordException(context, "an exception of unknown type");
  }
  return failed;
}
