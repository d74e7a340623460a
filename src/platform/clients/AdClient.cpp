/*
 * Turns an advert's outcome into a string literal, which needs no freeing.
 */
#include "platform/clients/AdClient.h"

namespace eng {

const char* AdResultName(AdResult result) {
  switch (result) {
    case AdResult::Failed:
      return "failed";
    case AdResult::Skipped:
      return "skipped";
    case AdResult::Finished:
      return "finished";
  }
  // Reached only by a value that matches no enumerator.
  return "?";
}

}  // namespace eng
