#pragma once
// Random values and the hashes the server keeps in their place (libsodium: the system's random
// source and BLAKE2b). A secret is never stored, logged or answered twice: only its hash is kept.
#include <string>

namespace server::secrets {

inline constexpr size_t kSecretBytes = 32;  // 256 bits: device secrets and tokens
inline constexpr size_t kSecretHexLength = 2 * kSecretBytes;

// Throws std::runtime_error when the random source cannot be set up.
void Initialise();
std::string RandomHex(size_t bytes);
// The stored form of a secret: 64 hex digits of its unkeyed BLAKE2b-256 (a 256-bit random secret needs no salt).
std::string Hash(const std::string& secret);
// Exactly kSecretHexLength lowercase hex digits.
bool LooksLikeSecret(const std::string& text);

}  // namespace server::secrets
