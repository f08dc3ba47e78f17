/*
 * Checks the minisign reading. `decode_public_key` and `decode_signature` parse base64 settings,
 * `StreamVerifier` takes the content in pieces, and `finish` gives the verdict. TestKey signs in
 * both the prehashed and the whole-content form, and `with_line` edits one line of a signature
 * file to build damaged signatures. The fixture at the end checks keys and signatures made by the
 * real minisign tool.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "update/minisign.h"
#include "update_test_support.h"

namespace {

using namespace wirasta::update;
using wirasta::update::testing::base64;
using wirasta::update::testing::TestKey;

// Verifies `content` fed in pieces of `piece` bytes; false for any refusal.
bool verifies(const std::string& key_setting, const std::string& signature, std::string_view content,
              std::size_t piece = 7) {
  // A decode failure or a failed `start` counts as a refusal, the same as a false `finish`.
  auto key = decode_public_key(key_setting);
  auto sig = decode_signature(signature);
  if (failed(key) || failed(sig)) return false;
  auto verifier = StreamVerifier::start(std::get<PublicKey>(key), std::get<Signature>(sig));
  if (failed(verifier)) return false;
  auto& v = std::get<StreamVerifier>(verifier);
  // The last piece may be shorter than `piece`. Empty content makes no `update` call, so `finish`
  // alone decides.
  for (std::size_t at = 0; at < content.size(); at += piece) {
    const auto part = content.substr(at, piece);
    v.update({reinterpret_cast<const std::uint8_t*>(part.data()), part.size()});
  }
  return v.finish();
}

std::string decoded(const std::string& b64) {
  // The output is sized to the input, which decoded base64 never exceeds, then trimmed to the
  // reported length.
  std::string out(b64.size(), '\0');
  std::size_t length = 0;
  sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), b64.data(), b64.size(), nullptr,
                    &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
  out.resize(length);
  return out;
}

// Rewrites one line of a signature file (given and returned as base64).
std::string with_line(const std::string& signature, int index, const std::function<std::string(std::string)>& edit) {
  std::istringstream lines(decoded(signature));
  std::string line, out;
  // Lines are counted from 0 and each is rejoined with "\n". An edit returning "" leaves an empty
  // line in place of the original.
  for (int i = 0; std::getline(lines, line); ++i) out += (i == index ? edit(line) : line) + "\n";
  return base64(out);
}

// At over 1000 bytes, the artifact is split many ways by pieces of 1, 7 and 64 bytes, while 4096
// takes it in one piece.
const std::string artifact = "#!/bin/sh\necho Wirasta 0.3.0\n" + std::string(1000, 'x');

TEST(UpdateMinisign, AcceptsBothSignatureFormsWhateverThePieceSize) {
  const auto key = TestKey::make();
  // `prehashed` picks between the two signature forms. An empty file must verify in both.
  for (bool prehashed : {true, false}) {
    const auto signature = key.sign(artifact, prehashed);
    for (std::size_t piece : {1ul, 7ul, 64ul, 4096ul}) {
      EXPECT_TRUE(verifies(key.setting(), signature, artifact, piece)) << prehashed << " " << piece;
    }
    EXPECT_TRUE(verifies(key.setting(), key.sign("", prehashed), "")) << "empty file";
  }
}

TEST(UpdateMinisign, RefusesEveryMismatch) {
  const auto key = TestKey::make();
  auto other = TestKey::make();
  auto same_id = TestKey::make();
  // Because the id matches, the refusal has to come from the signature check itself and not from
  // an id comparison.
  same_id.id = key.id;  // a different key that claims the trusted key's id
  std::string flipped = artifact;
  // One bit flipped at byte 40.
  flipped[40] ^= 0x01;

  for (bool prehashed : {true, false}) {
    const auto good = key.sign(artifact, prehashed);
    struct Case {
      const char* name;
      std::string key;
      std::string signature;
      std::string content;
    };
    const Case cases[] = {
        {"another key, another id", key.setting(), other.sign(artifact, prehashed), artifact},
        {"another key, same id", key.setting(), same_id.sign(artifact, prehashed), artifact},
        {"flipped byte", key.setting(), good, flipped},
        {"truncated file", key.setting(), good, artifact.substr(0, artifact.size() - 1)},
        {"longer file", key.setting(), good, artifact + "\n"},
        {"edited trusted comment", key.setting(),
         with_line(good, 2, [](std::string line) { return line + " (diubah)"; }), artifact},
        {"forged global signature", key.setting(),
         with_line(good, 3, [&](std::string) { return base64(std::string(64, 'A')); }), artifact},
        {"garbage base64", key.setting(), "!!!bukan base64!!!", artifact},
        {"empty signature", key.setting(), "", artifact},
        {"three lines", key.setting(), with_line(good, 3, [](std::string) { return std::string(); }), artifact},
        {"unknown algorithm", key.setting(),
         with_line(good, 1,
                   [](std::string line) {
                     auto body = decoded(line);
                     body[1] = 'X';
                     return base64(body);
                   }),
         artifact},
        {"garbage key", "AAAA", good, artifact},
        {"empty key", "", good, artifact},
    };
    for (const auto& c : cases) EXPECT_FALSE(verifies(c.key, c.signature, c.content)) << c.name << " " << prehashed;
  }
}

// Keys and signatures from the minisign tool itself, so the format is the
// real one and not only our own reading of it.
class MinisignTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // A missing tool fails the test instead of skipping it.
    if (std::system("command -v minisign >/dev/null 2>&1") != 0) {
      FAIL() << "minisign is not installed (scripts/setup.sh installs it)";
    }
    dir_ = std::filesystem::temp_directory_path() / ("wirasta-minisign-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Each test gets its own pid-named folder and a fresh key pair, made with -W so the secret key
    // has no password.
    ASSERT_EQ(run("minisign -G -W -p key.pub -s key.sec"), 0);
    std::ofstream(dir_ / "artifact", std::ios::binary) << artifact;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int run(const std::string& command) const {
    // Runs the command in the fixture's folder with its output discarded. The result is
    // `std::system`'s status, 0 on success.
    return std::system(("cd '" + dir_.string() + "' && " + command + " >/dev/null 2>&1").c_str());
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir_;
};

TEST_F(MinisignTool, ItsKeyAndBothItsSignatureFormsVerify) {
  ASSERT_EQ(run("minisign -S -s key.sec -m artifact -x prehashed.minisig"), 0);
  ASSERT_EQ(run("minisign -S -l -s key.sec -m artifact -x legacy.minisig"), 0);
  // The key setting is the whole key.pub file in base64, comment line included.
  const std::string key = base64(read("key.pub"));
  for (const char* file : {"prehashed.minisig", "legacy.minisig"}) {
    const auto signature = base64(read(file));
    auto decoded_signature = decode_signature(signature);
    ASSERT_FALSE(failed(decoded_signature)) << file;
    // A -l (legacy) signature must decode as `SignatureKind::Whole`, and the default form as
    // `SignatureKind::Hashed`.
    EXPECT_EQ(std::get<Signature>(decoded_signature).kind,
              std::string(file) == "legacy.minisig" ? SignatureKind::Whole : SignatureKind::Hashed);
    EXPECT_TRUE(verifies(key, signature, artifact)) << file;
    // One extra byte must fail both forms.
    EXPECT_FALSE(verifies(key, signature, artifact + "x")) << file;
  }
  EXPECT_EQ(base64(read("key.pub")).size(), 152u);
}

}  // namespace
