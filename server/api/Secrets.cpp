/*
 * Makes random values and hashes as lowercase hex and checks that a text has the form of a secret.
 * Initialise must run before the other calls that use libsodium.
 */
#include "api/Secrets.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace server::secrets {

namespace {

std::string Hex(const unsigned char* bytes, size_t size) {
  // sodium_bin2hex also writes a closing NUL, so the buffer has one character more, which pop_back
  // removes.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

}  // namespace

void Initialise() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be set up (no random source)");
}

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), buffer.size());
  std::string hex = Hex(buffer.data(), buffer.size());
  // Unlike a plain memset, this wipe is not optimised away; the hex copy lives on with the caller.
  sodium_memzero(buffer.data(), buffer.size());
  return hex;
}

std::string Hash(const std::string& secret) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                     nullptr, 0);
  return Hex(digest, sizeof digest);
}

bool LooksLikeSecret(const std::string& text) {
  if (text.size() != kSecretHexLength) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace server::secrets
