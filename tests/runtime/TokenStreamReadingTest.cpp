// Reading rules of the headless host's token stream: skipping, passing over tokens,
// the tree-id path reader, and malformed input.

#include <bit>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TokenStreamTestSupport.h"

using namespace token_test;

namespace {

TMCCountedPtr<MemoryTokenStream> FromText(const std::string& text) { return MemoryTokenStream::CreateFromText(text); }

// Reads one token and checks its kind. A token that is not a keyword must report keyword 0, so
// that a reader cannot take a stale keyword for a new one. A failed ASSERT leaves only this
// helper: the test is marked as failed, but its next step still runs.
void Step(IShTokenStream& s, EShTokenKind kind, uint32 keyword = 0) {
  ASSERT_EQ(s.NextToken(), MC_S_OK) << s.GetErrorMessage();
  ASSERT_EQ(s.GetTokenKind(), kind) << "at line " << s.TokenLine();
  if (kind == EShTokenKind::kKeyword) {
    ASSERT_EQ(s.TokenKeyword(), keyword);
  } else {
    ASSERT_EQ(s.TokenKeyword(), 0u);
  }
}

}  // namespace

// ---- skipping ----

TEST(TokenStreamSkip, UnknownKeywordsAndBlocks) {
  // The quoted texts hold braces, one of them a lone closing one, so a skipper that counted braces
  // inside strings would lose its place. Deep and Zzzz add two more levels within the skipped
  // Ublk.
  auto s = FromText(
      "Buil {\n"
      "  Unkn 1 2.5 #7fc00000 \"text } with { braces\"\n"
      "  Ublk {\n"
      "    Name \"a } { b\"\n"
      "    Chil 2,1,2\n"
      "    FBRP \"x { y\"\n"
      "    Deep {\n"
      "      Zzzz {\n"
      "      }\n"
      "      Pair 1 2\n"
      "    }\n"
      "    Brac \"}\"\n"
      "  }\n"
      "  Vers 1.3\n"
      "  Next {\n"
      "    Innr 5\n"
      "  }\n"
      "  Last 7\n"
      "}\n");
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Buil"));
  Step(*s, EShTokenKind::kBlockStart);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Unkn"));
  // Called right after a keyword, the skip takes all the values of its line: four here, the last a
  // string with blanks and braces.
  ASSERT_EQ(s->SkipValue(), MC_S_OK) << s->GetErrorMessage();
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Ublk"));
  ASSERT_EQ(s->SkipValue(), MC_S_OK) << s->GetErrorMessage();
  // Just Buil is still open: the skip took Ublk's block together with its closing brace.
  EXPECT_EQ(s->GetReadDepth(), 1u);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Vers"));
  EXPECT_EQ(s->TokenLine(), 14u);
  real32 f = 0;
  ASSERT_EQ(s->ReadFloat(f), MC_S_OK);
  EXPECT_EQ(f, 1.3f);
  // Skipping from the block start: the block's contents and its "}".
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Next"));
  Step(*s, EShTokenKind::kBlockStart);
  EXPECT_EQ(s->GetReadDepth(), 2u);
  ASSERT_EQ(s->SkipValue(), MC_S_OK) << s->GetErrorMessage();
  EXPECT_EQ(s->GetReadDepth(), 1u);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Last"));
  // Skipping at the block end does nothing.
  Step(*s, EShTokenKind::kValue);  // 7, passed over
  Step(*s, EShTokenKind::kBlockEnd);
  ASSERT_EQ(s->SkipValue(), MC_S_OK);
  Step(*s, EShTokenKind::kEndOfStream);
  ASSERT_EQ(s->SkipValue(), MC_S_OK);
}

