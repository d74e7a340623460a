#pragma once
// The storage a --db address names: sqlite:PATH (one file, the default) or postgresql://... .
#include <memory>
#include <string>

#include "storage/Storage.h"

namespace server {

// Throws std::runtime_error with a reason fit for the console (never the address's password).
std::unique_ptr<Storage> OpenStorage(const std::string& address, size_t connections);

// The address with any password in it replaced, for messages.
std::string WithoutPassword(const std::string& address);

}  // namespace server
