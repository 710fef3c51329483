// plughost's command line as a user meets it: exit codes, messages on standard error,
// warnings with their document line, --strict, and documents saved without losses.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "integration/PlughostFixture.h"

namespace {

using PlughostCommandTest = PlughostFixture;

// fArguments is pasted unescaped into a shell command by Run, so a path with spaces or special
// characters must go through Quoted first. The output is searched for fSays as a substring, so the
// text need not be the whole message.
struct ExitCase {
  const char* fArguments;
  int fExit;
  const char* fSays;  // in standard error, or in standard output for exit 0
};

TEST_F(PlughostCommandTest, ExitCodesSayDoneInputOrOutputFailedOrUsage) {
  const std::filesystem::path empty = Write("empty.scene", "");
  const std::filesystem::path notAFolder = Write("plain-file", "x");
  const std::string house = Quoted(ExamplePath("house"));
  const std::string out = Quoted(fDataFolder / "out.obj");
  // Exit 0 covers requests for text, 2 a command line that cannot be understood or lacks a
  // required argument, and 1 a well-formed command whose input cannot be opened. The /nowhere
  // paths must not exist on the machine that runs the tests.
  const ExitCase cases[] = {
      {"--version", 0, "plughost 0."},
      {"--help", 0, "Exit codes: 0 done; 1 an input or output failed"},
      {"mesh --help", 0, "Y up"},
      {"mseh x", 2, "unknown subcommand \"mseh\" (the subcommands are edit, info, mesh, panel, pick, plan, save, session, swatch"},
      {"mesh", 2, "scene is required"},
      {"mesh --up x y.scene -o y.obj", 2, "--up"},
      {"swatch TilingShader1", 2, "--output is required"},
      {"info /nowhere/libMissing.so", 1, "the bundle /nowhere/libMissing.so is missing"},
      {"mesh /nowhere/missing.scene -o /tmp/x.obj", 1, "cannot open /nowhere/missing.scene"},
  };
  for (const ExitCase& c : cases) {
    const PlughostRun run = Run(c.fArguments);
    EXPECT_EQ(run.fExit, c.fExit) << c.fArguments << "\n" << run.fErr;
    // The stream is picked by the expected exit code, not the actual one, so a help text sent to
    // standard error fails here even when the exit code is right.
    EXPECT_NE((c.fExit == 0 ? run.fOut : run.fErr).find(c.fSays), std::string::npos)
        << c.fArguments << "\nout: " << run.fOut << "\nerr: " << run.fErr;
  }
  // An empty document is a failure in its own right, not a warning, so the exit code has to be 1
  // with and without --strict. The option stands before the subcommand, hence the trailing space
  // in its text.
  for (const char* command : {"mesh", "save"}) {
    for (const char* strict : {"", "--strict "}) {
      const PlughostRun run = Run(std::string(strict) + command + " " + Quoted(empty) + " -o " + out);
      EXPECT_EQ(run.fExit, 1) << command << " " << strict;
      EXPECT_NE(run.fErr.find(empty.string() + ": the document holds no primitive"), std::string::npos) << run.fErr;
    }
    // Run adds its own --data-folder only when the arguments do not contain that option, so this
    // one is the only one plughost gets. The house example is a good input, which leaves the plain
    // file as the reason to fail.
    const PlughostRun run =
        Run("--data-folder " + Quoted(notAFolder) + " " + command + " " + house + " -o " + out);
    EXPECT_EQ(run.fExit, 1) << command;
    EXPECT_NE(run.fErr.find("the data folder " + notAFolder.string() + " is not a folder"), std::string::npos)
        << run.fErr;
  }
}

struct WarningCase {
  const char* fWhat;
  std::string fDocument;
  const char* fSays;
};

TEST_F(PlughostCommandTest, WhatReadingLeavesOutIsAWarningWithItsLineAndFailsUnderStrict) {
  // An inserted object with only two outline points, which enclose no area. It is indented to sit
  // inside a wall of the fixture's building.
  const std::string hole = "            WObj {\n              Poin {\n                Posi 1 1\n              }\n"
                           "              Poin {\n                Posi 2 1\n              }\n            }\n";
  // The position is found in one copy of the building and used in another, which works because
  // Building returns the same text for the same arguments. The Inde line is 23 characters long, so
  // offset 24 falls in the indentation of the wall's closing brace and the object lands inside
  // that wall.
  const std::string wallWithHole = PlughostFixture::Building("").replace(
      PlughostFixture::Building("").find("            Inde 2 0 1\n") + 24, 0, hole);
  const WarningCase cases[] = {
      {"wall with a bad point index", Building("          Wall {\n            Inde 2 0 9\n          }\n"),
       "Plan::Read: line 34: a wall without two distinct points of its level was dropped"},
      {"object without an outline", wallWithHole,
       "Wall::Read: line 24: an inserted object without a usable outline was dropped"},
      {"roof with too few sections",
       Building("          Roof {\n            Zone {\n              Sect {\n                Poin {\n"
                "                  Posi 0 0\n                }\n                Poin {\n"
                "                  Posi 1 1\n                }\n              }\n            }\n          }\n"),
       "Plan::Read: line 34: a roof with fewer than three sections was dropped"},
      {"room whose path names no point", Building("          Room {\n            PatC 3\n            Path 3 0 1 9\n          }\n"),
       "Plan::Read: line 34: a room without a closed path of its level's points was dropped"},
      {"unknown keyword in a wall", Building("          Wall {\n            Inde 2 0 2\n            Zzzz 3\n          }\n"),
       "Read: line 36: unknown entry \"Zzzz\" skipped"},
      {"unknown keyword in the building", Building("", "      Wind 4\n"), "line 7: unknown entry \"Wind\" skipped"},
      {"unknown keyword in a crenellated wall",
       Building("          WCre {\n            Wall {\n              Inde 2 0 2\n            }\n"
                "            CrXx 3\n          }\n"),
       "Wall::Read: line 38: unknown entry \"CrXx\" skipped"},
      {"unknown keyword in the primitive", "Prim {\n  Clas 4 -1047860737 1090137554 -1267123523 -1278616503\n"
                                           "  Colr 1 2 3\n  Data {\n    Buil {\n    }\n  }\n}\n",
       "line 3: unknown entry \"Colr\" in a primitive; it is skipped"},
      {"primitive no bundle makes", Building("") + "Prim {\n  Clas 4 1 2 3 4\n  Name \"Lamp\"\n  Data {\n  }\n}\n",
       "line 39: no bundle makes the primitive \"Lamp\" of class Clas 4 1 2 3 4; it is kept as it stands"},
  };
  const std::string out = Quoted(fDataFolder / "out.obj");
  for (const WarningCase& c : cases) {
    // The same file name is reused; Write truncates it, so each case replaces the document of the
    // one before.
    const std::filesystem::path scene = Write("warned.scene", c.fDocument);
    for (const char* command : {"mesh", "save"}) {
      // Without --strict the faulty part costs only a warning: the command still succeeds, and the
      // warning carries the name of the subcommand that gave it.
      const PlughostRun lenient = Run(std::string(command) + " " + Quoted(scene) + " -o " + out);
      EXPECT_EQ(lenient.fExit, 0) << c.fWhat << " " << command << "\n" << lenient.fErr;
      EXPECT_NE(lenient.fErr.find(std::string("plughost ") + command + ": warning: "), std::string::npos) << c.fWhat;
      EXPECT_NE(lenient.fErr.find(c.fSays), std::string::npos) << c.fWhat << "\n" << lenient.fErr;
      // The same document and command again, so the changed exit code can only come from --strict.
      const PlughostRun strict = Run(std::string("--strict ") + command + " " + Quoted(scene) + " -o " + out);
      EXPECT_EQ(strict.fExit, 1) << c.fWhat << " " << command;
      EXPECT_NE(strict.fErr.find("warning(s) with --strict"), std::string::npos) << c.fWhat;
    }
  }
  // The counterpart to the cases above: the unaltered rectangle passes under --strict with nothing
  // at all on standard error. Without this check, a --strict that failed on everything would
  // satisfy the loop.
  const PlughostRun clean = Run("--strict mesh " + Quoted(Write("clean.scene", Building(""))) + " -o " + out);
  EXPECT_EQ(clean.fExit, 0) << clean.fErr;
  EXPECT_EQ(clean.fErr, "");
}

TEST_F(PlughostCommandTest, SaveWritesBackWhatTheHostDoesNotReadByteForByte) {
  // A building as plughost writes it, between blocks of the host's own and a primitive of
  // another plug-in, with the odd spacing a hand or another program may leave.
  const std::filesystem::path canonical = fDataFolder / "canonical.scene";
  // Saving once puts the building into plughost's own layout. The comparisons below are byte for
  // byte, so they need a building that a further save has no reason to reformat.
  ASSERT_EQ(Run("save " + Quoted(Write("building.scene", Building(""))) + " -o " + Quoted(canonical)).fExit, 0);
  const std::string saved = ReadText(canonical);
  // The foreign parts hold what a parse and rewrite would tend to lose: a double space, a trailing
  // tab, trailing blanks, an escape inside a string, a CRLF ending, an empty line and a bare entry
  // after the last block. Write opens the file in binary mode so that these bytes arrive
  // unchanged.
  const std::string document = "Cams {\n  Lens 35\n  View {\n    Dist \"far\"\n  }\n}\n" + saved +
                               "Prim {\n  Clas 4 1 2 3 4\n  Name \"Lamp\"\n  Data {\n    Watt  60\t\n"
                               "    Shad {\n      Text \"odd \\x01\"  \n    }\n  }\n}\r\n\nRndr 1 2\n";
  const std::filesystem::path scene = Write("mixed.scene", document);
  const std::filesystem::path first = fDataFolder / "first.scene";
  const std::filesystem::path second = fDataFolder / "second.scene";
  ASSERT_EQ(Run("save " + Quoted(scene) + " -o " + Quoted(first)).fExit, 0);
  EXPECT_EQ(ReadText(first), document);
  // Saving the result again shows that the output is itself a document that plughost reads and
  // keeps unchanged.
  ASSERT_EQ(Run("save " + Quoted(first) + " -o " + Quoted(second)).fExit, 0);
  EXPECT_EQ(ReadText(second), document);
  // Only primitives: a foreign one first and last.
  const std::string foreign = "Prim {\n  Clas 4 5 6 7 8\n  Data {\n  }\n}\n";
  // With foreign primitives at both ends, the building has nothing but copied text on either side,
  // and the copying must work at the very start and end of the document. The foreign primitive
  // also has no Name entry.
  const std::filesystem::path ends = Write("ends.scene", foreign + saved + foreign);
  ASSERT_EQ(Run("save " + Quoted(ends) + " -o " + Quoted(first)).fExit, 0);
  EXPECT_EQ(ReadText(first), foreign + saved + foreign);
}

TEST_F(PlughostCommandTest, AnUnreadEntrySharingALineIsDroppedWithAWarningSoTheSaveReadsBack) {
  // Whole lines are copied: an entry after a block's closing brace on the same line would
  // take the brace along and leave the saved document unbalanced.
  const std::filesystem::path canonical = fDataFolder / "canonical.scene";
  ASSERT_EQ(Run("save " + Quoted(Write("building.scene", Building(""))) + " -o " + Quoted(canonical)).fExit, 0);
  std::string saved = ReadText(canonical);
  // Removing the final newline puts the added entry on the same line as the primitive's closing
  // brace, which is the situation the test needs.
  saved.pop_back();
  const std::filesystem::path scene = Write("shared.scene", saved + " Junk 1\n");
  const std::filesystem::path first = fDataFolder / "first.scene";
  const std::filesystem::path second = fDataFolder / "second.scene";
  const PlughostRun run = Run("save " + Quoted(scene) + " -o " + Quoted(first));
  ASSERT_EQ(run.fExit, 0) << run.fErr;
  EXPECT_NE(run.fErr.find("line 86: \"????\" shares a line with another entry; it is not kept"), std::string::npos) << run.fErr;
  // Only the extra entry is gone: with its newline restored, the text equals the canonical save,
  // closing brace included.
  EXPECT_EQ(ReadText(first), saved + "\n");
  EXPECT_EQ(Run("save " + Quoted(first) + " -o " + Quoted(second)).fExit, 0);
  EXPECT_EQ(ReadText(second), saved + "\n");
}

TEST_F(PlughostCommandTest, SwatchListShowsEachFieldWithItsTypeDefaultAndCodes) {
  const PlughostRun run = Run("swatch --list TilingShader1");
  ASSERT_EQ(run.fExit, 0) << run.fErr;
  // The column spacing is part of what is checked. A line that ends in a newline must match to its
  // end, so slope2 is shown to have exactly three codes; the tile entry has no newline and is
  // matched only as far as it goes.
  for (const char* line : {"  uScale       float      100\n", "  count        int32      10\n",
                           "  rotate       byte       1\n",
                           "  layout       code       Opt1  codes: Opt1 Opt2 Opt3 Opt4 Opt5 Opt6 Opt7 Opt8 Opt9 "
                           "Op10 Op11 Op12 Op13 Op14 Op15 Op16 Op17 Op18 Op19 Op20\n",
                           "  slope2       code       Opt1  codes: Opt1 Opt2 Opt3\n", "  tile         sub-shader none"})
    EXPECT_NE(run.fOut.find(line), std::string::npos) << line << "\n" << run.fOut;
  // An unknown shader name counts as a failed input, exit 1, and not as a usage error, exit 2.
  EXPECT_EQ(Run("swatch --list NoSuchShader").fExit, 1);
}

TEST_F(PlughostCommandTest, PanelShowsOnlyThePartsTheChosenLayoutUses) {
  struct Case {
    const char* arguments;
    std::vector<const char*> lines;
  };
  // Several shaders appear both with their defaults and with a changed setting, so a part that
  // never changes state would be caught. TilingShader1 starts at layout Opt1 and shows shape,
  // while Op15 hides shape and shows count.
  const Case cases[] = {
      {"panel TilingShader1", {"  Type  layout         shown\n", "  Size  shape          shown\n"}},
      {"panel TilingShader1 --set layout=Op15", {"  Size  shape          hidden\n", "  Coun  count          shown\n"}},
      {"panel GlobalGridShader1 --set layout=Opt4", {"  Size  shape          hidden\n"}},
      {"panel GridShader2 --set layout=Op12", {"  SEED  -              shown\n", "  Seco  lengthRatio    hidden\n"}},
      {"panel TilingShader2", {"  SEED  -              hidden\n", "  Seco  lengthRatio    shown\n",
                                "  Slop  slant          hidden\n"}},
      {"panel RoofShader1 --set roofType=Opt3", {"  Peri  period         shown\n", "  Prop  proportion     hidden\n"}},
      {"panel WeaveShader1 --set pattern=Opt7", {"  Shap  diagonal       shown\n"}},
      {"panel WeaveShader1", {"  Shap  diagonal       hidden\n"}},
  };
  for (const Case& c : cases) {
    const PlughostRun run = Run(c.arguments);
    // An assertion rather than an expectation: the first command that fails ends the whole test,
    // and the remaining cases are not run.
    ASSERT_EQ(run.fExit, 0) << c.arguments << ": " << run.fErr;
    for (const char* line : c.lines) EXPECT_NE(run.fOut.find(line), std::string::npos) << c.arguments << "\n" << run.fOut;
  }
  const PlughostRun none = Run("panel Gradient2DShader");
  EXPECT_EQ(none.fExit, 1);
  EXPECT_NE(none.fErr.find("Gradient2DShader has no panel"), std::string::npos) << none.fErr;
  // Opt is the beginning of several valid codes but is not one itself, so a code has to be given
  // in full.
  EXPECT_EQ(Run("panel TilingShader1 --set layout=Opt").fExit, 1);
}

TEST_F(PlughostCommandTest, InfoListsClassIdsAsDocumentsWriteThemWithTheirClassNames) {
  const PlughostRun run = Run("info");
  ASSERT_EQ(run.fExit, 0) << run.fErr;
  // These are the same numbers that the fixture's Building writes in its Clas entry. The two must
  // agree, or the test documents would no longer be read as buildings.
  EXPECT_NE(run.fOut.find("  Clas 4 -1047860737 1090137554 -1267123523 -1278616503 BuildingPrim\n"), std::string::npos)
      << run.fOut;
}

}  // namespace