TEST(TokenStreamSkip, ARawValueIsSkippedWithItsLine) {
  // A comma list is raw text, not a row of values parted by blanks. The skip must take the whole
  // of 3,1,2,3, and the quoted path with its blank, or the next step would not find a keyword.
  auto s = FromText("Chil 3,1,2,3\nFBRP \"/p/a b\"\nGrdI 2\n");
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Chil"));
  ASSERT_EQ(s->SkipValue(), MC_S_OK);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("FBRP"));
  ASSERT_EQ(s->SkipValue(), MC_S_OK);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("GrdI"));
  int32 v = 0;
  ASSERT_EQ(s->ReadInt32(v), MC_S_OK);
  EXPECT_EQ(v, 2);
}

TEST(TokenStreamSkip, SkippingStopsAtTheEnclosingBlockEnd) {
  // A "}" on the keyword's own line closes the enclosing block; it is not skipped.
  auto s = FromText("Blck {\n  Unkn 1 }\nAfte 1\n");
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Blck"));
  Step(*s, EShTokenKind::kBlockStart);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Unkn"));
  // Takes the 1 and stops in front of the brace. Had it taken the brace too, Blck would stay open
  // and Afte would be read as one of its entries.
  ASSERT_EQ(s->SkipValue(), MC_S_OK);
  Step(*s, EShTokenKind::kBlockEnd);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Afte"));
}

TEST(TokenStreamSkip, ValuesArePassedOverTokenByToken) {
  // What the crenellated wall's reader does: step over everything but its own keywords.
  auto s = FromText(
      "WCre {\n"
      "  Wall {\n"
      "    Thic 0.2\n"
      "  }\n"
      "  Xtra 1.5 \"two words\" 3,4\n"
      "  CrHe 2\n"
      "}\n");
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("WCre"));
  Step(*s, EShTokenKind::kBlockStart);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Wall"));
  Step(*s, EShTokenKind::kBlockStart);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Thic"));
  Step(*s, EShTokenKind::kValue);
  Step(*s, EShTokenKind::kBlockEnd);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Xtra"));
  // Blanks part the values, so the line gives three tokens: the quoted string counts as one
  // despite its blank, and the comma list 3,4 is one as well.
  Step(*s, EShTokenKind::kValue);  // 1.5
  Step(*s, EShTokenKind::kValue);  // "two words"
  Step(*s, EShTokenKind::kValue);  // 3,4
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("CrHe"));
  // A value read after passing over: the next value on the line.
  int32 v = 0;
  ASSERT_EQ(s->ReadInt32(v), MC_S_OK);
  EXPECT_EQ(v, 2);
  Step(*s, EShTokenKind::kBlockEnd);
  Step(*s, EShTokenKind::kEndOfStream);
}

TEST(TokenStreamSkip, KeywordsMayBeFollowedByAString) {
  // A quote right after the fourth character ends the keyword without a blank. The second keyword
  // is spelled with escapes: the bytes 0, 1, 'a' and 'b' make 0x00016162, the first character in
  // the highest byte.
  auto s = FromText("Name\"no blank\"\n\\x00\\x01ab 4\n");
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Name"));
  TMCString63 text;
  ASSERT_EQ(s->ReadString(text), MC_S_OK);
  EXPECT_EQ(text, "no blank");
  Step(*s, EShTokenKind::kKeyword, 0x00016162u);
}

TEST(TokenStreamSkip, ArraysReadFewerThanStoredAndAll) {
  auto s = FromText("Path 4 1 2 3 4\nNext 1\nPath 3 7 8 9\n");
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Path"));
  int32 two[2] = {};
  // The line stores the count 4 and then the values. Asking for 2 is allowed and gives the first
  // two; the 3 and 4 left over must not turn up before the keyword Next.
  ASSERT_EQ(s->ReadInt32Array(2, two), MC_S_OK);
  EXPECT_EQ(two[0], 1);
  EXPECT_EQ(two[1], 2);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Next"));
  ASSERT_EQ(s->SkipValue(), MC_S_OK);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Path"));
  TMCArray<int32> all;
  // Here the stored count decides the size: 3 gives the elements 7, 8 and 9.
  ASSERT_EQ(s->ReadInt32ArrayAll(all), MC_S_OK);
  ASSERT_EQ(all.GetElemCount(), 3u);
  EXPECT_EQ(all[2], 9);
}

