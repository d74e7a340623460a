#include "platform/app/SessionLog.h"

#include <iostream>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {

bool OpenSessionLog(const std::filesystem::path& folder) {
  const std::filesystem::path log = folder / kLogFileName;
  std::error_code error;
  if (std::filesystem::exists(log, error)) {
    std::filesystem::rename(log, folder / kPreviousLogFileName, error);
    if (error) {
      // Appending beats losing this start's lines; the file is only a little longer.
      std::cerr << "[warning] Cannot keep " << log.string() << " as " << kPreviousLogFileName << ": "
                << error.message() << "\n";
    }
  }
  return Log::OpenFile(log);
}

}  // namespace eng
