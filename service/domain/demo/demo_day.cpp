/*
 * Derives fixed demo ids and seeded random sources from a list of parts. joined() builds
 * "demo/part/part" and token_digest turns that text into a digest. Its first 24 characters become
 * an id, and its first sixteen, read as two hexadecimal numbers, seed a Mersenne Twister.
 */
#include "domain/demo/demo_day.h"

#include "domain/auth/secrets.h"

namespace wirasta {

namespace {

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text = "demo";
  for (const std::string_view part : parts) {
    text += '/';
    text += part;
  }
  return text;
}

}  // namespace

std::string demo_record_id(std::initializer_list<std::string_view> parts) {
  return token_digest(joined(parts)).substr(0, 24);  // the length of new_id()
}

std::mt19937 demo_random(std::initializer_list<std::string_view> parts) {
  const std::string digest = token_digest(joined(parts));
  std::seed_seq seed{std::stoul(digest.substr(0, 8), nullptr, 16), std::stoul(digest.substr(8, 8), nullptr, 16)};
  return std::mt19937(seed);
}

}  // namespace wirasta