TEST(TokenStreamSkip, AStringIsCutToItsCapacity) {
  // The text has 19 characters and the string holds 15, so the last four are dropped. Cutting is
  // not an error: the read still answers MC_S_OK.
  auto s = FromText("Name \"0123456789abcdefXYZ\"\n");
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Name"));
  TMCString15 text;
  ASSERT_EQ(s->ReadString(text), MC_S_OK);
  EXPECT_EQ(text, "0123456789abcde");
}

// ---- tree-id paths ----

TEST(TreeIdPathIO, WritesTheKeywordCountAndCommaList) {
  TMCCountedPtr<MemoryTokenStream> s = MemoryTokenStream::Create();
  TTreeIdPath path;
  path.fIds.AddElem(7);
  path.fIds.AddElem(0);
  path.fIds.AddElem(123456);
  ASSERT_EQ(s->WriteInt32Entry(MakeFourCC("Plac"), 1), MC_S_OK);
  ASSERT_EQ(WriteTreeIdPath(*s->GetIOStream(), MakeFourCC("Chil"), path), MC_S_OK);
  ASSERT_EQ(WriteTreeIdPath(*s->GetIOStream(), MakeFourCC("Chil"), TTreeIdPath()), MC_S_OK);
  // The number of ids leads the list, so three ids give 3,7,0,123456 and an empty path gives a
  // bare 0. The text already ends in a newline although the stream was not started again: the path
  // writer ends its own line.
  EXPECT_EQ(std::string(s->GetText()), "Plac 1\nChil 3,7,0,123456\nChil 0\n");

  ASSERT_EQ(s->StartStream(), MC_S_OK);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Plac"));
  ASSERT_EQ(s->SkipValue(), MC_S_OK);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Chil"));
  TTreeIdPath read;
  // The path is read from the underlying stream, which stands right behind the keyword that the
  // token stream has just read. The keyword must therefore be consumed first, and the next token
  // is read from where the path ended.
  ReadTreeIdPath(*s->GetIOStream(), read);
  EXPECT_EQ(read, path);
  Step(*s, EShTokenKind::kKeyword, MakeFourCC("Chil"));
  // The path still holds the three ids of the first read; a count of 0 has to empty it.
  ReadTreeIdPath(*s->GetIOStream(), read);
  EXPECT_TRUE(read.IsEmpty());
  Step(*s, EShTokenKind::kEndOfStream);
}

namespace {
struct PathCase {
  const char* text;  // starts right after a "Chil" keyword on line 2
  const char* message;
};
}  // namespace

