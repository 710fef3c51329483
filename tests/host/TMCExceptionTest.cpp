// TMCException: result code, source file and line, optional message.

#include "host/TMCException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TMCException, CarriesCodeFileAndLine) {
  try {
    // The macro takes file and line from the place where it is used, so GetFile matches this
    // test's own __FILE__.
    MC_THROW(MC_E_OUTOFMEMORY);
  } catch (const TMCException& e) {
    EXPECT_EQ(static_cast<uint32>(e.GetCode()), 0x80010002u);
    EXPECT_STREQ(e.GetFile(), __FILE__);
    EXPECT_GT(e.GetLine(), 0);
    EXPECT_FALSE(e.HasMessage());
    EXPECT_STREQ(e.GetMessage(), "");
  }
}

TEST(TMCException, CarriesAMessage) {
  try {
    MC_THROW_MSG(MC_E_CANNOTCREATE, "cannot make it");
  } catch (const TMCException& e) {
    EXPECT_EQ(static_cast<uint32>(e.GetCode()), 0x80010005u);
    EXPECT_TRUE(e.HasMessage());
    EXPECT_STREQ(e.GetMessage(), "cannot make it");
  }
}

TEST(TMCException, LongMessageIsCutAndTerminated) {
  const std::string text(1000, 'm');
  // Of 1000 characters 255 are kept, followed by the terminator, and a copy carries the same cut
  // text.
  const TMCException e(MC_E_FAIL, "f.cpp", 3, text.c_str());
  EXPECT_EQ(std::strlen(e.GetMessage()), 255u);
  const TMCException copy(e);
  EXPECT_STREQ(copy.GetMessage(), e.GetMessage());
  EXPECT_STREQ(copy.GetFile(), "f.cpp");
}

TEST(TMCException, NullFileReadsEmpty) {
  // A null file name is turned into empty text, so GetFile can be read as a string without a
  // check.
  const TMCException e(MC_E_FAIL, nullptr, 0);
  EXPECT_STREQ(e.GetFile(), "");
}

}  // namespace
