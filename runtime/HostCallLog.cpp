/*
 * Collects host calls as text lines, folding runs of frequent calls to one service into a single
 * line. Counting reserves the last line and keeps tallies; the text is built when the lines are
 * read or the run ends. A plain record or a different service ends the run.
 */
#include "runtime/HostCallLog.h"

#include <cstdio>
#include <cstring>

void HostCallLog::Record(const std::string& line) {
  // Must come before the push: GetLines writes tallies into the last line and would overwrite the
  // new one.
  EndCounting();
  fLines.push_back(line);
}

void HostCallLog::RecordException(const std::string& context, const std::string& what) {
  ++fExceptions;
  Record("exception from a bundle in " + context + ": " + what);
}

void HostCallLog::Count(const char* service, const char* call, uint64_t bytes) {
  // Names are compared by text but stored as pointers, so callers must pass strings that outlive
  // the run, such as literals.
  if (!fCountedService || std::strcmp(fCountedService, service) != 0) {
    EndCounting();
    fCountedService = service;
    fLines.emplace_back();
  }
  for (Tally& tally : fTallies)
    if (std::strcmp(tally.fCall, call) == 0) {
      ++tally.fCount;
      tally.fBytes += bytes;
      return;
    }
  fTallies.push_back({call, 1, bytes});
}

void HostCallLog::EndCounting() {
  if (!fCountedService) return;
  // Called for its side effect, writing the final tallies before they are cleared.
  GetLines();
  fCountedService = nullptr;
  fTallies.clear();
}

const std::vector<std::string>& HostCallLog::GetLines() const {
  if (!fCountedService) return fLines;
  std::string line = std::string(fCountedService) + ":";
  for (std::size_t i = 0; i < fTallies.size(); ++i) {
    const Tally& tally = fTallies[i];
    line += std::string(i ? ", " : " ") + tally.fCall + " " + std::to_string(tally.fCount);
    if (tally.fBytes) line += " (" + std::to_string(tally.fBytes) + " bytes)";
  }
  fLines.back() = line;
  return fLines;
}

std::string DescribeHostException(const TMCException& e) {
  char text[64];
  std::snprintf(text, sizeof text, "code 0x%08x", static_cast<unsigned>(e.GetCode()));
  std::string described = text;
  described += std::string(" (") + e.GetFile() + ":" + std::to_string(e.GetLine()) + ")";
  if (e.HasMessage()) described += std::string(" ") + e.GetMessage();
  return described;
}

bool HostCallLog::WriteTo(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  for (const std::string& line : GetLines()) std::fprintf(file, "%s\n", line.c_str());
  // Buffered output may fail only at closing, so fclose decides the result.
  return std::fclose(file) == 0;
}
