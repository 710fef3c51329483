#include "runtime/HostCallLog.h"

#include <cstdio>

void HostCallLog::RecordException(const std::string& context, const std::string& what) {
  ++fExceptions;
  fLines.push_back("exception from a bundle in " + context + ": " + what);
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
  for (const std::string& line : fLines) std::fprintf(file, "%s\n", line.c_str());
  return std::fclose(file) == 0;
}
