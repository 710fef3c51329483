/*
 * Follows a fixed set of log files by byte offset, returning the text added after the recorded
 * position as separate lines.
 */
#include "plughost/BuildingReports.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // A missing file counts as empty, so a log created later is read from its first byte.
  return error ? 0 : size;
}

}  // namespace

BuildingReports::BuildingReports(const std::string& dataFolder) {
  // The folders the building tries for its log, in its order.
  for (const char* folder : {"/user1/merovane/", "/user1/HostVendor/merovane/", "/standard/merovane/",
                             "/user2/merovane/"}) {
    const std::string path = dataFolder + folder + "StaveloExceptions.txt";
    fLogs.push_back({path, SizeOf(path)});
  }
}

std::vector<std::string> BuildingReports::TakeNewLines() {
  std::vector<std::string> lines;
  for (Log& log : fLogs) {
    const std::uintmax_t size = SizeOf(log.fPath);
    if (size <= log.fSeen) {
      // A log cut from 500 to 200 bytes continues from 200; its present text is not reported.
      log.fSeen = size;
      continue;
    }
    std::ifstream file(log.fPath, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(log.fSeen));
    const std::string added{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Advances by the bytes really read, so text appended after the size was taken is not returned
    // twice.
    log.fSeen += added.size();
    std::size_t start = 0;
    while (start < added.size()) {
      std::size_t end = added.find('\n', start);
      if (end == std::string::npos) end = added.size();
      std::string line = added.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) lines.push_back(line);
      start = end + 1;
    }
  }
  return lines;
}
