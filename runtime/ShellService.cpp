/*
 * Answers requests for folder paths, Yes/No questions and repeatable random numbers. AskYesNo
 * drains the queue that ScriptAnswers fills, and GetRandom advances the state that SetRandomSeed
 * sets.
 */
#include "runtime/ShellService.h"

#include "host/TMCString.h"

MCResult ShellService::GetUserFolder(int32 kind, TMCString& folder) {
  if (kind != 1 && kind != 2) {
    folder.Clear();
    return MC_E_INVALIDARG;
  }
  folder = (fDataFolder + "/user" + std::to_string(kind)).c_str();
  return MC_S_OK;
}

MCResult ShellService::AskYesNo(const TMCString& question, bool& yes) {
  fQuestions.emplace_back(question.StrGet());
  // Taken before the pop, because the log line below must still tell a scripted answer from the
  // default once the queue is empty.
  const bool scripted = !fAnswers.empty();
  if (scripted) {
    yes = fAnswers.front();
    fAnswers.pop_front();
  } else {
    yes = fDefaultAnswer;
  }
  if (fLog)
    fLog->Record(std::string("gShellUtilities.AskYesNo \"") + question.StrGet() + "\": " + (yes ? "yes" : "no") +
                 (scripted ? "" : " (the default)"));
  return MC_S_OK;
}

void ShellService::ScriptAnswers(std::vector<bool> answers) { fAnswers.assign(answers.begin(), answers.end()); }

// A 32-bit xorshift generator: small, fast and the same on every machine.
int32 ShellService::GetRandom() {
  // Each draw is also the next state: from state 1 the first draw is 270369.
  uint32 x = fRandomState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  fRandomState = x;
  return static_cast<int32>(x);
}

void ShellService::SetRandomSeed(int32 seed) {
  // xorshift has one fixed point, 0, which would make every draw 0.
  fRandomState = seed == 0 ? 0x9e3779b9u : static_cast<uint32>(seed);
}