namespace {

// A hip roof over the 6 x 4 rectangle, `eave` being the position of its first eave point
// and `profile` the position of its one outside eave profile point.
std::string HipRoof(const std::string& eave, const std::string& profile) {
  std::string sections;
  // The first entry is null because the caller's eave takes its place. The conditional below
  // evaluates only the branch it picks, so no string is ever built from the null pointer.
  const char* eaves[4] = {nullptr, "-0.2 4.2", "6.2 4.2", "6.2 -0.2"};
  // Sections 0 and 1 share the spine point (2,2), and sections 2 and 3 share (4,2), so the ridge
  // runs between those two points and the four eave points lie 0.2 outside the walls' corners.
  const char* spines[4] = {"2 2", "2 2", "4 2", "4 2"};
  for (int i = 0; i < 4; ++i)
    sections += "              Sect {\n                Poin {\n                  Posi " +
                std::string(i == 0 ? eave : eaves[i]) + "\n                }\n                Poin {\n                  Posi " +
                spines[i] + "\n                }\n              }\n";
  // The Roof line is 17 characters long with its newline. A caller below inserts entries at offset
  // 20, inside the indentation of the Zone line, and so depends on this first line keeping its
  // length.
  return "          Roof {\n            Zone {\n" + sections + "            }\n            Prof {\n              BoOu {\n"
         "                Poin {\n                  Posi " + profile + "\n                }\n              }\n"
         "            }\n          }\n";
}

// True when a position, texture coordinate or normal line holds no finite number.
bool HasNonFiniteNumber(const std::string& obj) {
  std::istringstream lines(obj);
  std::string line;
  while (std::getline(lines, line)) {
    // The prefix v also takes in vt and vn lines, so texture coordinates and normals are checked
    // along with positions.
    if (line.rfind("v", 0) != 0) continue;
    // Such a line must contain a space: with none, find returns npos and substr throws.
    std::istringstream words(line.substr(line.find(' ')));
    std::string word;
    // One bad word is enough. strtod turns nan, inf and overflowing numbers into non-finite
    // values, but returns 0 for text it cannot read, such as #nan; the search for the letters n
    // and a catches that kind.
    while (words >> word)
      if (!std::isfinite(std::strtod(word.c_str(), nullptr)) || word.find_first_of("naNA") != std::string::npos)
        return true;
  }
  // Text without any such line also ends here, so a caller has to check separately that there is a
  // mesh.
  return false;
}

TEST_F(PlughostCommandTest, NonFiniteStoredNumbersNeverReachTheMesh) {
  struct Case {
    const char* fWhat;
    std::string fDocument;
    const char* fWarning;  // null: the default is taken silently
  };
  const std::string rectangle = Building("");
  // Replaces the first match in a fresh copy, so the cases do not affect each other. If the
  // pattern is not in the building, find returns npos and replace throws, so an outdated pattern
  // cannot pass unnoticed. The lambda returns the string by value, not a reference to its local.
  const auto replaced = [&rectangle](const std::string& from, const std::string& to) {
    std::string text = rectangle;
    return text.replace(text.find(from), from.size(), to);
  };
  const Case cases[] = {
      {"plan point", replaced("Posi 6 4", "Posi #7fc00000 4"),
       "Plan::Read: line 16: a point whose position is no finite number (and the walls it ends) was dropped"},
      {"roof eave point", Building(HipRoof("#7f800000 -0.2", "-0.3 0")),
       "Roof::Read: line 37: a roof section whose point position is no finite number was dropped"},
      {"roof profile point", Building(HipRoof("-0.2 -0.2", "-0.3 #ff800000")),
       "Roof::Read: line 71: a profile point whose position is no finite number was dropped"},
      {"object outline point",
       replaced("            Inde 2 0 1\n",
                "            Inde 2 0 1\n            WObj {\n              Poin {\n                Posi #7fc00000 1\n"
                "              }\n              Poin {\n                Posi 2 1\n              }\n              Poin {\n"
                "                Posi 2 2\n              }\n            }\n"),
       "SubObject::Read: line 25: an outline point whose position is no finite number was dropped"},
      {"texture length", Building("", "      UVLe #7fc00000\n"), nullptr},
      {"level height", replaced("LevH -1", "LevH #7fc00000"), nullptr},
      {"wall height, thickness and arc",
       replaced("            Inde 2 1 2\n",
                "            Inde 2 1 2\n            Heig #7fc00000\n            Thic #7f800000\n            ArcO #7fc00000\n"),
       nullptr},
      {"roof heights", Building(HipRoof("-0.2 -0.2", "-0.3 0").replace(20, 0, "            Base #7fc00000\n"
                                                                              "            Heig #ff800000\n")),
       nullptr},
  };
  const std::filesystem::path obj = fDataFolder / "finite.obj";
  for (const Case& c : cases) {
    const std::filesystem::path scene = Write("finite.scene", c.fDocument);
    const PlughostRun run = Run("mesh " + Quoted(scene) + " -o " + Quoted(obj));
    EXPECT_EQ(run.fExit, 0) << c.fWhat << "\n" << run.fErr;
    const std::string text = ReadText(obj);
    EXPECT_FALSE(HasNonFiniteNumber(text)) << c.fWhat;
    // At least one face must be written, since an empty mesh would pass the check for non-finite
    // numbers.
    EXPECT_NE(text.find("\nf "), std::string::npos) << c.fWhat;
    // For a silent default, standard error has to be completely empty, so an unrelated warning
    // fails the case too.
    if (c.fWarning)
      EXPECT_NE(run.fErr.find(c.fWarning), std::string::npos) << c.fWhat << "\n" << run.fErr;
    else
      EXPECT_EQ(run.fErr, "") << c.fWhat;
  }
}

}  // namespace

