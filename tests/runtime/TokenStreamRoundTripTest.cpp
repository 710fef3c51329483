// Round trips of every value kind through the headless host's token stream, over memory
// and over a temporary file.

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TokenStreamTestSupport.h"

using namespace token_test;

namespace {

// kFile writes and reads through one open stream, so the change from writing to reading is tested
// too. kFileReopened closes the file and opens it again for reading only, so just what reached the
// file can be read.
enum class Medium { kMemory, kFile, kFileReopened };

// The names become the endings of the test names, where gtest takes only letters, digits and
// underscores and wants each name once.
const char* MediumName(Medium m) {
  switch (m) {
    case Medium::kMemory: return "Memory";
    case Medium::kFile: return "File";
    default: return "FileReopened";
  }
}

// Writes with `write`, then reads back with `read` over the chosen medium.
class TokenStreamRoundTrip : public testing::TestWithParam<Medium> {
 protected:
  // Both callables get the same stream type whatever the medium, so each test states its content
  // once. A failed ASSERT inside a callable leaves that callable only, and the steps after it
  // still run.
  template <class Write, class Read>
  void RoundTrip(Write write, Read read) {
    TMCCountedPtr<TokenStream> stream;
    std::string path;
    if (GetParam() == Medium::kMemory) {
      stream = MemoryTokenStream::Create();
    } else {
      path = TempPath("roundtrip");
      // Preset to a failure, so the check passes only if Open really sets its result.
      MCResult opened = MC_E_FAIL;
      stream = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kWrite, opened);
      ASSERT_EQ(opened, MC_S_OK);
      ASSERT_TRUE(stream);
    }
    ASSERT_EQ(stream->StartStream(), MC_S_OK);
    write(*stream);
    if (GetParam() == Medium::kFileReopened) {
      stream = nullptr;  // flushes and closes
      MCResult opened = MC_E_FAIL;
      stream = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kRead, opened);
      ASSERT_EQ(opened, MC_S_OK);
      ASSERT_TRUE(stream);
    }
    // Turns the stream from writing to reading: it ends the last line and goes back to the start.
    // Without it kMemory and kFile would read on from where the writing stopped.
    ASSERT_EQ(stream->StartStream(), MC_S_OK);
    read(*stream);
    // Lets go of the stream first, so the file is closed when it is removed.
    stream = nullptr;
    if (!path.empty()) ::unlink(path.c_str());
  }
};

// The parameter is a reference to five characters, so only a literal of exactly four and its NUL
// compiles; a mistyped keyword of another length is caught by the compiler.
void ExpectKeyword(IShTokenStream& s, const char (&code)[5]) {
  ASSERT_EQ(s.NextToken(), MC_S_OK) << s.GetErrorMessage();
  ASSERT_EQ(s.GetTokenKind(), EShTokenKind::kKeyword);
  ASSERT_EQ(s.TokenKeyword(), MakeFourCC(code)) << code;
}

void ExpectBlockStart(IShTokenStream& s) {
  ASSERT_EQ(s.NextToken(), MC_S_OK) << s.GetErrorMessage();
  ASSERT_TRUE(s.IsBlockStart());
  ASSERT_FALSE(s.IsBlockEnd());
}

void ExpectBlockEnd(IShTokenStream& s) {
  ASSERT_EQ(s.NextToken(), MC_S_OK) << s.GetErrorMessage();
  ASSERT_EQ(s.GetTokenKind(), EShTokenKind::kBlockEnd);
  ASSERT_TRUE(s.IsBlockEnd());
}

// The end of the stream also counts as a block end, which lets loops that read up to a block end
// stop there. Asking for more tokens is no error and does not move on.
void ExpectEnd(IShTokenStream& s) {
  ASSERT_EQ(s.NextToken(), MC_S_OK) << s.GetErrorMessage();
  ASSERT_EQ(s.GetTokenKind(), EShTokenKind::kEndOfStream);
  ASSERT_TRUE(s.IsBlockEnd());
  // Stays at the end.
  ASSERT_EQ(s.NextToken(), MC_S_OK);
  ASSERT_EQ(s.GetTokenKind(), EShTokenKind::kEndOfStream);
}

// Holds what the quoted form has to protect: quotes, braces, a backslash, line ends, control bytes
// and two bytes of UTF-8. The blank after \x7f is needed: a hex escape takes every hex digit that
// follows, so the c and a of caf would join it.
const char kTrickyText[] = "a \"quoted\" {brace} } \\ back\nnew line\ttab\r\x01\x7f caf\xc3\xa9 #x";

}  // namespace

