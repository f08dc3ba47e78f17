/*
 * Builds throwaway Ed25519 key pairs with libsodium and renders the public key file and the
 * signature file in minisign's layout, each wrapped once more in base64 the way the updater's
 * settings and manifest carry them. TestKey::make initialises libsodium first. key_file and sign
 * reuse the same random 8-byte id, so signatures carry the key's id. sign produces either the
 * prehashed kind or the whole-message kind.
 */
#pragma once
// Throwaway minisign keys and signatures made with libsodium, in the exact
// file layout minisign writes, for the updater's tests and benchmark.
#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wirasta::update::testing {

inline std::string base64(const void* data, std::size_t size) {
  // ENCODED_LEN counts the terminating NUL, so the buffer is one byte longer than the text.
  std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), static_cast<const unsigned char*>(data), size,
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

inline std::string base64(std::string_view text) { return base64(text.data(), text.size()); }

struct TestKey {
  std::array<std::uint8_t, 8> id{};
  std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> public_key{};
  std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secret_key{};

  static TestKey make() {
    if (sodium_init() < 0) std::abort();
    TestKey key;
    randombytes_buf(key.id.data(), key.id.size());
    crypto_sign_keypair(key.public_key.data(), key.secret_key.data());
    return key;
  }

  std::string key_file() const {
    // The line is 'E', 'd', the 8-byte id and the 32-byte public key, 42 bytes before base64.
    std::vector<std::uint8_t> line{'E', 'd'};
    line.insert(line.end(), id.begin(), id.end());
    line.insert(line.end(), public_key.begin(), public_key.end());
    return "untrusted comment: minisign public key\n" + base64(line.data(), line.size()) + "\n";
  }
  // What the build setting holds: the key file as base64.
  std::string setting() const { return base64(key_file()); }

  // The signature file as base64 (the manifest's `signature`). `prehashed`
  // gives "ED" over BLAKE2b-512, else "Ed" over the bytes themselves.
  std::string sign(std::string_view content, bool prehashed = true,
                   std::string trusted_comment = "timestamp:1700000000\tfile:wirasta") const {
    std::array<std::uint8_t, 64> digest{};
    const auto* message = reinterpret_cast<const unsigned char*>(content.data());
    std::size_t length = content.size();
    if (prehashed) {
      // The 64-byte BLAKE2b-512 digest replaces the content as the signed message.
      crypto_generichash_blake2b(digest.data(), digest.size(), message, length, nullptr, 0);
      message = digest.data();
      length = digest.size();
    }
    std::array<std::uint8_t, 64> signature{};
    crypto_sign_detached(signature.data(), nullptr, message, length, secret_key.data());
    std::vector<std::uint8_t> body{'E', static_cast<std::uint8_t>(prehashed ? 'D' : 'd')};
    body.insert(body.end(), id.begin(), id.end());
    body.insert(body.end(), signature.begin(), signature.end());
    // The global signature covers the 64-byte signature followed by the trusted comment's bytes,
    // which binds the comment to this signature.
    std::vector<std::uint8_t> global(signature.begin(), signature.end());
    global.insert(global.end(), trusted_comment.begin(), trusted_comment.end());
    std::array<std::uint8_t, 64> global_signature{};
    crypto_sign_detached(global_signature.data(), nullptr, global.data(), global.size(), secret_key.data());
    // Four lines: untrusted comment, signature body, trusted comment and global signature; the
    // whole text is then base64-encoded again.
    return base64("untrusted comment: signature from minisign secret key\n" + base64(body.data(), body.size()) +
                  "\ntrusted comment: " + trusted_comment + "\n" +
                  base64(global_signature.data(), global_signature.size()) + "\n");
  }
};

}  // namespace wirasta::update::testing