namespace {

std::vector<std::array<float, 3>> Positions(const std::string& obj) {
  std::vector<std::array<float, 3>> positions;
  std::istringstream lines(obj);
  std::string line;
  while (std::getline(lines, line)) {
    std::array<float, 3> p{};
    // For vt and vn lines the conversion stops at the second letter and yields no number, so only
    // vertex positions are collected. They stay in file order, which the comparison by index below
    // relies on.
    if (std::sscanf(line.c_str(), "v %f %f %f", &p[0], &p[1], &p[2]) == 3) positions.push_back(p);
  }
  return positions;
}

TEST_F(PlughostCommandTest, MeshWritesAnObjectPerLevelAMaterialLibraryAndYUpUnlessAskedForZ) {
  const std::filesystem::path yUp = fDataFolder / "y.obj", zUp = fDataFolder / "z.obj";
  ASSERT_EQ(Run("mesh " + Quoted(ExamplePath("house")) + " -o " + Quoted(yUp)).fExit, 0);
  ASSERT_EQ(Run("mesh " + Quoted(ExamplePath("house")) + " --up z -o " + Quoted(zUp)).fExit, 0);
  const std::string y = ReadText(yUp);
  // The expected text must start right after the first newline, on the second line of the file.
  // The library's name follows the output file's: y.obj refers to y.mtl.
  EXPECT_EQ(y.find("# metres, Y up\nmtllib y.mtl\n"), y.find('\n') + 1);
  std::size_t at = 0;
  for (const char* object : {"o Town_House.Cellar\n", "o Town_House.Ground_Floor\n", "o Town_House.First_Floor\n"}) {
    // Each search starts where the previous object was found, so the levels must appear in this
    // order, from the cellar upwards. After a miss the position is npos, and the later searches
    // miss as well.
    at = y.find(object, at);
    EXPECT_NE(at, std::string::npos) << object;
  }
  EXPECT_NE(y.find("g Roof_Slopes\nusemtl Roof_Slopes\n"), std::string::npos);
  EXPECT_NE(ReadText(fDataFolder / "y.mtl").find("newmtl Brick_Facade\n"), std::string::npos);
  // The building stands on its XY plane; Y up turns (x, y, z) into (x, z, -y).
  const auto fromY = Positions(y), fromZ = Positions(ReadText(zUp));
  // Both sizes must match before the loop, which uses one index for both lists.
  ASSERT_EQ(fromY.size(), fromZ.size());
  ASSERT_FALSE(fromY.empty());
  float highest = -1e9f;
  for (std::size_t i = 0; i < fromY.size(); ++i) {
    // A point (1, 2, 3) with Z up has to appear as (1, 3, -2) with Y up. Exact comparison is
    // possible because the two differ only by a swap of axes and a sign, with no rounding
    // involved.
    EXPECT_EQ(fromY[i][0], fromZ[i][0]);
    EXPECT_EQ(fromY[i][1], fromZ[i][2]);
    EXPECT_EQ(fromY[i][2], -fromZ[i][1]);
    highest = std::max(highest, fromY[i][1]);
  }
  EXPECT_GT(highest, 7.0f);  // the ridge, above the cellar, two storeys and the eaves
}

}  // namespace

