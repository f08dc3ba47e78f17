/*
 * Decodes minisign public key and signature files, each given as base64 of the whole file, and
 * checks a download against them while it streams. decode_public_key and decode_signature check
 * the line layout and byte sizes and split out the key id, the key and the signature parts.
 * StreamVerifier::start first checks that the key ids match and that the global signature covers
 * the signature and the trusted comment. The verifier then takes in the content through update and
 * decides in finish, which consumes the hash state and so can run only once.
 */
#include "update/minisign.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace wirasta::update {

namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment:";
constexpr std::string_view trusted_prefix = "trusted comment: ";

bool sodium_ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  // Three bytes per four characters, plus slack, bounds the decoded size; length receives the real
  // size.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

// The lines of a decoded key or signature file; a final newline is optional.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto at = text.find('\n');
    auto line = text.substr(0, at);
    // A trailing '\r' is dropped so CRLF files read the same as LF files.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Example: "a\nb\n" gives "a" and "b", and "a\nb" gives the same two lines; empty text gives
    // no lines.
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return lines;
}

Failure refused(std::string what) { return Failure{std::move(what)}; }

}  // namespace

Outcome<PublicKey> decode_public_key(std::string_view base64_text) {
  const auto file = base64_decode(base64_text);
  if (!file) return refused("Kunci publik bukan base64");
  const std::string_view text(reinterpret_cast<const char*>(file->data()), file->size());
  const auto lines = lines_of(text);
  if (lines.size() != 2 || !lines[0].starts_with(untrusted_prefix)) return refused("Berkas kunci publik tidak sah");
  const auto key = base64_decode(lines[1]);
  // Two algorithm bytes, an 8-byte key id and a 32-byte Ed25519 key, 42 bytes in all.
  if (!key || key->size() != 2 + 8 + 32 || (*key)[0] != 'E' || (*key)[1] != 'd') {
    return refused("Kunci publik bukan kunci Ed25519 minisign");
  }
  PublicKey out;
  std::copy_n(key->begin() + 2, 8, out.key_id.begin());
  std::copy_n(key->begin() + 10, 32, out.key.begin());
  return out;
}

Outcome<Signature> decode_signature(std::string_view base64_text) {
  const auto file = base64_decode(base64_text);
  if (!file) return refused("Tanda tangan bukan base64");
  const std::string_view text(reinterpret_cast<const char*>(file->data()), file->size());
  const auto lines = lines_of(text);
  if (lines.size() != 4 || !lines[0].starts_with(untrusted_prefix) || !lines[2].starts_with(trusted_prefix)) {
    return refused("Berkas tanda tangan tidak sah");
  }
  const auto body = base64_decode(lines[1]);
  const auto global = base64_decode(lines[3]);
  // The body holds two algorithm bytes, an 8-byte key id and a 64-byte signature; the global part
  // is a bare 64-byte signature.
  if (!body || body->size() != 2 + 8 + 64 || !global || global->size() != 64) {
    return refused("Tanda tangan tidak terbaca");
  }
  Signature out;
  // "Ed" signs the content itself, and "ED" signs its BLAKE2b-512 digest.
  if ((*body)[0] == 'E' && (*body)[1] == 'd') {
    out.kind = SignatureKind::Whole;
  } else if ((*body)[0] == 'E' && (*body)[1] == 'D') {
    out.kind = SignatureKind::Hashed;
  } else {
    return refused("Algoritme tanda tangan tidak dikenal");
  }
  std::copy_n(body->begin() + 2, 8, out.key_id.begin());
  std::copy_n(body->begin() + 10, 64, out.signature.begin());
  // The prefix includes its space, so the stored comment starts at the comment's first character.
  out.trusted_comment = std::string(lines[2].substr(trusted_prefix.size()));
  std::copy(global->begin(), global->end(), out.global_signature.begin());
  return out;
}