TEST_P(TokenStreamRoundTrip, EveryValueKind) {
  const uint32 oddKeyword = 0x00017b20;  // NUL, 0x01, '{', blank
  // The second callable mirrors the first entry by entry; an entry added to one must be added to
  // the other at the same place.
  RoundTrip(
      [&](IShTokenStream& s) {
        ASSERT_EQ(s.BeginBlock(MakeFourCC("Buil")), MC_S_OK);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("Vers")), MC_S_OK);
        ASSERT_EQ(s.WriteFloat(1.3f), MC_S_OK);
        const real32 two[2] = {1.5f, -2.25f};
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("Posi")), MC_S_OK);
        ASSERT_EQ(s.WriteFloat2(two), MC_S_OK);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("POff")), MC_S_OK);
        ASSERT_EQ(s.WriteFloat3(TVector3(0.1f, -0.0f, 1e30f)), MC_S_OK);
        ASSERT_EQ(s.WriteInt32Entry(MakeFourCC("GrdI"), -4), MC_S_OK);
        // The keyword ends in a blank, which would part it from its value if written as it is.
        // INT32_MIN has no positive counterpart in an int32, so it catches code that negates
        // first.
        ASSERT_EQ(s.WriteInt32Entry(MakeFourCC("Min "), INT32_MIN), MC_S_OK);
        const int32 path[3] = {0, 7, INT32_MAX};
        ASSERT_EQ(s.WriteInt32ArrayEntry(MakeFourCC("Path"), 3, path), MC_S_OK);
        // With a count of 0 no element is read, so a null pointer is accepted.
        ASSERT_EQ(s.WriteInt32ArrayEntry(MakeFourCC("Empt"), 0, nullptr), MC_S_OK);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("Name")), MC_S_OK);
        ASSERT_EQ(s.WriteString(TMCString255(kTrickyText)), MC_S_OK);
        TMCDynamicString withNul;
        // The length is given because the text has a NUL in the middle.
        withNul.Append("a\0b", 3);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("NulS")), MC_S_OK);
        ASSERT_EQ(s.WriteString(withNul), MC_S_OK);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("EmpS")), MC_S_OK);
        ASSERT_EQ(s.WriteString(TMCString15()), MC_S_OK);
        ASSERT_EQ(s.WriteInt32Entry(oddKeyword, 5), MC_S_OK);
        ASSERT_EQ(s.BeginBlock(MakeFourCC("Leve")), MC_S_OK);
        ASSERT_EQ(s.BeginBlock(MakeFourCC("Plan")), MC_S_OK);
        ASSERT_EQ(s.EndBlock(), MC_S_OK);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("LevH")), MC_S_OK);
        ASSERT_EQ(s.WriteFloat(-1.0f), MC_S_OK);
        ASSERT_EQ(s.EndBlock(), MC_S_OK);
        ASSERT_EQ(s.EndBlock(), MC_S_OK);
      },
      [&](IShTokenStream& s) {
        ExpectKeyword(s, "Buil");
        ExpectBlockStart(s);
        real32 f = 0;
        ExpectKeyword(s, "Vers");
        ASSERT_EQ(s.ReadFloat(f), MC_S_OK);
        // The bits of 1.3f; a result one step off would still print as nearly the same number.
        EXPECT_EQ(Bits(f), 0x3FA66666u);
        ExpectKeyword(s, "Posi");
        TVector2 v2;
        ASSERT_EQ(s.ReadFloat2(v2), MC_S_OK);
        EXPECT_EQ(v2, TVector2(1.5f, -2.25f));
        ExpectKeyword(s, "POff");
        real32 three[3];
        ASSERT_EQ(s.ReadFloat3(three), MC_S_OK);
        EXPECT_EQ(Bits(three[0]), Bits(0.1f));
        // Only the sign bit is set: this is -0, which compares equal to 0 and so needs the check
        // on bits.
        EXPECT_EQ(Bits(three[1]), 0x80000000u);
        EXPECT_EQ(Bits(three[2]), Bits(1e30f));
        int32 i = 0;
        ExpectKeyword(s, "GrdI");
        ASSERT_EQ(s.ReadInt32(i), MC_S_OK);
        EXPECT_EQ(i, -4);
        ExpectKeyword(s, "Min ");
        ASSERT_EQ(s.ReadInt32(i), MC_S_OK);
        EXPECT_EQ(i, INT32_MIN);
        ExpectKeyword(s, "Path");
        int32 got[3] = {};
        ASSERT_EQ(s.ReadInt32Array(3, got), MC_S_OK);
        EXPECT_EQ(got[0], 0);
        EXPECT_EQ(got[1], 7);
        EXPECT_EQ(got[2], INT32_MAX);
        ExpectKeyword(s, "Empt");
        TMCArray<int32> all;
        // The leftover element shows that the read replaces the array's contents and does not
        // append to them.
        all.AddElem(99);
        ASSERT_EQ(s.ReadInt32ArrayAll(all), MC_S_OK);
        EXPECT_EQ(all.GetElemCount(), 0u);
        ExpectKeyword(s, "Name");
        TMCString255 name;
        ASSERT_EQ(s.ReadString(name), MC_S_OK);
        EXPECT_STREQ(name.StrGet(), kTrickyText);
        ExpectKeyword(s, "NulS");
        TMCDynamicString nul;
        ASSERT_EQ(s.ReadString(nul), MC_S_OK);
        ASSERT_EQ(nul.Length(), 3u);
        // Compared by length and bytes: a C string comparison would stop at the NUL and never look
        // at the b.
        EXPECT_EQ(std::memcmp(nul.StrGet(), "a\0b", 3), 0);
        ExpectKeyword(s, "EmpS");
        TMCString31 empty("not empty");
        ASSERT_EQ(s.ReadString(empty), MC_S_OK);
        EXPECT_TRUE(empty.IsEmpty());
        // The keyword here is a number with unprintable bytes, so it is compared directly and not
        // through ExpectKeyword.
        ASSERT_EQ(s.NextToken(), MC_S_OK) << s.GetErrorMessage();
        EXPECT_EQ(s.TokenKeyword(), oddKeyword);
        ASSERT_EQ(s.ReadInt32(i), MC_S_OK);
        EXPECT_EQ(i, 5);
        ExpectKeyword(s, "Leve");
        ExpectBlockStart(s);
        ExpectKeyword(s, "Plan");
        ExpectBlockStart(s);
        ExpectBlockEnd(s);
        ExpectKeyword(s, "LevH");
        ASSERT_EQ(s.ReadFloat(f), MC_S_OK);
        EXPECT_EQ(f, -1.0f);
        ExpectBlockEnd(s);
        ExpectBlockEnd(s);
        ExpectEnd(s);
        EXPECT_STREQ(s.GetErrorMessage(), "");
      });
}

TEST_P(TokenStreamRoundTrip, FloatsReadBackBitForBit) {
  // The edges of the format: both zeros, denormals, the largest values, infinities and NaNs. The
  // literal 16777217.0f is already rounded to 16777216 by the compiler.
  const uint32 table[] = {
      0x00000000u,  // 0
      0x80000000u,  // -0
      Bits(1.3f),
      0x00000001u,  // smallest denormal
      0x007fffffu,  // largest denormal
      0x80000001u,  // negative denormal
      Bits(FLT_MIN),
      Bits(FLT_MAX),
      Bits(-FLT_MAX),
      0x7f800000u,  // +inf
      0xff800000u,  // -inf
      0x7fc00000u,  // quiet NaN
      0x7fc12345u,  // NaN with payload
      0xffc00001u,  // negative NaN with payload
      0x7f800001u,  // signalling NaN
      Bits(0.1f),
      Bits(-123456.789f),
      Bits(16777217.0f),
      Bits(3.14159265f),
  };
  RoundTrip(
      [&](IShTokenStream& s) {
        for (uint32 bits : table) {
          ASSERT_EQ(s.WriteKeyword(MakeFourCC("Flot")), MC_S_OK);
          ASSERT_EQ(s.WriteFloat(FromBits(bits)), MC_S_OK);
        }
      },
      [&](IShTokenStream& s) {
        for (uint32 bits : table) {
          ExpectKeyword(s, "Flot");
          real32 f = 0;
          ASSERT_EQ(s.ReadFloat(f), MC_S_OK) << s.GetErrorMessage();
          // A NaN is unequal even to itself and -0 equals 0, so only the bits can show that the
          // value came back unchanged.
          EXPECT_EQ(Bits(f), bits) << std::hex << bits;
        }
        ExpectEnd(s);
      });
}

