/*
 * Keeps a copy of each message's text and echoes it to stderr.
 */
#include "runtime/PartService.h"

#include <cstdio>

#include "host/TMCString.h"

MCResult PartService::ShowMessage(const TMCString& message) {
  fMessages.emplace_back(message.StrGet());
  if (fEcho) std::fprintf(stderr, "message: %s\n", message.StrGet());
  return MC_S_OK;
}