TEST(TreeIdPathIO, MalformedPathsThrowTheReadError) {
  // Each text breaks the form at another place. In " 3,1 2,3" a blank stands where the second
  // comma is due. 4000000000 fits a uint32 and is refused as a count, while 99999999999 is above
  // 4294967295 and already fails as a number.
  const PathCase cases[] = {
      {" 3,1 2,3\n", "missing comma"},
      {" 2,1\nNext 1\n", "missing comma"},
      {" 2;1;2\n", "missing comma"},
      {" 5000,1,2\n", "absurd count"},
      {" 4000000000,1\n", "absurd count"},
      {" 99999999999,1\n", "out of range"},
      {" 3,1,2\n", "absurd count"},  // fewer ids than its count in the rest of the input
      {" ,1\n", "expected a decimal number"},
      {" 1,x\n", "expected a decimal number"},
      {"\n", "expected a decimal number"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto s = FromText(std::string("Flag 1\nChil") + c.text);
    Step(*s, EShTokenKind::kKeyword, MakeFourCC("Flag"));
    ASSERT_EQ(s->SkipValue(), MC_S_OK);
    Step(*s, EShTokenKind::kKeyword, MakeFourCC("Chil"));
    TTreeIdPath path;
    // A marker value: after the exception the path must still hold just this id, so ids read
    // before the failure may not leak into the caller's path.
    path.fIds.AddElem(42);
    try {
      ReadTreeIdPath(*s->GetIOStream(), path);
      ADD_FAILURE() << "no exception";
    } catch (const TMCException& e) {
      EXPECT_EQ(static_cast<uint32>(e.GetCode()), 0x80010024u);
      ASSERT_TRUE(e.HasMessage());
      const std::string message = e.GetMessage();
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      EXPECT_EQ(message.rfind("line 2: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // The path is left as it was.
    ASSERT_EQ(path.fIds.GetElemCount(), 1u);
    EXPECT_EQ(path.fIds[0], 42u);
  }
}

// ---- malformed input ----

namespace {
// The text is a std::string because one case begins with a NUL byte, which would end a C string at
// once, and other cases are put together at run time.
struct BadCase {
  std::string text;
  uint32 line;          // line named by the error
  const char* message;  // part of the message
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
}  // namespace

TEST(TokenStreamMalformed, EveryCaseGivesTheReadErrorAndItsLine) {
  const BadCase cases[] = {
      {"Flot abc\n", 1, "expected a float, found 'abc'"},
      {"Flot 1\nIn32 1.5\n", 2, "expected an int32, found '1.5'"},
      {"Flot 1\r\nFlot x\r\n", 2, "expected a float"},
      {"Flot\n", 1, "missing value: expected a float"},
      {"Flot", 1, "missing value"},
      {"Flo3 1 2\nIn32 4\n", 1, "missing value"},
      {"Flot \"1.5\"\n", 1, "found a string"},
      {"Flot {\n}\n", 1, "found a block"},
      {"Flot #7fc0000\n", 1, "expected a float"},
      {"Flot #7fc0000g\n", 1, "expected a float"},
      {"Flot 1e39\n", 1, "expected a float"},
      {"Flot " + std::string(100, '1') + "\n", 1, "overlong"},
      {"In32 99999999999\n", 1, "out of range"},
      {"In32 0x10\n", 1, "wrong type"},
      {"Strn 12\n", 1, "expected a string, found '12'"},
      {"\n\nStrn \"abc\n\"\n", 3, "unterminated string"},
      {"Strn \"abc", 1, "unterminated string"},
      {"Strn \"bad \\q escape\"\n", 1, "bad escape"},
      {"Strn \"bad \\x4g\"\n", 1, "bad \\x escape"},
      {"Strn \"" + std::string(TMCiostream::kMaxStringBytes + 10, 'a') + "\"\n", 1, "string too long"},
      {"Arr2 1 5\n", 1, "the array holds 1 values, 2 were asked for"},
      {"Arr2 -3\n", 1, "bad array count -3"},
      {"Arr2 3 1 2\n", 1, "missing value: expected an array value"},
      {"ArrA 2147483647 1 2\n", 1, "missing value: expected an array value"},
      {"ArrA -1\n", 1, "bad array count"},
      {"ArrA 2 1 x\n", 1, "expected an array value, found 'x'"},
      {"Blck {\n  Flot 1\n", 1, "block not closed"},
      {"Blck {\n  Blck {\n    In32 1\n  }\n", 1, "block not closed"},
      {"In32 1\n}\n", 2, "'}' without an open block"},
      {"Blck\nIn32 1\n", 1, "not a block"},
      {"\n\nAb\n", 3, "bad keyword"},
      {"Toolong 1\n", 1, "bad keyword: longer than four characters"},
      {"Ab c 1\n", 1, "bad keyword"},
      {"Bad\\x4 1\n", 1, "bad keyword: bad \\x escape"},
      {"Bad\\q 1\n", 1, "bad keyword: bad escape"},
      {std::string("\0abc 1\n", 7), 1, "bad keyword"},
      {"\xc3\xa9tat 1\n", 1, "bad keyword"},
      {"Unkn {\n  Name \"x\"\n", 1, "block not closed"},
      {"Unkn \"unterminated\nNext 1\n", 1, "unterminated string"},
      {"Unkn {\n  Bad\\z 1\n}\n", 2, "bad keyword"},
      {"Unkn 1\n  Xtra {\n  Name \"open\n}\n", 3, "unterminated string"},
      {"Unkn 1\n  Xtra {\n  \"open\n}\n", 3, "bad keyword"},
      {Repeat("Blck {\n", 300), 257, "nested too deep"},
      {"Unkn " + Repeat("{\n", 300), 257, "nested too deep"},
      {"Chil 3,1\n", 1, "absurd count"},
      {"Chil 2,1 2\n", 1, "missing comma"},
  };
  for (const BadCase& c : cases) {
    // Some cases are far longer than 200 bytes; the cut keeps the trace of a failure readable.
    SCOPED_TRACE(c.text.size() > 200 ? c.text.substr(0, 200) : c.text);
    auto s = FromText(c.text);
    const MCResult r = Walk(*s);
    // This message is a marker and not a text of the stream. A keyword that should open a block
    // but does not is the walker's finding: it answers 1, so the checks for a read error below do
    // not apply.
    if (std::string(c.message) == "not a block") {
      EXPECT_EQ(r, 1);  // the walker's own answer, as the building's readers give it
      continue;
    }
    EXPECT_EQ(static_cast<uint32>(r), 0x80010024u);
    EXPECT_EQ(s->GetErrorLine(), c.line);
    const std::string message = s->GetErrorMessage();
    EXPECT_EQ(message.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The error is sticky and every loop ends (a tree-id path error is the reader's
    // exception, not the token stream's).
    if (c.text.rfind("Chil", 0) != 0) {
      // A loop that reads entries until the block ends also ends after an error, because the
      // failed stream reports a block end.
      EXPECT_TRUE(s->IsBlockEnd());
      EXPECT_EQ(static_cast<uint32>(s->NextToken()), 0x80010024u);
      EXPECT_EQ(static_cast<uint32>(s->SkipValue()), 0x80010024u);
      real32 f = 3.0f;
      EXPECT_EQ(static_cast<uint32>(s->ReadFloat(f)), 0x80010024u);
      // A failed read leaves the caller's variable alone, so a default set before the call
      // survives.
      EXPECT_EQ(f, 3.0f);
    }
  }
}

// A file stream reading `text`, written to `path` first (null when either fails).
TMCCountedPtr<FileTokenStream> FileStreamOf(const std::string& text, const std::string& path) {
  MCResult opened = MC_S_OK;
  {
    // The writer lives in a scope of its own, so the file is closed before it is opened for
    // reading. WriteBytes puts the text down as it is; the token writer's calls could not produce
    // malformed input.
    auto writer = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kWrite, opened);
    if (!writer || writer->GetIOStream()->WriteBytes(text.data(), static_cast<uint32>(text.size())) != MC_S_OK)
      return {};
  }
  return FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kRead, opened);
}

// The memory stream scans its bytes in place, a file stream reads them one by one: both
// give every malformed case the same answer, line and message.
TEST(TokenStreamMalformed, MemoryAndFileStreamsGiveTheSameError) {
  // The last text is well formed, so the two streams are also compared where no error arises. The
  // NUL case passes its length, 7, since the constructor would otherwise stop at the first byte.
  const std::string cases[] = {
      "Flot abc\n", "Flot 1\nIn32 1.5\n", "Flot 1\r\nFlot x\r\n", "Flot\n", "Flot", "Flot \"1.5\"\n",
      "Flot {\n}\n", "Flot 1e39\n", "Flot " + std::string(100, '1') + "\n", "Flot " + std::string(63, '1') + "\n",
      "In32 99999999999\n", "Strn 12\n", "\n\nStrn \"abc\n\"\n", "Strn \"abc", "Strn \"a\\q\"\n",
      "Strn \"" + std::string(300, 'a') + "\"\n", "Arr2 3 1 2\n", "ArrA 2 1 x\n", "Blck {\n  Flot 1\n",
      "In32 1\n}\n", "\n\nAb\n", "Toolong 1\n", "Ab c 1\n", "Bad\\x4 1\n", "Ab\"c 1\n", "Abcd", "Abcd\"x\"\n",
      std::string("\0abc 1\n", 7), "\xc3\xa9tat 1\n", "Unkn \"unterminated\nNext 1\n", Repeat("Blck {\n", 300),
      "Blck {\n  Flot 1.5\n  Flo3 #7fc00000 -0 1e-45\n  Strn \"x\"\n  Unkn { }\n}\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.size() > 200 ? text.substr(0, 200) : text);
    auto memory = FromText(text);
    const MCResult fromMemory = Walk(*memory);
    const std::string path = TempPath("malformed");
    auto file = FileStreamOf(text, path);
    ASSERT_TRUE(file);
    EXPECT_EQ(Walk(*file), fromMemory);
    EXPECT_EQ(file->GetErrorLine(), memory->GetErrorLine());
    // Compared as C strings, so the texts must match in full, with their line number and the
    // offending word.
    EXPECT_STREQ(file->GetErrorMessage(), memory->GetErrorMessage());
    std::remove(path.c_str());
  }
}

namespace {

// What reading `text` gives: each entry's keyword or failure, the bits of the float
// ("Flot") or the int32 ("In32") read, the line of each token, the final message.
std::string ReadValues(IShTokenStream& s) {
  std::string out;
  // The bound ends the loop even if a stream neither fails nor reaches an end.
  for (int steps = 0; steps < 100; ++steps) {
    MCResult r = s.NextToken();
    out += std::to_string(static_cast<uint32>(r)) + "@" + std::to_string(s.TokenLine()) + ":" +
           std::to_string(static_cast<int>(s.GetTokenKind())) + "/" + std::to_string(s.TokenKeyword()) + " ";
    // IsBlockEnd is also true at the end of the stream, so this one test covers a closing brace
    // and the end of the input.
    if (r || s.IsBlockEnd()) break;
    // The values of other keywords are not read here; the next rounds pass over them token by
    // token, so those tokens are compared as well.
    if (s.TokenKeyword() == MakeFourCC("Flot")) {
      // Preset to 7, as is the integer below: if a failed read changed the variable in one stream
      // only, the records would differ.
      real32 f = 7.0f;
      r = s.ReadFloat(f);
      out += std::to_string(static_cast<uint32>(r)) + "=" + std::to_string(std::bit_cast<uint32>(f)) + " ";
    } else if (s.TokenKeyword() == MakeFourCC("In32")) {
      int32 v = 7;
      r = s.ReadInt32(v);
      out += std::to_string(static_cast<uint32>(r)) + "=" + std::to_string(v) + " ";
    }
    if (r) break;
  }
  return out + s.GetErrorMessage();
}

}  // namespace

// The memory stream parses the usual numbers and keywords as it scans them: for words at
// and past the edges of those forms it reads the same values, stops at the same place
// and fails the same way as a file stream, which reads them byte by byte.
TEST(TokenStreamReading, MemoryAndFileStreamsReadTheSameValues) {
  // The digit runs lie around nine and ten digits. 16777217 is 2^24 + 1, which a float cannot
  // hold, so both ways of reading must round it alike, to 16777216.
  const std::string floats[] = {
      "0", "-0", "1", "-1", "0.5", "-0.5", "1.0666666", "0.10000012", "123456789", "1234567890", "12345.6789",
      "0.12345678", "0.123456789", "1.", "-1.", ".5", "-.5", "-", "--1", "1-2", "1..2", "1.2.3", "0000000001",
      "00000000001", "1e5", "1E-3", "-1.5e+2", "1e39", "#3f800000", "#7fc00000", "+1", "0x1", "1.5f", "inf", "nan",
      "3.4028235e+38", "1e-45", "16777217", "999999999", "9.99999999", "0.000000001", "1,5", "1\t", "\"1\"", "{",
  };
  // Both ends of the int32 range are here, each with its neighbour one past it: 2147483647 and
  // 2147483648, -2147483648 and -2147483649. Leading zeros make a word long without making its
  // value large.
  const std::string ints[] = {
      "0", "-0", "7", "-7", "123456789", "-123456789", "999999999", "1000000000", "2147483647", "-2147483648",
      "2147483648", "-2147483649", "99999999999", "007", "0000000000007", "+1", "-", "1.5", "1e3", "0x10", "1-", "12a",
  };
  // Raw bytes, and the stream's own escapes ("\\x41").
  const std::string keywords[] = {
      "Flot", "In32", "Ab~c", "A!#$", "Ab\"c", "Ab\\c", "A\\x41bc", "A\\x4", "Ab c", "Abc\x7f", "Abc\x80", "Abc\x7e",
      "Abc\x01", "Abcde", "Abc", "\x7f" "bcd", "\x21\x21\x21\x21", "Abcd\"x\"", "Abcd{", "}bcd", "{bcd",
  };
  std::vector<std::string> texts;
  for (const std::string& word : floats) {
    // The three texts end the word in different ways: at a newline, at a carriage return, and at
    // the very end of the input, where no byte follows that could stop a scan.
    texts.push_back("Flot " + word + "\nIn32 5\n");
    texts.push_back("Flot\t" + word + "\r\nIn32 5");
    texts.push_back("  Flot " + word);
  }
  for (const std::string& word : ints) {
    texts.push_back("In32 " + word + "\nFlot 5\n");
    texts.push_back("In32 " + word + "\t\r\n}\n");
  }
  // Each keyword is tried with a value, with an empty rest of line, as the last bytes of the
  // input, and inside a block behind 13 blanks. In that last text a line of blanks follows before
  // the brace.
  for (const std::string& keyword : keywords)
    for (const std::string& text : {keyword + " 1\n", keyword + "\n", keyword,
                                    "Blck {\n" + std::string(13, ' ') + keyword + " 1\n\t \n}\n"})
      texts.push_back(text);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    auto memory = FromText(text);
    const std::string fromMemory = ReadValues(*memory);
    const std::string path = TempPath("values");
    auto file = FileStreamOf(text, path);
    ASSERT_TRUE(file);
    EXPECT_EQ(ReadValues(*file), fromMemory);
    std::remove(path.c_str());
  }
}

TEST(TokenStreamMalformed, TheTruncationMessageNamesWhereTheInputEnds) {
  auto s = FromText("Blck {\n  Flot 1\n  Blck {\n    Flot 2\n");
  EXPECT_EQ(Walk(*s), MC_E_STREAMREAD);
  EXPECT_EQ(s->GetErrorLine(), 3u);  // the innermost open block
  EXPECT_NE(std::string(s->GetErrorMessage()).find("the input ends at line 5"), std::string::npos)
      << s->GetErrorMessage();
}

TEST(TokenStreamMalformed, GoodInputWalksCleanly) {
  auto s = FromText(
      "Blck {\n  Flot 1.5\n  Flo2 1 2\n  Flo3 #7fc00000 -0 1e-45\n  In32 -7\n  Arr2 3 1 2 3\n"
      "  ArrA 2 5 6\n  Strn \"x\"\n  Chil 2,1,2\n  Unkn { }\n}\n");
  EXPECT_EQ(Walk(*s), MC_S_OK) << s->GetErrorMessage();
  EXPECT_STREQ(s->GetErrorMessage(), "");
  // No input and input made of blank lines are both valid: the walk meets the end of the stream
  // without an error.
  auto empty = FromText("");
  EXPECT_EQ(Walk(*empty), MC_S_OK);
  auto blank = FromText("\n  \n\t\r\n");
  EXPECT_EQ(Walk(*blank), MC_S_OK);
}

// Random damage to a valid document never crashes, hangs or allocates without bound: the
// walker either finishes or answers an error.
TEST(TokenStreamMalformed, DamagedDocumentsEndWithAnAnswer) {
  TMCCountedPtr<MemoryTokenStream> w = MemoryTokenStream::Create();
  w->BeginBlock(MakeFourCC("Blck"));
  for (int i = 0; i < 20; ++i) {
    w->WriteKeyword(MakeFourCC("Flot"));
    w->WriteFloat(static_cast<real32>(i) * 0.37f);
    w->WriteKeyword(MakeFourCC("Flo3"));
    w->WriteFloat3(TVector3(1.0f, NAN, -0.0f));
    const int32 values[3] = {i, -i, 4};
    w->WriteInt32ArrayEntry(MakeFourCC("ArrA"), 3, values);
    w->WriteInt32ArrayEntry(MakeFourCC("Arr2"), 2, values);
    w->WriteKeyword(MakeFourCC("Strn"));
    // The string holds braces, quotes, a backslash and a newline, so damage to one quote or escape
    // can turn its contents into syntax.
    w->WriteString(TMCString63("a {string} \"with\" \\ escapes\n"));
    TTreeIdPath path;
    path.fIds.AddElem(static_cast<uint32>(i));
    WriteTreeIdPath(*w->GetIOStream(), MakeFourCC("Chil"), path);
    // Odd rounds nest a Blck and even rounds an Unkn, ten of each.
    w->BeginBlock(MakeFourCC(i % 2 ? "Blck" : "Unkn"));
    w->WriteInt32Entry(MakeFourCC("In32"), i);
    w->EndBlock();
  }
  w->EndBlock();
  // Starting again ends the last line, so the document taken below closes with a newline.
  w->StartStream();
  const std::string good(w->GetText());
  {
    auto s = FromText(good);
    // The undamaged document must pass, or the failures counted below would say nothing about the
    // damage.
    ASSERT_EQ(Walk(*s), MC_S_OK) << s->GetErrorMessage();
  }
  // The seed is fixed and the standard defines this generator's output, so a failing round comes
  // back in every run.
  std::mt19937 random(12345);
  const char alphabet[] = "{}\"\\ \n,#x0-9.aZ\t\r";
  int failures = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 4) {
        // The size of the array includes the closing NUL, which the - 1 leaves out of the choice.
        case 0: text[at] = alphabet[random() % (sizeof(alphabet) - 1)]; break;
        case 1: text.erase(at, 1 + random() % 8); break;
        case 2: text.insert(at, 1, alphabet[random() % (sizeof(alphabet) - 1)]); break;
        // Cuts the text at the chosen place, possibly down to nothing.
        default: text.resize(at); break;
      }
      // The next edit takes a random number modulo the size, so the text may never stay empty.
      if (text.empty()) text.assign(1, '{');
    }
    auto s = FromText(text);
    const MCResult r = Walk(*s);
    ASSERT_NE(r, -1) << "the walk did not end";
    if (r == MC_E_STREAMREAD) {
      ++failures;
      const std::string message = s->GetErrorMessage();
      ASSERT_EQ(message.rfind("line ", 0), 0u) << message;
      ASSERT_GE(s->GetErrorLine(), 1u);
    } else {
      // Whatever is not a read error must be success or the walker's 1; another code would mean
      // that some failure took a path of its own.
      ASSERT_TRUE(r == MC_S_OK || r == 1) << std::hex << r;
    }
  }
  // If few of the 3000 rounds failed, the edits would hardly be reaching the error paths.
  EXPECT_GT(failures, 100);
}