StreamVerifier::StreamVerifier(const PublicKey& key, const Signature& signature) : key_(key), signature_(signature) {
  if (signature_.kind == SignatureKind::Hashed) {
    // A full-length, unkeyed BLAKE2b, to match the digest that the signer signed.
    crypto_generichash_blake2b_init(&blake_, nullptr, 0, crypto_generichash_blake2b_BYTES_MAX);
  } else {
    // Ed25519's challenge is SHA-512(R || A || message).
    crypto_hash_sha512_init(&sha_);
    // The first 32 bytes of the signature are R; hashing R and the key now lets the message stream
    // into the same SHA-512 after them.
    crypto_hash_sha512_update(&sha_, signature_.signature.data(), 32);
    crypto_hash_sha512_update(&sha_, key_.key.data(), key_.key.size());
  }
}

Outcome<StreamVerifier> StreamVerifier::start(const PublicKey& key, const Signature& signature) {
  if (!sodium_ready()) return refused("libsodium tidak siap");
  // Constant-time comparison of the 8-byte key ids.
  if (sodium_memcmp(key.key_id.data(), signature.key_id.data(), key.key_id.size()) != 0) {
    return refused("Tanda tangan dibuat dengan kunci lain");
  }
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  // The trusted comment is believed only once its global signature, over the 64-byte signature
  // followed by the comment, checks out with this key.
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(),
                                  key.key.data()) != 0) {
    return refused("Komentar tepercaya tanda tangan tidak sah");
  }
  return StreamVerifier(key, signature);
}

void StreamVerifier::update(std::span<const std::uint8_t> bytes) {
  if (signature_.kind == SignatureKind::Hashed) {
    crypto_generichash_blake2b_update(&blake_, bytes.data(), bytes.size());
  } else {
    crypto_hash_sha512_update(&sha_, bytes.data(), bytes.size());
  }
}

bool StreamVerifier::finish() {
  if (signature_.kind == SignatureKind::Hashed) {
    // The hashed kind uses libsodium's one-shot check on the 64-byte digest.
    std::array<std::uint8_t, crypto_generichash_blake2b_BYTES_MAX> digest{};
    crypto_generichash_blake2b_final(&blake_, digest.data(), digest.size());
    return crypto_sign_verify_detached(signature_.signature.data(), digest.data(), digest.size(),
                                       key_.key.data()) == 0;
  }
  // Accept iff [S]B == R + [k]A, with the checks libsodium's one-shot
  // verification makes: S canonical, R and A proper points.
  const std::uint8_t* r = signature_.signature.data();
  const std::uint8_t* s = signature_.signature.data() + 32;
  std::array<std::uint8_t, 64> wide{};
  // S is zero-extended to 64 bytes and reduced by the group order; the result equals S only if S
  // was already below the order.
  std::copy_n(s, 32, wide.begin());
  std::array<std::uint8_t, 32> s_reduced{};
  crypto_core_ed25519_scalar_reduce(s_reduced.data(), wide.data());
  if (sodium_memcmp(s_reduced.data(), s, 32) != 0) return false;
  if (!crypto_core_ed25519_is_valid_point(r) || !crypto_core_ed25519_is_valid_point(key_.key.data())) return false;

  std::array<std::uint8_t, 64> challenge{};
  crypto_hash_sha512_final(&sha_, challenge.data());
  std::array<std::uint8_t, 32> k{};
  // k is the SHA-512 challenge reduced to a scalar.
  crypto_core_ed25519_scalar_reduce(k.data(), challenge.data());

  std::array<std::uint8_t, 32> s_b{}, k_a{}, expected_r{};
  // The noclamp forms use S and k exactly as given, with no bit clamping applied.
  if (crypto_scalarmult_ed25519_base_noclamp(s_b.data(), s) != 0) return false;
  if (crypto_scalarmult_ed25519_noclamp(k_a.data(), k.data(), key_.key.data()) != 0) return false;
  // Computes [S]B - [k]A, which equals R exactly when [S]B = R + [k]A.
  if (crypto_core_ed25519_sub(expected_r.data(), s_b.data(), k_a.data()) != 0) return false;
  return sodium_memcmp(expected_r.data(), r, 32) == 0;
}

}  // namespace wirasta::update
