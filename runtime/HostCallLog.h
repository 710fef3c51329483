#pragma once
// The record of the host calls the bundles make and of the exceptions that reached the
// host from a bundle (which must never happen: each one is logged and counted, and the
// tests and the session fail on it).

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host/TMCException.h"

class HostCallLog {
 public:
  HostCallLog() : fLink(std::make_shared<HostCallLog*>(this)) {}
  ~HostCallLog() { *fLink = nullptr; }
  HostCallLog(const HostCallLog&) = delete;
  HostCallLog& operator=(const HostCallLog&) = delete;

  // This log while it lives, null after: for the host objects a bundle may keep longer
  // than the host that made them (its memory service, its file objects).
  using Link = std::shared_ptr<HostCallLog* const>;
  Link GetLink() const { return fLink; }

  void Record(const std::string& line);
  // Logs "exception from a bundle in CONTEXT: what".
  void RecordException(const std::string& context, const std::string& what);
  // Counts a call to a service the bundles call too often to list call by call (the
  // memory service, once per block): the calls to it between two listed lines become one
  // line, "SERVICE: CALL N (B bytes), CALL N, ..." in the order the calls first came, so
  // every call keeps its place among the others. `bytes` 0 adds no byte count.
  void Count(const char* service, const char* call, uint64_t bytes = 0);

  // Whether the calls bundles make in bulk (memory, resources, files) are listed too: a
  // session lists them; elsewhere they are left out, so that long runs (benchmarks,
  // fuzzing, sweeps) keep no growing record.
  void ListEveryCall(bool on) { fListsEveryCall = on; }
  bool ListsEveryCall() const { return fListsEveryCall; }

  const std::vector<std::string>& GetLines() const;
  int GetExceptionCount() const { return fExceptions; }
  // Writes the lines, one a line; false when the file cannot be written.
  bool WriteTo(const std::string& path) const;

 private:
  struct Tally {
    const char* fCall;
    uint64_t fCount;
    uint64_t fBytes;
  };
  void EndCounting();

  // The line of the calls being counted is the last one, written when asked for.
  mutable std::vector<std::string> fLines;
  const char* fCountedService = nullptr;
  std::vector<Tally> fTallies;
  int fExceptions = 0;
  bool fListsEveryCall = false;
  std::shared_ptr<HostCallLog*> fLink;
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