TEST_P(TokenStreamRoundTrip, NestedBlocksToTheLimit) {
  const uint32 depth = IShTokenStream::kMaxBlockDepth;
  RoundTrip(
      [&](IShTokenStream& s) {
        for (uint32 d = 0; d < depth; ++d) {
          ASSERT_EQ(s.BeginBlock(MakeFourCC("Blck")), MC_S_OK);
          ASSERT_EQ(s.WriteInt32Entry(MakeFourCC("In32"), static_cast<int32>(d)), MC_S_OK);
        }
        // The refused block must leave no trace: all open blocks still close below, and the
        // reading side finds neither a further keyword nor a further brace.
        EXPECT_EQ(s.BeginBlock(MakeFourCC("Blck")), MC_E_INVALIDARG);  // one too deep
        for (uint32 d = 0; d < depth; ++d) ASSERT_EQ(s.EndBlock(), MC_S_OK);
        EXPECT_EQ(s.EndBlock(), MC_E_INVALIDARG);
      },
      [&](IShTokenStream& s) {
        for (uint32 d = 0; d < depth; ++d) {
          ExpectKeyword(s, "Blck");
          ExpectBlockStart(s);
          ExpectKeyword(s, "In32");
          int32 v = -1;
          ASSERT_EQ(s.ReadInt32(v), MC_S_OK);
          // Each level holds its own depth, 0 for the outermost, so a lost or doubled level shows
          // at once.
          ASSERT_EQ(v, static_cast<int32>(d));
        }
        for (uint32 d = 0; d < depth; ++d) ExpectBlockEnd(s);
        ExpectEnd(s);
      });
}

TEST_P(TokenStreamRoundTrip, RawValuesThroughTheIOStreamShareTheCursor) {
  TTreeIdPath written;
  written.fIds.AddElem(3);
  written.fIds.AddElem(17);
  // The largest uint32: ids are unsigned, and a path read through a signed number would fail here.
  written.fIds.AddElem(0xffffffffu);
  RoundTrip(
      [&](IShTokenStream& s) {
        ASSERT_EQ(s.BeginBlock(MakeFourCC("Buil")), MC_S_OK);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("UVLe")), MC_S_OK);
        ASSERT_EQ(s.WriteFloat(108.0f), MC_S_OK);
        // The path goes straight into the underlying stream between two token entries. Both
        // writers share one position and one indentation, so neither needs to be told about the
        // other.
        ASSERT_EQ(WriteTreeIdPath(*s.GetIOStream(), MakeFourCC("Priv"), written), MC_S_OK);
        ASSERT_EQ(s.WriteInt32Entry(MakeFourCC("GrdI"), 2), MC_S_OK);
        ASSERT_EQ(WriteTreeIdPath(*s.GetIOStream(), MakeFourCC("Chil"), TTreeIdPath()), MC_S_OK);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("FBRP")), MC_S_OK);
        ASSERT_EQ(s.GetIOStream()->WriteCString("/images/front side {1}.png"), MC_S_OK);
        ASSERT_EQ(s.WriteKeyword(MakeFourCC("RawI")), MC_S_OK);
        ASSERT_EQ(s.GetIOStream()->WriteInt32(-42), MC_S_OK);
        ASSERT_EQ(s.WriteFloat(2.5f), MC_S_OK);  // a token value after a raw one
        ASSERT_EQ(s.EndBlock(), MC_S_OK);
      },
      [&](IShTokenStream& s) {
        ExpectKeyword(s, "Buil");
        ExpectBlockStart(s);
        ExpectKeyword(s, "UVLe");
        real32 f = 0;
        ASSERT_EQ(s.ReadFloat(f), MC_S_OK);
        EXPECT_EQ(f, 108.0f);
        ExpectKeyword(s, "Priv");
        // The reader stopped right after the keyword.
        EXPECT_EQ(s.GetIOStream()->Peek(), ' ');
        TTreeIdPath read;
        // Takes over right behind the keyword. This works only because the token reader does not
        // read ahead; one that had already fetched the value would leave the path reader in the
        // middle of the line.
        ReadTreeIdPath(*s.GetIOStream(), read);
        EXPECT_EQ(read, written);
        ExpectKeyword(s, "GrdI");
        int32 i = 0;
        ASSERT_EQ(s.ReadInt32(i), MC_S_OK);
        EXPECT_EQ(i, 2);
        ExpectKeyword(s, "Chil");
        ReadTreeIdPath(*s.GetIOStream(), read);
        EXPECT_TRUE(read.IsEmpty());
        ExpectKeyword(s, "FBRP");
        TMCString255 name;
        ASSERT_EQ(s.GetIOStream()->ReadCString(name), MC_S_OK);
        EXPECT_STREQ(name.StrGet(), "/images/front side {1}.png");
        ExpectKeyword(s, "RawI");
        // The raw read takes -42 and stops, so the token stream finds 2.5 as the next value of the
        // same line.
        ASSERT_EQ(s.GetIOStream()->ReadInt32(i), MC_S_OK);
        EXPECT_EQ(i, -42);
        ASSERT_EQ(s.ReadFloat(f), MC_S_OK);
        EXPECT_EQ(f, 2.5f);
        ExpectBlockEnd(s);
        ExpectEnd(s);
      });
}

