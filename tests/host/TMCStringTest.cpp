// The host SDK's strings: cutting at the capacity (never inside a UTF-8 character),
// byte equality, localized ordering, dynamic growth through the memory service.

#include "host/TMCString.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "host/MCMemory.h"
#include "host/TMCArray.h"
#include "host/interfaces/IMCMemoryService.h"

namespace {

// A memory service that counts its calls and fails on request.
struct CountingMemoryService : IMCMemoryService {
  MCResult QueryInterface(const MCGUID&, void**) override { return MC_E_NOINTERFACE; }
  uint32 AddRef() override { return 1; }
  uint32 Release() override { return 1; }
  void* Allocate(std::size_t size) override {
    ++fAllocations;
    // A zero size becomes one byte, since malloc(0) may return null and pass for a failure.
    return fFail ? nullptr : std::malloc(size ? size : 1);
  }
  void* Reallocate(void* block, std::size_t size) override {
    ++fReallocations;
    return fFail ? nullptr : std::realloc(block, size ? size : 1);
  }
  void Free(void* block) override {
    ++fFrees;
    std::free(block);
  }
  bool fFail = false;
  int fAllocations = 0;
  int fReallocations = 0;
  int fFrees = 0;
};

// Binds a service for the scope of a test and puts the previous one back.
class BoundService {
 public:
  // The old binding is read in the initialiser, before the body replaces it. Because the
  // destructor restores it, an instance must be declared after the service it binds.
  explicit BoundService(IMCMemoryService* service) : fPrevious(MCBoundMemoryService()) {
    MCBindMemoryService(service);
  }
  ~BoundService() { MCBindMemoryService(fPrevious); }

