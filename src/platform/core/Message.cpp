/*
 * Names an argument's kind for log texts; the case numbers must follow the order of the
 * alternatives in MessageArg.
 */
#include "platform/core/Message.h"

namespace eng {

const char* MessageArgKind(const MessageArg& arg) {
  switch (arg.index()) {
    case 0: return "no argument";
    case 1: return "bool";
    case 2: return "int";
    case 3: return "float";
    case 4: return "string";
    case 5: return "object";
  }
  return "unknown";
}

}  // namespace eng