TEST_P(TokenStreamRoundTrip, LongStreamsCrossTheFileBuffer) {
  // An entry takes some 41 bytes over its two lines, so the text comes to about 830,000 bytes,
  // more than twelve times the buffer.
  const int kEntries = 20000;  // well past the file stream's 64 KiB buffer
  RoundTrip(
      [&](IShTokenStream& s) {
        ASSERT_EQ(s.BeginBlock(MakeFourCC("Buil")), MC_S_OK);
        for (int n = 0; n < kEntries; ++n) {
          ASSERT_EQ(s.WriteInt32Entry(MakeFourCC("In32"), n), MC_S_OK);
          ASSERT_EQ(s.WriteKeyword(MakeFourCC("Strn")), MC_S_OK);
          ASSERT_EQ(s.WriteString(TMCString63("some text of a name")), MC_S_OK);
        }
        ASSERT_EQ(s.EndBlock(), MC_S_OK);
      },
      [&](IShTokenStream& s) {
        ExpectKeyword(s, "Buil");
        ExpectBlockStart(s);
        for (int n = 0; n < kEntries; ++n) {
          ExpectKeyword(s, "In32");
          ASSERT_EQ(s.TokenLine(), static_cast<uint32>(2 + 2 * n));
          int32 v = -1;
          ASSERT_EQ(s.ReadInt32(v), MC_S_OK);
          ASSERT_EQ(v, n);
          // Every third string is skipped and the others are read, so both ways come across the
          // edges of the buffer.
          if (n % 3 == 0) {
            ExpectKeyword(s, "Strn");
            ASSERT_EQ(s.SkipValue(), MC_S_OK);
          } else {
            ExpectKeyword(s, "Strn");
            TMCString63 text;
            ASSERT_EQ(s.ReadString(text), MC_S_OK);
            ASSERT_EQ(text, "some text of a name");
          }
        }
        ExpectBlockEnd(s);
        ExpectEnd(s);
        // Rewinding through the underlying stream recounts the lines.
        TMCiostream* io = s.GetIOStream();
        const uint64 length = io->GetLength();
        ASSERT_EQ(io->Seek(length), MC_S_OK);
        EXPECT_EQ(io->GetLineNumber(), static_cast<uint32>(2 + 2 * kEntries + 1));
        EXPECT_EQ(io->PreviousByte(), '\n');
        ASSERT_EQ(io->Seek(0), MC_S_OK);
        EXPECT_EQ(io->GetLineNumber(), 1u);
        // At the start no byte comes before, which is told by -1, a value no byte can have.
        EXPECT_EQ(io->PreviousByte(), -1);
      });
}

// The last argument names the cases, so a failure reads as .../EveryValueKind/File and not as a
// bare index.
INSTANTIATE_TEST_SUITE_P(Media, TokenStreamRoundTrip,
                         testing::Values(Medium::kMemory, Medium::kFile, Medium::kFileReopened),
                         [](const testing::TestParamInfo<Medium>& info) { return MediumName(info.param); });

// ---- the text form ----

TEST(TokenStreamText, IsTheDocumentedLineForm) {
  TMCCountedPtr<MemoryTokenStream> s = MemoryTokenStream::Create();
  ASSERT_EQ(s->StartStream(), MC_S_OK);
  s->BeginBlock(MakeFourCC("Buil"));
  s->WriteKeyword(MakeFourCC("Vers"));
  s->WriteFloat(1.3f);
  TTreeIdPath path;
  path.fIds.AddElem(2);
  path.fIds.AddElem(5);
  WriteTreeIdPath(*s->GetIOStream(), MakeFourCC("Priv"), path);
  s->WriteKeyword(MakeFourCC("ShDo"));
  s->WriteString(TMCString63("Glass \"blue\""));
  s->BeginBlock(MakeFourCC("Leve"));
  s->WriteKeyword(MakeFourCC("Posi"));
  s->WriteFloat2(TVector2(0.0f, 2.5f));
  const int32 inde[2] = {0, 1};
  s->WriteInt32ArrayEntry(MakeFourCC("Inde"), 2, inde);
  s->WriteKeyword(MakeFourCC("NaNs"));
  s->WriteFloat(FromBits(0x7fc00000u));
  s->WriteKeyword(MakeFourCC("Min "));
  // An infinity has no decimal form here: it is written as # and the eight hex digits of its bits,
  // as is the NaN above.
  s->WriteFloat(-INFINITY);
  s->WriteInt32Entry(0x7b5c2201u, 1);  // '{', '\', '"', 0x01
  s->EndBlock();
  s->WriteKeyword(MakeFourCC("FBRP"));
  s->GetIOStream()->WriteCString("/a b.png");
  s->EndBlock();
  // Two blanks of indentation for each open block, for raw entries as well. Bytes that would upset
  // the reader appear as \x and two hex digits, even the blank ending "Min ". No newline follows
  // the last brace: a line stays open until something ends it.
  EXPECT_EQ(std::string(s->GetText()),
            "Buil {\n"
            "  Vers 1.3\n"
            "  Priv 2,2,5\n"
            "  ShDo \"Glass \\\"blue\\\"\"\n"
            "  Leve {\n"
            "    Posi 0 2.5\n"
            "    Inde 2 0 1\n"
            "    NaNs #7fc00000\n"
            "    Min\\x20 #ff800000\n"
            "    \\x7b\\x5c\\x22\\x01 1\n"
            "  }\n"
            "  FBRP \"/a b.png\"\n"
            "}");
  // Starting the stream again ends the last line.
  ASSERT_EQ(s->StartStream(), MC_S_OK);
  EXPECT_EQ(s->GetText().back(), '\n');
}