namespace {

TEST_F(PlughostCommandTest, TheFormatDocumentsCompleteExampleMeshesWithoutAWarning) {
  const std::string doc = ReadText(std::string(PLUGHOST_SOURCE_DIR) + "/docs/scene-format.md");
  const std::size_t section = doc.find("## A complete example");
  ASSERT_NE(section, std::string::npos);
  // The search wants a bare fence with no language name after it; adding 4 skips the three
  // backticks and the newline. The document then runs up to the next such fence.
  const std::size_t start = doc.find("```\n", section) + 4;
  const std::size_t end = doc.find("```\n", start);
  const std::filesystem::path scene = Write("documented.scene", doc.substr(start, end - start));
  const std::filesystem::path obj = fDataFolder / "documented.obj";
  // With --strict, a warning is enough to fail, so the documentation cannot drift from what the
  // reader accepts without this test noticing.
  const PlughostRun run = Run("--strict mesh " + Quoted(scene) + " -o " + Quoted(obj));
  EXPECT_EQ(run.fExit, 0) << run.fErr;
  const std::string text = ReadText(obj);
  // Reading without a warning does not prove that geometry was made, so the mesh must also use the
  // floor, ceiling and roof materials.
  for (const char* material : {"usemtl Floors\n", "usemtl Ceilings\n", "usemtl Roof_Slopes\n"})
    EXPECT_NE(text.find(material), std::string::npos) << material;
}

}  // namespace
