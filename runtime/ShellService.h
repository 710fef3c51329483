#pragma once
// gShellUtilities: user folders under the host's data folder, a seeded random source and
// Yes/No questions answered from a script, so that nothing ever waits for a person.

#include <deque>
#include <string>
#include <vector>

#include "host/interfaces/IShUtilities.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class ShellService final : public THostObject<IShUtilities> {
 public:
  explicit ShellService(std::string dataFolder) : THostObject(IID_IShUtilities), fDataFolder(std::move(dataFolder)) {}

  MCResult GetUserFolder(int32 kind, TMCString& folder) override;
  MCResult AskYesNo(const TMCString& question, bool& yes) override;
  int32 GetRandom() override;
  void SetRandomSeed(int32 seed) override;

  // The answers the next questions get, in order; when none is left a question takes
  // the default answer.
  void ScriptAnswers(std::vector<bool> answers);
  // One more answer after those already waiting.
  void AddAnswer(bool yes) { fAnswers.push_back(yes); }
  void SetDefaultAnswer(bool yes) { fDefaultAnswer = yes; }
  const std::vector<std::string>& GetQuestionsAsked() const { return fQuestions; }
  // Where questions and their answers are noted besides, or null.
  void SetLog(HostCallLog* log) { fLog = log; }

 private:
  std::string fDataFolder;
  uint32 fRandomState = 1;
  std::deque<bool> fAnswers;
  bool fDefaultAnswer = false;
  std::vector<std::string> fQuestions;
  HostCallLog* fLog = nullptr;
};