// The token stream gathers each entry's text before handing it over; written the long
// way, one helper of the underlying stream at a time, the text must be the same byte for
// byte, with as many lines counted, over memory and over a file: deep indentation (past
// any gathering room), escaped keywords, a keyword ending in a comma (no separator), long
// arrays and strings, values after a raw comma list.
TEST(TokenStreamText, EntriesAreTheTextOfTheStreamHelpers) {
  std::string longText;
  for (int i = 0; i < 300; ++i) longText += kTrickyText;
  std::vector<int32> longArray;
  // The values run from -1,000,000 to 2,159,681, so both signs and several lengths occur.
  for (int32 i = 0; i < 400; ++i) longArray.push_back(i * 7919 - 1'000'000);
  const real32 floats[3] = {-0.0f, FromBits(0x7fc12345u), 1e-45f};
  TTreeIdPath path;
  path.fIds.AddElem(4);
  const TMCDynamicString text(longText.c_str());
  // Below the limit on nesting, yet the innermost lines begin with 300 blanks.
  const uint32 depth = 150;

  // Through the token stream.
  const auto viaTokens = [&](IShTokenStream& s) {
    for (uint32 d = 0; d < depth; ++d) {
      // Every other block has a keyword in which all four bytes need an escape.
      ASSERT_EQ(s.BeginBlock(d % 2 ? MakeFourCC("Blck") : 0x7b5c2201u), MC_S_OK);
      ASSERT_EQ(s.WriteInt32Entry(MakeFourCC("In,,"), -static_cast<int32>(d)), MC_S_OK);
      ASSERT_EQ(s.WriteKeyword(MakeFourCC("Flo3")), MC_S_OK);
      ASSERT_EQ(s.WriteFloat3(floats), MC_S_OK);
      // A fourth value after the three of Flo3: the line stays open for more until the next
      // keyword starts a new one.
      ASSERT_EQ(s.WriteFloat(1.3f), MC_S_OK);
      WriteTreeIdPath(*s.GetIOStream(), MakeFourCC("Chil"), path);
      ASSERT_EQ(s.WriteKeyword(MakeFourCC("Raw,")), MC_S_OK);
      ASSERT_EQ(s.GetIOStream()->WriteCString("a,"), MC_S_OK);
      // After the raw comma the number must follow without a blank, as the separator is left out
      // behind a comma; the two floats after it get their blanks again.
      ASSERT_EQ(s.GetIOStream()->WriteChar(','), MC_S_OK);
      ASSERT_EQ(s.WriteInt32(d), MC_S_OK);
      ASSERT_EQ(s.WriteFloat2(floats), MC_S_OK);
    }
    ASSERT_EQ(s.WriteInt32ArrayEntry(MakeFourCC("ArrA"), static_cast<uint32>(longArray.size()), longArray.data()),
              MC_S_OK);
    ASSERT_EQ(s.WriteKeyword(MakeFourCC("Strn")), MC_S_OK);
    ASSERT_EQ(s.WriteString(text), MC_S_OK);
    ASSERT_EQ(s.WriteString(TMCString63("")), MC_S_OK);
    for (uint32 d = 0; d < depth; ++d) ASSERT_EQ(s.EndBlock(), MC_S_OK);
  };
  // The same, helper by helper.
  const auto viaHelpers = [&](TMCiostream& io) {
    // A keyword with four escaped bytes takes 4 x 4 = 16 characters and fills the whole buffer,
    // with no room for a closing NUL. The returned length is therefore what counts.
    char number[16];
    const auto keyword = [&](uint32 code, uint32 indent) {
      // The indentation has to be set before BeginLine, which writes it out at the front of the
      // new line.
      io.SetIndent(indent);
      const uint32 n = TMCiostream::FormatFourCC(code, number);
      ASSERT_EQ(io.BeginLine(number, n), MC_S_OK);
    };
    const auto value = [&](real32 f) {
      const uint32 n = TokenStream::FormatFloat(f, number);
      ASSERT_EQ(io.WriteSeparated(number, n), MC_S_OK);
    };
    for (uint32 d = 0; d < depth; ++d) {
      keyword(d % 2 ? MakeFourCC("Blck") : 0x7b5c2201u, d);
      ASSERT_EQ(io.WriteBytes(" {", 2), MC_S_OK);
      // Entries stand one level deeper than the keyword of their block.
      keyword(MakeFourCC("In,,"), d + 1);
      ASSERT_EQ(io.WriteInt32(-static_cast<int32>(d)), MC_S_OK);
      keyword(MakeFourCC("Flo3"), d + 1);
      for (real32 f : floats) value(f);
      value(1.3f);
      WriteTreeIdPath(io, MakeFourCC("Chil"), path);
      keyword(MakeFourCC("Raw,"), d + 1);
      ASSERT_EQ(io.WriteCString("a,"), MC_S_OK);
      ASSERT_EQ(io.WriteChar(','), MC_S_OK);
      ASSERT_EQ(io.WriteInt32(static_cast<int32>(d)), MC_S_OK);
      value(floats[0]);
      value(floats[1]);
    }
    keyword(MakeFourCC("ArrA"), depth);
    ASSERT_EQ(io.WriteInt32(static_cast<int32>(longArray.size())), MC_S_OK);
    for (int32 v : longArray) ASSERT_EQ(io.WriteInt32(v), MC_S_OK);
    keyword(MakeFourCC("Strn"), depth);
    ASSERT_EQ(io.WriteQuoted(longText.data(), static_cast<uint32>(longText.size())), MC_S_OK);
    ASSERT_EQ(io.WriteCString(""), MC_S_OK);
    // Counts from 149 down to 0: the test comes before the decrement, so the unsigned counter is
    // never used after it wraps. Each brace is indented like the keyword that opened its block.
    for (uint32 d = depth; d-- > 0;) {
      io.SetIndent(d);
      ASSERT_EQ(io.BeginLine("}", 1), MC_S_OK);
    }
  };

  MemoryIOStream expected;
  viaHelpers(expected);
  const std::string expectedText(expected.GetText());
  // The line on which the end of the text lies: 1 for no newline, and one more for each.
  const auto lines = [](std::string_view t) { return 1 + static_cast<uint32>(std::count(t.begin(), t.end(), '\n')); };

  TMCCountedPtr<MemoryTokenStream> memory = MemoryTokenStream::Create();
  ASSERT_EQ(memory->StartStream(), MC_S_OK);
  viaTokens(*memory);
  // Compared with == inside EXPECT_TRUE, so a failure does not print two very long texts.
  EXPECT_TRUE(std::string(memory->GetText()) == expectedText);
  EXPECT_EQ(memory->GetIOStream()->GetLineNumber(), lines(expectedText));
  // Gathering an entry's text must not bypass the count of lines kept by the underlying stream,
  // which the error messages depend on when reading.
  EXPECT_EQ(memory->GetIOStream()->GetLineNumber(), expected.GetLineNumber());

  const std::string filePath = TempPath("helpers");
  MCResult opened = MC_E_FAIL;
  TMCCountedPtr<FileTokenStream> file = FileTokenStream::Open(filePath.c_str(), FileTokenStream::EMode::kWrite, opened);
  ASSERT_EQ(opened, MC_S_OK);
  ASSERT_EQ(file->StartStream(), MC_S_OK);
  viaTokens(*file);
  EXPECT_EQ(file->GetIOStream()->GetLineNumber(), lines(expectedText));
  TMCiostream* io = file->GetIOStream();
  const uint64 length = io->GetLength();
  std::string fileText(length, '\0');
  // Reads back through the stream that wrote, so going to the start must not lose what was written
  // last.
  ASSERT_EQ(io->Seek(0), MC_S_OK);
  ASSERT_EQ(io->ReadBytes(fileText.data(), static_cast<uint32>(length)), length);
  EXPECT_TRUE(fileText == expectedText);
  file = nullptr;
  ::unlink(filePath.c_str());
}

