#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wirasta {

// A fresh random identifier for a stored record (24 hexadecimal characters).
std::string new_id();

// A fresh session or link token: 32 random bytes, base64url without padding.
std::string new_token();

// What is stored in place of a token: its SHA-256 in hexadecimal, so a copy of
// the database cannot be used to sign in.
std::string token_digest(std::string_view token);

// argon2id password hashing. The cost is a setting so that tests can run with
// the smallest one; verification reads the cost back from the stored hash.
class PasswordHasher {
 public:
  static PasswordHasher interactive();
  static PasswordHasher fastest();

  std::string hash(std::string_view password) const;
  bool verify(const std::string& stored_hash, std::string_view password) const;

 private:
  PasswordHasher(unsigned long long ops, std::size_t memory) : ops_(ops), memory_(memory) {}
  unsigned long long ops_;
  std::size_t memory_;
};

}  // namespace wirasta
