/*
 * Chooses the database by the address's prefix and gives SqlStorage a function that opens one
 * connection, for its pool to call when it needs another.
 */
#include "storage/OpenStorage.h"

#include <stdexcept>

#include "storage/PostgresConnection.h"
#include "storage/SqlStorage.h"
#include "storage/SqliteConnection.h"

namespace server {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string WithoutPassword(const std::string& address) {
  const size_t scheme = address.find("://");
  const size_t at = address.find('@');
  if (scheme == std::string::npos || at == std::string::npos || at < scheme) return address;
  const size_t colon = address.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return address;
  return address.substr(0, colon + 1) + "***" + address.substr(at);
}

std::unique_ptr<Storage> OpenStorage(const std::string& address, size_t connections) {
  if (StartsWith(address, "sqlite:")) {
    const std::string path = address.substr(7);
    if (path.empty()) throw std::runtime_error("--db sqlite: needs a file, as in sqlite:/var/lib/newsproof/server.sqlite");
    // The path is captured by value because the pool keeps the function after this call has
    // returned.
    return std::make_unique<SqlStorage>(
        "sqlite", [path] { return std::make_unique<SqliteConnection>(path); }, connections);
  }
  if (StartsWith(address, "postgresql://") || StartsWith(address, "postgres://")) {
    return std::make_unique<SqlStorage>(
        "postgresql", [address] { return std::make_unique<PostgresConnection>(address); }, connections);
  }
  throw std::runtime_error("--db must be sqlite:PATH or postgresql://..., not " + WithoutPassword(address));
}

}  // namespace server