// The writer recalls the text of floats it wrote before by their bits: every float must
// still come out as its own shortest form, whatever was written before it (the same
// value, another one recalled in its place, -0 after 0, NaNs of other payloads).
TEST(TokenStreamText, EveryFloatIsWrittenInItsOwnFormWhateverCameBefore) {
  std::mt19937 random(29);
  // Holds pairs that are easily confused: 0 and -0, a value and its negative, and 0.8 beside
  // 0.79999995, the float just below it.
  std::vector<real32> pool = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, 0.8f, -0.8f, 0.79999995f, 1e-45f, -1e-45f,
                              FLT_MIN, FLT_MAX, -FLT_MAX, INFINITY, -INFINITY, FromBits(0x7fc00000u),
                              FromBits(0xffc00001u), FromBits(0x007fffffu), 1e6f, 1e5f, 123456.0f, 16777216.0f};
  for (int i = -1000; i <= 1000; ++i) pool.push_back(static_cast<real32>(i));
  for (int i = 0; i < 3000; ++i) pool.push_back(FromBits(static_cast<uint32>(random())));
  // The mask clears the eight exponent bits and keeps sign and fraction, which leaves a denormal
  // or a zero.
  for (int i = 0; i < 1000; ++i) pool.push_back(FromBits(static_cast<uint32>(random()) & 0x807fffffu));  // denormals
  std::vector<real32> written;
  // The pool has 6023 entries, so each is drawn about 33 times on average, after ever different
  // neighbours.
  for (int i = 0; i < 200'000; ++i) written.push_back(pool[random() % pool.size()]);
  // Adds the pool once more, so that no value depends on being drawn.
  written.insert(written.end(), pool.begin(), pool.end());

  TMCCountedPtr<MemoryTokenStream> s = MemoryTokenStream::Create();
  ASSERT_EQ(s->StartStream(), MC_S_OK);
  for (real32 value : written) {
    ASSERT_EQ(s->WriteKeyword(MakeFourCC("Flot")), MC_S_OK);
    ASSERT_EQ(s->WriteFloat(value), MC_S_OK);
  }
  const std::string text(s->GetText());
  std::size_t at = 0;
  for (real32 value : written) {
    char expected[16];
    // to_chars without a format gives the shortest text that reads back as the same float. The end
    // passed to it leaves one byte for the NUL set behind the result.
    if (std::isfinite(value)) {
      *std::to_chars(expected, expected + 15, value).ptr = 0;
    } else {
      std::snprintf(expected, sizeof(expected), "#%08x", static_cast<unsigned>(std::bit_cast<uint32>(value)));
    }
    ASSERT_EQ(text.compare(at, 5, "Flot "), 0) << "at " << at;
    const std::size_t end = text.find('\n', at);
    // For "Flot 1.3" at 0 the newline is at 8, and 8 - 0 - 5 gives the three characters of the
    // number. The last line has no newline, hence the case for npos; the position computed after
    // it is not used again.
    ASSERT_EQ(text.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5), expected)
        << "bits " << std::hex << std::bit_cast<uint32>(value);
    at = end + 1;
  }
}

TEST(TokenStreamText, FloatFormsAreShortest) {
  char text[16];
  const std::pair<real32, const char*> table[] = {
      {0.0f, "0"}, {-0.0f, "-0"}, {1.3f, "1.3"}, {FromBits(1), "1e-45"}, {FLT_MAX, "3.4028235e+38"},
      {INFINITY, "#7f800000"}, {-INFINITY, "#ff800000"}, {FromBits(0x7fc12345u), "#7fc12345"}, {108.0f, "108"},
  };
  for (const auto& [value, expected] : table) {
    TokenStream::FormatFloat(value, text);
    EXPECT_STREQ(text, expected);
  }
  real32 f = 0;
  // Capital hex digits are read too, although the writer puts out small ones.
  EXPECT_TRUE(TokenStream::ParseFloat("#3FA66666", f));
  EXPECT_EQ(f, 1.3f);
  // Seven digits are refused: the bits must be given in full, not padded.
  EXPECT_FALSE(TokenStream::ParseFloat("#3fa6666", f));
  EXPECT_FALSE(TokenStream::ParseFloat("1.3x", f));
  EXPECT_FALSE(TokenStream::ParseFloat("", f));
  // Above the largest float; overflow is refused and does not turn into an infinity.
  EXPECT_FALSE(TokenStream::ParseFloat("1e39", f));
}

