/*
 * Formats a list fault as "template::operation: text", cut to the message buffer's size, and
 * throws it, so control never returns.
 */
#include "building/kernels/KBoolList.h"

#include <cstdio>

#include "building/kernels/KBoolError.h"

namespace kbool {

void DL_ListFault(const char* templateName, const char* operation, const char* text) {
  char message[Bool_Engine_Error::kTextSize];
  std::snprintf(message, sizeof(message), "%s::%s: %s", templateName, operation, text);
  throw Bool_Engine_Error(message, "list error", 0, 1);
}

}  // namespace kbool
