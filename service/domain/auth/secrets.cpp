/*
 * Random record identifiers, random tokens, token digests and argon2id password hashes, all built
 * on libsodium.
 */
#include "domain/auth/secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace wirasta {

std::string new_id() {
  std::array<unsigned char, 12> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // 12 random bytes give 24 hex digits; the extra byte holds the terminating NUL that
  // sodium_bin2hex writes.
  std::array<char, bytes.size() * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  return hex.data();
}

std::string new_token() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  // The length macro counts the terminating NUL, so 32 bytes yield 43 base64url characters plus
  // the terminator.
  std::array<char, sodium_base64_ENCODED_LEN(32, variant)> text{};
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
  return text.data();
}

std::string token_digest(std::string_view token) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
  std::array<char, digest.size() * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  // The 32-byte SHA-256 becomes 64 lowercase hex digits; the same token always gives the same
  // digest, so rows can be found by it.
  return hex.data();
}

PasswordHasher PasswordHasher::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHasher PasswordHasher::fastest() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

std::string PasswordHasher::hash(std::string_view password) const {
  std::array<char, crypto_pwhash_STRBYTES> out{};
  // The output string holds the algorithm, its cost settings and the salt, which is why verify
  // needs no cost of its own.
  if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(), ops_, memory_,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return out.data();
}

bool PasswordHasher::verify(const std::string& stored_hash, std::string_view password) const {
  // Any non-zero result, including one for a stored hash that does not parse, counts as a
  // mismatch.
  return crypto_pwhash_str_verify(stored_hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace wirasta