// The reader's quick form for short decimals and from_chars agree on every word: the
// same answer and the same float.
TEST(TokenStreamText, DecimalsParseAsFromCharsParsesThem) {
  const auto expectSame = [](const std::string& word) {
    SCOPED_TRACE(word);
    real32 parsed = 7.0f;
    const bool ok = TokenStream::ParseFloat(word, parsed);
    real32 reference = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), reference);
    // from_chars is content with a valid beginning: for "1,5" it reads 1 and stops at the comma.
    // The word counts as a number only if all of it was used.
    const bool referenceOk = r.ec == std::errc() && r.ptr == word.data() + word.size();
    ASSERT_EQ(ok, referenceOk);
    if (ok) {
      EXPECT_EQ(Bits(parsed), Bits(reference));
    } else {
      // A refused word leaves the result alone.
      EXPECT_EQ(parsed, 7.0f);
    }
  };
  // Beside odd forms these are words where rounding decides. 16777217 and 16777219 lie halfway
  // between two floats and go to the one with the even last bit: down to 16777216 and up to
  // 16777220.
  const char* const words[] = {
      "0", "-0", "7", "-12", "108", "0.79999995", "1.4000001", "0.1", "999999999", "-999999999",
      "0.99999999", "9.9999999", "99999999.9", "16777217", "16777219", "33554435", "0.00000001",
      "00000000.1", "000000007", "0.000000001", "1234567890", "4294967296", "0.30000001192092896",
      "1.00000006", "1.0000001", "5.", ".5", "-.5", "-", ".", "1..2", "1.2.3", "--1", "+1", "1e5",
      "1.5e-3", "0x10", "inf", "nan", "1,5", "1 ", "",
  };
  for (const char* word : words) expectSame(word);
  // Every writer form of a spread of floats, and random decimals of up to ten digits.
  char text[16];
  // The counter has 64 bits, since one of 32 could never reach the bound of 2^32 and the loop
  // would not end. The step is odd, so the low bits vary as well; it gives about 65,550 patterns.
  for (uint64 bits = 0; bits < (uint64{1} << 32); bits += 65521) {
    const real32 value = FromBits(static_cast<uint32>(bits));
    if (!std::isfinite(value)) continue;
    expectSame(std::string(text, TokenStream::FormatFloat(value, text)));
  }
  std::mt19937 random(29);
  for (int i = 0; i < 20000; ++i) {
    std::string word = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 10);
    // With four digits and the point at 2 the word looks like 12.34. At 0 or behind the last digit
    // no point is written, which gives whole numbers too.
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) word += '.';
      word += static_cast<char>('0' + random() % 10);
    }
    expectSame(word);
  }
}

// ---- StartStream and the memory stream ----

TEST(MemoryTokenStream, StartStreamRewindsForReadingAndWritingAnew) {
  TMCCountedPtr<MemoryTokenStream> s = MemoryTokenStream::Create();
  // As the undo recorder does: start, write, start again, seek the underlying stream to 0, read.
  ASSERT_EQ(s->StartStream(), MC_S_OK);
  ASSERT_EQ(s->BeginBlock(MakeFourCC("Buil")), MC_S_OK);
  ASSERT_EQ(s->WriteInt32Entry(MakeFourCC("GrdI"), 3), MC_S_OK);
  ASSERT_EQ(s->WriteKeyword(MakeFourCC("Name")), MC_S_OK);
  ASSERT_EQ(s->WriteString(TMCString63("a long name that will be gone")), MC_S_OK);
  ASSERT_EQ(s->EndBlock(), MC_S_OK);
  // The second pass shows that reading uses nothing up: the text can be replayed as often as the
  // stream is started.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(s->StartStream(), MC_S_OK);
    ASSERT_EQ(s->GetIOStream()->Seek(0), MC_S_OK);
    // No token of the last pass is left over after the start.
    EXPECT_EQ(s->GetTokenKind(), EShTokenKind::kNone);
    ExpectKeyword(*s, "Buil");
    ExpectBlockStart(*s);
    ExpectKeyword(*s, "GrdI");
    int32 v = 0;
    ASSERT_EQ(s->ReadInt32(v), MC_S_OK);
    EXPECT_EQ(v, 3);
    ExpectKeyword(*s, "Name");
    ASSERT_EQ(s->SkipValue(), MC_S_OK);
    ExpectBlockEnd(*s);
    ExpectEnd(*s);
  }
  // Writing after a new start replaces the whole content.
  ASSERT_EQ(s->StartStream(), MC_S_OK);
  // The first write after a start drops the longer text from before; if it only overwrote the
  // beginning, the rest of the old name would still follow.
  ASSERT_EQ(s->WriteInt32Entry(MakeFourCC("GrdI"), 1), MC_S_OK);
  ASSERT_EQ(s->StartStream(), MC_S_OK);
  EXPECT_EQ(std::string(s->GetText()), "GrdI 1\n");
  ExpectKeyword(*s, "GrdI");
  int32 v = 0;
  ASSERT_EQ(s->ReadInt32(v), MC_S_OK);
  EXPECT_EQ(v, 1);
  ExpectEnd(*s);
}

// An undo snapshot is written again into the same stream after each rewind: the storage
// must not grow with the number of times it was written, only with the longest text.
TEST(MemoryTokenStream, WritingAgainAfterARewindKeepsTheStorageItHas) {
  const std::string line(1000, 'x');
  MemoryIOStream memory;
  std::size_t capacity = 0;
  for (int pass = 0; pass < 12; ++pass) {
    ASSERT_EQ(memory.Seek(0), MC_S_OK);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(memory.WriteBytes(line.data(), static_cast<uint32>(line.size())), MC_S_OK);
    // Always 100,000 bytes: going back to 0 and writing replaces the text, so the length does not
    // add up over the passes.
    ASSERT_EQ(memory.GetLength(), 100 * line.size());
    if (pass == 0) capacity = memory.GetCapacity();
    EXPECT_EQ(memory.GetCapacity(), capacity) << "pass " << pass;
  }
  // A longer text grows it, a shorter one keeps it.
  ASSERT_EQ(memory.Seek(memory.GetLength()), MC_S_OK);
  // As many bytes as the storage can hold, added behind text that is already there, so it has to
  // grow.
  const std::string more(capacity, 'y');
  ASSERT_EQ(memory.WriteBytes(more.data(), static_cast<uint32>(more.size())), MC_S_OK);
  EXPECT_GT(memory.GetCapacity(), capacity);
  const std::size_t grown = memory.GetCapacity();
  ASSERT_EQ(memory.Seek(0), MC_S_OK);
  ASSERT_EQ(memory.WriteBytes("z", 1), MC_S_OK);
  // A single byte written at the start leaves nothing of the long text, while the storage stays.
  EXPECT_EQ(memory.GetText(), "z");
  EXPECT_EQ(memory.GetCapacity(), grown);
}

