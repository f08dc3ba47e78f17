#pragma once
// minisign public keys and signatures, verified with libsodium.
//
// A key is the base64 text of the two-line public-key file ("untrusted
// comment: ..." then base64 of "Ed" + key id + Ed25519 key). A signature is
// the base64 text of the four-line signature file: a comment, base64 of the
// algorithm ("Ed" signs the file itself, "ED" its BLAKE2b-512 hash) + key id
// + signature, the trusted comment, and the global signature over signature
// and trusted comment. Anything that does not decode is refused.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <sodium.h>

#include "update/outcome.h"

namespace wirasta::update {

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

enum class SignatureKind { Whole, Hashed };  // "Ed", "ED"

struct Signature {
  SignatureKind kind = SignatureKind::Hashed;
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

Outcome<PublicKey> decode_public_key(std::string_view base64_text);
Outcome<Signature> decode_signature(std::string_view base64_text);

// Checks a file against a signature while it streams past, so memory stays
// flat whatever the file's size: "ED" hashes with BLAKE2b-512, "Ed" runs the
// Ed25519 check with the signature's challenge hash built incrementally.
class StreamVerifier {
 public:
  // Refuses a signature made with another key (id) or whose trusted comment
  // does not carry the key's global signature.
  static Outcome<StreamVerifier> start(const PublicKey& key, const Signature& signature);

  void update(std::span<const std::uint8_t> bytes);
  // True when the bytes seen so far are exactly the signed file.
  bool finish();

 private:
  StreamVerifier(const PublicKey& key, const Signature& signature);

  PublicKey key_;
  Signature signature_;
  crypto_generichash_blake2b_state blake_{};
  crypto_hash_sha512_state sha_{};
};

}  // namespace wirasta::update
