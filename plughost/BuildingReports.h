#pragma once
// What the building bundle reports while it works (elements dropped while reading,
// unknown entries, failures it recovered from) goes to its exception log in the host's
// user folders. A command watches the log and shows the user the lines added while it
// ran.

#include <cstdint>
#include <string>
#include <vector>

class BuildingReports {
 public:
  // Notes where each candidate log of the data folder ends now.
  explicit BuildingReports(const std::string& dataFolder);

  // The lines added to the logs since the last call (or the construction).
  std::vector<std::string> TakeNewLines();

 private:
  struct Log {
    std::string fPath;
    std::uintmax_t fSeen = 0;
  };
  std::vector<Log> fLogs;
};