// A snapshot taken after another went away grows into the storage that one let go,
// holding only its own text.
TEST(MemoryTokenStream, ANewStreamGrowsIntoTheStorageTheLastOneLetGo) {
  const std::string piece(4096, 'a');
  std::size_t large = 0;
  {
    // The inner scope matters: this stream must be gone, its 8 MiB of text (2048 x 4096 bytes)
    // released, before the next one grows.
    MemoryIOStream gone;
    for (int i = 0; i < 2048; ++i) ASSERT_EQ(gone.WriteBytes(piece.data(), static_cast<uint32>(piece.size())), MC_S_OK);
    large = gone.GetCapacity();
  }
  MemoryIOStream next;
  ASSERT_EQ(next.WriteBytes("Buil {", 6), MC_S_OK);
  const std::size_t first = next.GetCapacity();
  // A small text does not claim the large storage; it is taken only when the stream has to grow.
  EXPECT_LT(first, large);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(next.WriteBytes(piece.data(), static_cast<uint32>(piece.size())), MC_S_OK);
  // Just 256 KiB more were written, far less than the old 8 MiB, so a capacity this large can only
  // come from the storage let go.
  EXPECT_GE(next.GetCapacity(), large);
  ASSERT_EQ(next.GetLength(), 6 + 64 * piece.size());
  // The old stream held nothing but 'a'; that the text starts with its own bytes and has its own
  // length shows that nothing was carried over.
  EXPECT_EQ(next.GetText().substr(0, 7), "Buil {a");
  EXPECT_EQ(next.GetLineNumber(), 1u);
}

TEST(MemoryTokenStream, StartStreamClearsAStickyError) {
  TMCCountedPtr<MemoryTokenStream> s = MemoryTokenStream::CreateFromText("Flot x\nIn32 4\n");
  ExpectKeyword(*s, "Flot");
  real32 f = 7.0f;
  EXPECT_EQ(s->ReadFloat(f), MC_E_STREAMREAD);
  EXPECT_EQ(f, 7.0f);  // untouched
  EXPECT_TRUE(s->IsBlockEnd());
  // Later calls repeat the failure and do not go on at In32, so a reader may check for errors once
  // at the end.
  EXPECT_EQ(s->NextToken(), MC_E_STREAMREAD);  // sticky
  EXPECT_EQ(s->GetTokenKind(), EShTokenKind::kEndOfStream);
  EXPECT_EQ(s->GetErrorLine(), 1u);
  ASSERT_EQ(s->StartStream(), MC_S_OK);
  EXPECT_STREQ(s->GetErrorMessage(), "");
  EXPECT_EQ(s->GetErrorLine(), 0u);
  ExpectKeyword(*s, "Flot");
  // Skipping does not look at the type, so the x that ReadFloat refused is passed over without an
  // error.
  ASSERT_EQ(s->SkipValue(), MC_S_OK);
  ExpectKeyword(*s, "In32");
}

TEST(MemoryTokenStream, IsACountedHostObject) {
  TMCCountedPtr<MemoryTokenStream> s = MemoryTokenStream::Create();
  IShTokenStream* asStream = s.get();
  void* slot = nullptr;
  ASSERT_EQ(asStream->QueryInterface(IID_IShTokenStream, &slot), MC_S_OK);
  EXPECT_EQ(slot, static_cast<void*>(asStream));
  // Release answers the references that are left: the 1 is the one held by the counted pointer.
  EXPECT_EQ(asStream->Release(), 1u);  // the reference the query took
  IMCUnknown* unknown = nullptr;
  ASSERT_EQ(asStream->QueryInterface(IID_IMCUnknown, reinterpret_cast<void**>(&unknown)), MC_S_OK);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->Release(), 1u);
  void* other = nullptr;
  // An interface the object does not have is refused, and no reference is taken: the count is
  // still 1 before the AddRef below.
  EXPECT_EQ(asStream->QueryInterface(IID_IMCFile, &other), MC_E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(asStream->AddRef(), 2u);
  EXPECT_EQ(asStream->Release(), 1u);
}

TEST(FileTokenStream, MissingFileAndReadOnlyFile) {
  MCResult result = MC_S_OK;
  TMCCountedPtr<FileTokenStream> none =
      FileTokenStream::Open(TempPath("missing").c_str(), FileTokenStream::EMode::kRead, result);
  EXPECT_FALSE(none);
  EXPECT_EQ(result, MC_E_FAIL);
  // A null path is told apart from a file that cannot be opened: it is an invalid argument, not a
  // plain failure.
  EXPECT_FALSE(FileTokenStream::Open(nullptr, FileTokenStream::EMode::kWrite, result));
  EXPECT_EQ(result, MC_E_INVALIDARG);

  const std::string path = TempPath("readonly");
  {
    TMCCountedPtr<FileTokenStream> w = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kWrite, result);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->WriteInt32Entry(MakeFourCC("In32"), 9), MC_S_OK);
  }
  TMCCountedPtr<FileTokenStream> r = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kRead, result);
  ASSERT_TRUE(r);
  // The refusal comes from the write call itself, and the message names the reason.
  EXPECT_EQ(r->WriteInt32Entry(MakeFourCC("In32"), 1), MC_E_STREAMWRITE);
  EXPECT_NE(std::string(r->GetErrorMessage()).find("reading only"), std::string::npos);
  r = nullptr;
  // Opened afresh to look at the file itself: it must still hold the 9 and nothing after it, so
  // the refused write changed nothing.
  r = FileTokenStream::Open(path.c_str(), FileTokenStream::EMode::kRead, result);
  ExpectKeyword(*r, "In32");
  int32 v = 0;
  ASSERT_EQ(r->ReadInt32(v), MC_S_OK);
  EXPECT_EQ(v, 9);
  ExpectEnd(*r);
  ::unlink(path.c_str());
}
