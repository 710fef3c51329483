/*
 * Reports are written below the fixture's data folder and the file is read back byte for byte, so
 * layout, line ends and appending are checked together. The folder search is tested by blocking
 * one candidate after another, and the sink by calling it while an exception is being handled.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "building/BuildingServicesFixture.h"
#include "building/primitive/ExceptionLog.h"

namespace {

class ExceptionLogTest : public BuildingServicesFixture {
 protected:
  std::string ReadLog(const std::filesystem::path& folder) {
    // Binary mode keeps the carriage returns, which text mode drops on Windows.
    std::ifstream in(folder / "StaveloExceptions.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(ExceptionLogTest, ReportsAreAppendedToOneFileInTheFirstUsableFolderWithCrLfLines) {
  const std::filesystem::path folder = fDataFolder / "user1" / "merovane";
  ASSERT_FALSE(std::filesystem::exists(folder));
  {
    // The block ends the log's life before the file is read.
    ExceptionLog log(TMCString15("Stavelo"));
    log.HandleException(TMCString63("Level::MakeWall"));
    TMCException plain(MC_E_OUTOFMEMORY, "PWall.cpp", 42);
    log.HandleException(plain, TMCString63("BuildingPrim::GetFacetMesh"));
    TMCException told(-2, "PBuildingPrim.cpp", 7, "reference count below zero");
    log.HandleException(told, TMCString63("BuildingPrim::Release"));
  }
  EXPECT_EQ(ReadLog(folder),
            "Level::MakeWall\r\n"
            "BuildingPrim::GetFacetMesh\r\nPWall.cpp at line 42\r\n"
            "BuildingPrim::Release\r\nreference count below zero\r\nPBuildingPrim.cpp at line 7\r\n");
  {
    // A second log with the same name has to add to the file rather than start it afresh.
    ExceptionLog later(TMCString15("Stavelo"));
    later.HandleException(TMCString63("BuildingPrim::Read"));
  }
  EXPECT_NE(ReadLog(folder).find("PBuildingPrim.cpp at line 7\r\nBuildingPrim::Read\r\n"), std::string::npos);
}

TEST_F(ExceptionLogTest, FolderThatCannotBeMadeGivesWayToTheNextCandidate) {
  // A file where the user folder should be: neither candidate under it can be made.
  std::ofstream(fDataFolder / "user1") << "not a folder";
  EXPECT_STREQ(GetFolder().StrGet(), (fDataFolder.string() + "/standard/merovane/").c_str());
  // A file cannot take the name of an existing folder, so whatever the call above made there goes
  // first.
  std::filesystem::remove_all(fDataFolder / "standard");
  std::ofstream(fDataFolder / "standard") << "not a folder";
  EXPECT_STREQ(GetFolder().StrGet(), (fDataFolder.string() + "/user2/merovane/").c_str());
}

TEST_F(ExceptionLogTest, SinkReportsTheExceptionBeingHandled) {
  // The sink takes no exception argument, so it has to run inside the catch block, while the
  // exception is still the current one.
  const auto report = [] {
    try {
      throw TMCException(MC_E_CANNOTCREATE, "here.cpp", 3);
    } catch (...) {
      EXPECT_NO_THROW(HandleCurrentException("BuildingPrim::Clone"));
    }
    try {
      throw 17;
    } catch (...) {
      EXPECT_NO_THROW(HandleCurrentException("BuildingPrim::Read"));
    }
  };
  // Another exception than the plug-in's own gives its context alone.
  ExpectLogged(report, "BuildingPrim::Clone\r\nhere.cpp at line 3\r\nBuildingPrim::Read\r\n");
}

}  // namespace
