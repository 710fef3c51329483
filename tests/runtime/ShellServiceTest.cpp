/*
 * Checks the shell service through its public calls: user folders looked up by number, random
 * numbers that repeat for a seed, and yes/no questions answered from a script and then from a
 * default. Each test creates its own service on the heap and ends by giving it up with Release.
 */
#include "runtime/ShellService.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/TMCString.h"

namespace {

TEST(ShellServiceTest, UserFoldersLieUnderTheDataFolder) {
  ShellService* shell = new ShellService("/data");
  TMCString255 folder;
  EXPECT_EQ(shell->GetUserFolder(1, folder), MC_S_OK);
  EXPECT_EQ(folder, "/data/user1");
  EXPECT_EQ(shell->GetUserFolder(2, folder), MC_S_OK);
  EXPECT_EQ(folder, "/data/user2");
  EXPECT_NE(shell->GetUserFolder(3, folder), MC_S_OK);
  // The string still held /data/user2 from the call before; a refused number must clear it, not
  // leave the stale path.
  EXPECT_TRUE(folder.IsEmpty());
  shell->Release();
}

TEST(ShellServiceTest, ASeedRepeatsItsSequence) {
  ShellService* shell = new ShellService("/data");
  for (int32 seed : {0, 1, -7, 123456}) {
    shell->SetRandomSeed(seed);
    std::vector<int32> first;
    for (int i = 0; i < 8; ++i) first.push_back(shell->GetRandom());
    shell->SetRandomSeed(seed);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(shell->GetRandom(), first[i]) << "seed " << seed;
    // A generator stuck on one value would pass the repeat check above.
    EXPECT_NE(first[0], first[1]) << "seed " << seed;
  }
  shell->Release();
}

TEST(ShellServiceTest, QuestionsTakeScriptedAnswersThenTheDefault) {
  ShellService* shell = new ShellService("/data");
  shell->ScriptAnswers({true, false});
  shell->SetDefaultAnswer(true);
  bool answers[3] = {};
  for (bool& answer : answers) shell->AskYesNo(TMCString63("Proceed?"), answer);
  EXPECT_TRUE(answers[0]);
  EXPECT_FALSE(answers[1]);
  EXPECT_TRUE(answers[2]);
  ASSERT_EQ(shell->GetQuestionsAsked().size(), 3u);
  EXPECT_EQ(shell->GetQuestionsAsked()[0], "Proceed?");
  shell->Release();
}

}  // namespace