 private:
  IMCMemoryService* fPrevious;
};

// Built from pointer and length, so embedded NULs are kept.
std::string Text(const TMCString& s) { return std::string(s.StrGet(), s.Length()); }

const char kE2[] = "\xc3\xa9";              // e acute: 2 bytes
const char kEuro[] = "\xe2\x82\xac";        // euro sign: 3 bytes
const char kSmile[] = "\xf0\x9f\x98\x80";   // emoji: 4 bytes

struct CutCase {
  const char* name;
  std::string text;
  uint32 expectedLength;  // for a capacity of 15
};

std::string Ascii(int n) { return std::string(static_cast<std::size_t>(n), 'a'); }

// Capacity is 15 bytes and a character that does not fit is dropped whole. For "3-byte straddles
// by 1", 13 + 3 = 16 is over the limit, so 13 bytes stay. Nine 2-byte characters make 18 bytes, of
// which seven characters, 14 bytes, fit.
const CutCase kCutCases[] = {
    {"empty", "", 0},
    {"ascii below capacity", Ascii(14), 14},
    {"ascii exactly at capacity", Ascii(15), 15},
    {"ascii one over", Ascii(16), 15},
    {"ascii far over", Ascii(100), 15},
    {"2-byte ends at capacity", Ascii(13) + kE2, 15},
    {"2-byte straddles", Ascii(14) + kE2, 14},
    {"2-byte just after", Ascii(15) + kE2, 15},
    {"3-byte ends at capacity", Ascii(12) + kEuro, 15},
    {"3-byte straddles by 1", Ascii(13) + kEuro, 13},
    {"3-byte straddles by 2", Ascii(14) + kEuro, 14},
    {"4-byte ends at capacity", Ascii(11) + kSmile, 15},
    {"4-byte straddles by 1", Ascii(12) + kSmile, 12},
    {"4-byte straddles by 2", Ascii(13) + kSmile, 13},
    {"4-byte straddles by 3", Ascii(14) + kSmile, 14},
    {"only 2-byte characters", std::string(kE2) + kE2 + kE2 + kE2 + kE2 + kE2 + kE2 + kE2 + kE2, 14},
    {"only 3-byte characters", std::string(kEuro) + kEuro + kEuro + kEuro + kEuro + kEuro, 15},
    {"only 4-byte characters", std::string(kSmile) + kSmile + kSmile + kSmile + kSmile, 12},
};

class StringCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(StringCut, ConstructionCutsAtAWholeCharacter) {
  const CutCase& c = GetParam();
  const TMCString15 s(c.text.c_str());
  EXPECT_EQ(s.Length(), c.expectedLength);
  EXPECT_EQ(Text(s), c.text.substr(0, c.expectedLength));
  // The terminator is stored beyond the 15 counted bytes, and strlen agreeing shows that no NUL
  // comes earlier.
  EXPECT_EQ(s.StrGet()[s.Length()], '\0');
  EXPECT_EQ(std::strlen(s.StrGet()), s.Length());
}

TEST_P(StringCut, AssignmentFromADynamicStringCutsTheSame) {
  const CutCase& c = GetParam();
  const TMCDynamicString source(c.text.c_str());
  EXPECT_EQ(Text(source), c.text);
  TMCString15 s("previous text");
  s = source;
  EXPECT_EQ(Text(s), c.text.substr(0, c.expectedLength));
}

TEST_P(StringCut, AppendingCharacterByCharacterCutsTheSame) {
  const CutCase& c = GetParam();
  TMCString15 s;
  for (std::size_t i = 0; i < c.text.size();) {
    const unsigned char lead = static_cast<unsigned char>(c.text[i]);
    // The lead byte gives the character's size: 0xc3 is below 0xe0, so 2 bytes, 0xe2 gives 3 and
    // 0xf0 gives 4. This relies on the table holding well-formed UTF-8.
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    s.Append(c.text.data() + i, static_cast<uint32>(n));
    i += n;
  }
  // Every case ends with the character that reaches the limit, so appending whole
  // characters one by one gives the same text as one assignment.
  EXPECT_EQ(Text(s), c.text.substr(0, c.expectedLength));
}

TEST_P(StringCut, FormatCutsTheSame) {
  const CutCase& c = GetParam();
  TMCString15 s;
  // The text goes in as an argument, so a percent sign in it would not be read as a format.
  s.Format("%s", c.text.c_str());
  EXPECT_EQ(Text(s), c.text.substr(0, c.expectedLength));
}

INSTANTIATE_TEST_SUITE_P(Capacity15, StringCut, ::testing::ValuesIn(kCutCases),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                           std::string name;
                           // gtest accepts only letters, digits and underscores in these names, so
                           // "2-byte straddles" becomes "2_byte_straddles". The results must also
                           // stay unique within the suite.
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(TMCString, CapacitiesOfTheFixedKinds) {
  EXPECT_EQ(TMCString15().MaxLength(), 15u);
  EXPECT_EQ(TMCString31().MaxLength(), 31u);
  EXPECT_EQ(TMCString63().MaxLength(), 63u);
  EXPECT_EQ(TMCString255().MaxLength(), 255u);
  EXPECT_EQ(TMCString1023().MaxLength(), 1023u);
  EXPECT_GE(TMCDynamicString().MaxLength(), 0x7ffffffeu);

  const std::string long_text = Ascii(2000);
  EXPECT_EQ(TMCString31(long_text.c_str()).Length(), 31u);
  EXPECT_EQ(TMCString63(long_text.c_str()).Length(), 63u);
  EXPECT_EQ(TMCString255(long_text.c_str()).Length(), 255u);
  EXPECT_EQ(TMCString1023(long_text.c_str()).Length(), 1023u);
  EXPECT_EQ(TMCDynamicString(long_text.c_str()).Length(), 2000u);
}

TEST(TMCString, CutAtEachFixedCapacityKeepsWholeCharacters) {
  // 3-byte characters only: every capacity that is not a multiple of 3 must cut back.
  std::string euros;
  for (int i = 0; i < 400; ++i) euros += kEuro;
  // In 31 bytes ten euro signs fit, 30 bytes. The capacities 63, 255 and 1023 are multiples of 3
  // and are filled exactly. The 1200-byte source is longer than each of them.
  EXPECT_EQ(TMCString31(euros.c_str()).Length(), 30u);
  EXPECT_EQ(TMCString63(euros.c_str()).Length(), 63u);
  EXPECT_EQ(TMCString255(euros.c_str()).Length(), 255u);
  EXPECT_EQ(TMCString1023(euros.c_str()).Length(), 1023u);
  std::string smiles;
  for (int i = 0; i < 300; ++i) smiles += kSmile;
  // Each capacity leaves a remainder of 3 when divided by 4, so three bytes stay unused: 31 gives
  // 28 and 1023 gives 1020.
  EXPECT_EQ(TMCString31(smiles.c_str()).Length(), 28u);
  EXPECT_EQ(TMCString63(smiles.c_str()).Length(), 60u);
  EXPECT_EQ(TMCString255(smiles.c_str()).Length(), 252u);
  EXPECT_EQ(TMCString1023(smiles.c_str()).Length(), 1020u);
}

TEST(TMCString, TextThatIsNotUtf8IsCutAtTheCapacity) {
  // Continuation bytes with no lead and bytes that lead nothing are kept as bytes.
  const std::string strays(20, '\x80');
  EXPECT_EQ(TMCString15(strays.c_str()).Length(), 15u);
  const std::string invalid(20, '\xff');
  EXPECT_EQ(TMCString15(invalid.c_str()).Length(), 15u);
}

TEST(TMCString, CutTextThatFitsIsKeptByteForByte) {
  // A text that fits is not checked: a lone lead byte at the end stays.
  const TMCString15 s("abc\xe2");
  EXPECT_EQ(s.Length(), 4u);
}

TEST(TMCString, AppendCutsAtCapacity) {
  TMCString15 s("0123456789");
  // 10 + 6 = 16, so the last letter is lost. The next append finds the string full and changes
  // nothing.
  s += "abcdef";
  EXPECT_EQ(Text(s), "0123456789abcde");
  s += "more";
  EXPECT_EQ(Text(s), "0123456789abcde");
  TMCString15 t("0123456789abc");
  t += kEuro;  // 13 + 3 > 15: the euro sign is dropped whole
  EXPECT_EQ(Text(t), "0123456789abc");
  // Dropping the euro sign left the length at 13, so a later character that fits is still
  // accepted.
  t += "d";
  EXPECT_EQ(Text(t), "0123456789abcd");
}

TEST(TMCString, AppendTakesBytesAsTheyAre) {
  TMCDynamicString s("ab");
  const char bytes[] = {'c', '\0', 'd'};
  // The length is passed in because the bytes hold a NUL and have no terminator. The comparison
  // covers six bytes, the five of text and the terminator the string adds.
  s.Append(bytes, 3);
  EXPECT_EQ(s.Length(), 5u);
  EXPECT_EQ(std::memcmp(s.StrGet(), "abc\0d", 6), 0);
  // A null pointer is ignored even with a length of 4, and a length of 0 adds nothing.
  s.Append(nullptr, 4);
  s.Append("zz", 0);
  EXPECT_EQ(s.Length(), 5u);
}

TEST(TMCString, NullTextCountsAsEmpty) {
  TMCString31 s("abc");
  s = static_cast<const char*>(nullptr);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ(s.StrGet(), "");
  s += static_cast<const char*>(nullptr);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s == static_cast<const char*>(nullptr));
  const TMCDynamicString d(static_cast<const char*>(nullptr));
  EXPECT_TRUE(d.IsEmpty());
}

TEST(TMCString, SourceMayBeTheStringsOwnText) {
  TMCString15 f("abcdef");
  // Source and target overlap, so the bytes must be moved in a way that allows for that.
  f = f.StrGet() + 2;
  EXPECT_EQ(Text(f), "cdef");
  f += f;
  EXPECT_EQ(Text(f), "cdefcdef");
  // 8 + 8 = 16 is one over the capacity, so the last byte is cut.
  f += f;
  EXPECT_EQ(Text(f), "cdefcdefcdefcde");
  f = f;
  EXPECT_EQ(Text(f), "cdefcdefcdefcde");

  TMCDynamicString d("abc");
  // The length doubles eight times, 3 * 256 = 768. The old bytes must stay readable until they are
  // copied, even when growing moves the block.
  for (int i = 0; i < 8; ++i) d += d;  // every step grows the block while reading from it
  EXPECT_EQ(d.Length(), 3u * 256u);
  for (uint32 i = 0; i < d.Length(); ++i) ASSERT_EQ(d.StrGet()[i], "abc"[i % 3]) << i;
  d = d.StrGet() + 3 * 255;
  EXPECT_EQ(Text(d), "abc");
  // Both arguments point into d, so formatting has to finish reading them before d's text is
  // replaced.
  d.Format("%s-%s", d.StrGet(), d.StrGet());
  EXPECT_EQ(Text(d), "abc-abc");
}

TEST(TMCString, ClearEmpties) {
  TMCString63 f("text");
  f.Clear();
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_STREQ(f.StrGet(), "");
  TMCDynamicString d("text");
  d.Clear();
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_STREQ(d.StrGet(), "");
}

TEST(TMCString, EqualityComparesBytes) {
  const TMCString15 a("Name");
  const TMCString255 b("Name");
  const TMCDynamicString c("Name");
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(b == c);
  EXPECT_TRUE(c == a);
  EXPECT_TRUE(a == "Name");
  EXPECT_TRUE("Name" == a);
  EXPECT_FALSE(a != "Name");
  EXPECT_TRUE(a != "name");
  EXPECT_TRUE("name" != a);
  EXPECT_TRUE(a != TMCString15("Name "));
  EXPECT_TRUE(a != TMCString15("Nam"));
  EXPECT_TRUE(TMCString15() == TMCDynamicString());
  EXPECT_TRUE(TMCString15() == "");

  // An embedded NUL is part of the bytes.
  TMCDynamicString withNul("Name");
  // The literal is a NUL and an x, giving six bytes. Comparing as C strings would stop at the NUL
  // and call both texts equal, so lengths must take part.
  withNul.Append("\0x", 2);
  EXPECT_FALSE(withNul == a);
  EXPECT_FALSE(withNul == "Name");

  // A cut text equals its cut form, not its full form.
  const TMCString15 cut("0123456789abcdefgh");
  EXPECT_TRUE(cut == "0123456789abcde");
  EXPECT_FALSE(cut == TMCDynamicString("0123456789abcdefgh"));

  // Canonically equivalent but different bytes are different.
  EXPECT_FALSE(TMCString15("\xc3\xa9") == TMCString15("e\xcc\x81"));
}

TEST(TMCString, OrderingInTheCLocale) {
  // A null locale only asks for the current one. The answer is copied because a later setlocale
  // may overwrite it.
  const char* previous = std::setlocale(LC_COLLATE, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_COLLATE, "C");
  EXPECT_TRUE(TMCString15("abc") < TMCString15("abd"));
  EXPECT_FALSE(TMCString15("abd") < TMCString15("abc"));
  EXPECT_TRUE(TMCString15("") < TMCString15("a"));
  EXPECT_TRUE(TMCString15("ab") < TMCString31("abc"));
  EXPECT_TRUE(TMCString15("B") < TMCDynamicString("a"));  // byte order in "C"
  EXPECT_FALSE(TMCString15("abc") < TMCString15("abc"));
  EXPECT_EQ(TMCString15("abc").Compare(TMCString15("abc")), 0);
  EXPECT_LT(TMCString15("abc").Compare(TMCString15("abd")), 0);
  EXPECT_GT(TMCString15("abd").Compare(TMCString15("abc")), 0);
  // The locale belongs to the whole process, so leaving it changed would affect later tests.
  std::setlocale(LC_COLLATE, saved.c_str());
}

TEST(TMCString, OrderingFollowsTheSystemCollation) {
  const char* previous = std::setlocale(LC_COLLATE, nullptr);
  const std::string saved = previous ? previous : "C";
  // A failed setlocale changes nothing, so skipping here needs no restore.
  if (!std::setlocale(LC_COLLATE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  const char* texts[] = {"", "a", "B", "abc", "\xc3\xa9t\xc3\xa9", "zz", "Z", kEuro};
  for (const char* x : texts) {
    for (const char* y : texts) {
      const int expected = std::strcoll(x, y);
      // strcoll promises only the sign of its result, so signs are compared and not values. The
      // loops cover 64 ordered pairs, each text with itself included.
      const int32 got = TMCString63(x).Compare(TMCDynamicString(y));
      EXPECT_EQ(got < 0, expected < 0) << x << " " << y;
      EXPECT_EQ(got > 0, expected > 0) << x << " " << y;
      EXPECT_EQ(TMCString63(x) < TMCString63(y), expected < 0) << x << " " << y;
    }
  }
  std::setlocale(LC_COLLATE, saved.c_str());
}

TEST(TMCString, FormatIsPrintfStyle) {
  TMCString63 s("old");
  s.Format("%d-%s-%.2f", 42, "x", 1.5);
  EXPECT_EQ(Text(s), "42-x-1.50");
  TMCString15 small;
  // The prefix and its space take 14 bytes, which leaves room for one digit.
  small.Format("%s %d", "a long prefix", 123456);
  EXPECT_EQ(Text(small), "a long prefix 1");

  // Longer than any stack buffer: the dynamic string takes it all, a fixed one cuts.
  const std::string big = Ascii(5000);
  TMCDynamicString d;
  d.Format("<%s>", big.c_str());
  EXPECT_EQ(d.Length(), 5002u);
  EXPECT_EQ(d.StrGet()[0], '<');
  EXPECT_EQ(d.StrGet()[5001], '>');
  TMCString1023 f;
  f.Format("<%s>", big.c_str());
  EXPECT_EQ(f.Length(), 1023u);
  std::string euros;
  for (int i = 0; i < 2000; ++i) euros += kEuro;
  f.Format("%s", euros.c_str());
  EXPECT_EQ(f.Length(), 1023u);
  // One byte for the a and 340 euro signs make 1021. Another sign would need 1024.
  f.Format("a%s", euros.c_str());
  EXPECT_EQ(f.Length(), 1021u);
}

TEST(TMCString, FixedStringsConvertAndCopy) {
  const TMCDynamicString d("from a dynamic string");
  const TMCString31 a(d);
  EXPECT_EQ(Text(a), "from a dynamic string");
  const TMCString15 b(a);  // any TMCString, cut to this capacity
  EXPECT_EQ(Text(b), "from a dynamic ");
  TMCString15 c(b);
  EXPECT_EQ(Text(c), Text(b));
  c = TMCString15("other");
  EXPECT_EQ(Text(c), "other");
  c = a;
  EXPECT_EQ(Text(c), "from a dynamic ");
  TMCString& base = c;
  // Assignment through the base still respects the capacity of the object behind it, 15 bytes.
  base = "through the base";
  EXPECT_EQ(Text(c), "through the bas");
  EXPECT_EQ(base.MaxLength(), 15u);
}

TEST(TMCDynamicString, IsThirtyTwoBytesAndOwnsNothingWhenEmpty) {
  static_assert(sizeof(TMCDynamicString) == 32);
  CountingMemoryService service;
  {
    BoundService bound(&service);
    TMCDynamicString empty;
    // Reading, clearing, copying and assigning empty text must work without a block, so the
    // service sees no request.
    EXPECT_STREQ(empty.StrGet(), "");
    EXPECT_EQ(empty.Capacity(), 0u);
    empty = "";
    empty.Clear();
    TMCDynamicString copy(empty);
    EXPECT_TRUE(copy.IsEmpty());
  }
  EXPECT_EQ(service.fAllocations + service.fReallocations, 0);
}

TEST(TMCDynamicString, GrowsThroughTheMemoryService) {
  CountingMemoryService service;
  {
    BoundService bound(&service);
    TMCDynamicString s;
    std::string expected;
    uint32 lastCapacity = 0;
    int growths = 0;
    for (int i = 0; i < 10000; ++i) {
      const char c = static_cast<char>('a' + i % 26);
      s.Append(&c, 1);
      expected += c;
      // A changed capacity marks one growth. Matching the number of growths with the service's
      // calls shows that each growth makes exactly one.
      if (s.Capacity() != lastCapacity) {
        EXPECT_GT(s.Capacity(), lastCapacity);
        lastCapacity = s.Capacity();
        ++growths;
      }
      ASSERT_GE(s.Capacity(), s.Length());
    }
    EXPECT_EQ(Text(s), expected);
    EXPECT_EQ(std::strlen(s.StrGet()), 10000u);
    // Geometric growth: a handful of blocks for 10000 appends.
    EXPECT_LT(growths, 40);
    EXPECT_EQ(service.fReallocations + service.fAllocations, growths);
  }
  // The block went back to the service.
  EXPECT_EQ(service.fFrees, 1);
}

TEST(TMCDynamicString, RunningOutOfMemoryThrowsAndKeepsTheText) {
  CountingMemoryService service;
  BoundService bound(&service);
  TMCDynamicString s("kept");
  service.fFail = true;
  try {
    // The std::string does not use this service, so the growth of s is what fails.
    s += std::string(1000, 'x').c_str();
    FAIL() << "no exception";
  } catch (const TMCException& e) {
    EXPECT_EQ(e.GetCode(), MC_E_OUTOFMEMORY);
    EXPECT_EQ(static_cast<uint32>(e.GetCode()), 0x80010002u);
    EXPECT_NE(std::strstr(e.GetFile(), "TMCString"), nullptr);
    EXPECT_GT(e.GetLine(), 0);
  }
  EXPECT_EQ(Text(s), "kept");
  // A new string has no block to reuse and must ask for one, unlike the short assignment to s
  // below.
  EXPECT_THROW(TMCDynamicString("new text"), TMCException);
  // Text that needs no new block still works.
  s = "ok";
  EXPECT_EQ(Text(s), "ok");
  service.fFail = false;
}

TEST(TMCDynamicString, MovesLeaveTheSourceEmpty) {
  TMCDynamicString a("moved text");
  TMCDynamicString b(std::move(a));
  EXPECT_EQ(Text(b), "moved text");
  // A moved-from string is empty but usable: StrGet still gives a terminated text and b takes new
  // text below.
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_STREQ(a.StrGet(), "");
  TMCDynamicString c("old");
  c = std::move(b);
  EXPECT_EQ(Text(c), "moved text");
  EXPECT_TRUE(b.IsEmpty());
  b = "reused";
  EXPECT_EQ(Text(b), "reused");
}

TEST(TMCDynamicString, CopiesAreIndependent) {
  TMCDynamicString a("first");
  TMCDynamicString b(a);
  b += " and more";
  EXPECT_EQ(Text(a), "first");
  EXPECT_EQ(Text(b), "first and more");
  a = b;
  b = "changed";
  EXPECT_EQ(Text(a), "first and more");
}

TEST(TMCDynamicString, RelocatesBytewiseInsideArrays) {
  // Arrays move their elements with memcpy when they grow: the strings must survive it.
  TMCClassArray<TMCDynamicString> names;
  TMCClassArray<TMCString31> shortNames;
  for (int i = 0; i < 500; ++i) {
    TMCDynamicString name;
    name.Format("name number %d with some length", i);
    // name is destroyed at the end of each round, so the array must hold its own copy.
    names.AddElem(name);
    // With one digit the text has 30 bytes and with three it has 32, so from number 100 on its
    // last letter is cut.
    shortNames.AddElem(TMCString31(name));
  }
  // The insertion puts number n at index n + 1, so removing index 250 takes out number 249.
  // Indexes 1 to 249 then hold i - 1 and from 250 on they hold i. The count returns to 500.
  names.InsertElem(0, TMCDynamicString("first"));
  names.RemoveElem(250);
  ASSERT_EQ(names.GetElemCount(), 500u);
  EXPECT_EQ(Text(names[0]), "first");
  for (int i = 1; i < 500; ++i) {
    TMCDynamicString expected;
    expected.Format("name number %d with some length", i < 250 ? i - 1 : i);
    ASSERT_TRUE(names[i] == expected) << i;
  }
  for (int i = 0; i < 500; ++i) {
    TMCString31 expected;
    expected.Format("name number %d with some length", i);
    ASSERT_TRUE(shortNames[i] == expected) << i;
  }
}

}  // namespace
