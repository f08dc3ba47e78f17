#include <gtest/gtest.h>

#include "domain/text_rules.h"
#include "http/api_error.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

struct NameCase {
  std::string text;
  bool accepted;
};

// Control characters (C0, C1), surrogates and broken UTF-8 are refused;
// accents, other scripts and emoji are ordinary names.
const std::vector<NameCase> kNames = {
    {std::string("a\0b", 3), false},
    {std::string("\0\0", 2), false},
    {"Toko\x1b[31m", false},
    {"Toko\u0085Baru", false},
    {"Toko\x7f", false},
    {"Toko\tBaru", false},
    {"Toko\xED\xA0\x80", false},  // U+D800 written as UTF-8
    {"Toko\xC0\xAF", false},      // overlong
    {"Toko\xE2\x82", false},      // cut short
    {"Café Ñusantara", true},
    {"ꦧꦺꦁꦏꦺꦭ꧀", true},
    {"Toko 🛠", true},
    {"Bengkel Maju Jaya", true},
};

TEST(Names, CheckedNameTrimsCountsAndRefusesControlCharacters) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(json(c.text).dump(-1, ' ', true, json::error_handler_t::replace));
    if (c.accepted) {
      EXPECT_EQ(checked_name("  " + c.text + " ", "Nama usaha"), c.text);
    } else {
      try {
        checked_name(c.text, "Nama usaha");
        ADD_FAILURE() << "accepted";
      } catch (const ApiError& error) {
        EXPECT_EQ(error.status(), 400);
        EXPECT_STREQ(error.what(), "Nama usaha tidak boleh berisi karakter kontrol.");
      }
    }
  }
  // Length is counted in characters, not bytes.
  EXPECT_EQ(checked_name("ꦧꦺ", "Nama"), "ꦧꦺ");
  EXPECT_NO_THROW(checked_name(std::string(100, 'x'), "Nama"));
  EXPECT_THROW(checked_name(std::string(101, 'x'), "Nama"), ApiError);
  EXPECT_THROW(checked_name(" x ", "Nama"), ApiError);
}

// Every route that stores a name refuses the same characters with a 400 and
// stores nothing; names that are not even UTF-8 stop at the JSON reader.
TEST(Names, RoutesRefuseControlCharactersAndKeepOrdinaryUnicode) {
  TestServer server;
  const std::string owner = server.sign_in("baru@wirasta.test");
  const std::vector<NameCase> names = {
      {std::string("a\0b", 3), false}, {"Toko\x1b[31m", false}, {"Toko\u0085Baru", false},
      {"Café Ñusantara", true},        {"ꦧꦺꦁꦏꦺꦭ꧀", true},        {"Toko 🛠", true},
  };
  int n = 0;
  for (const NameCase& c : names) {
    const std::string email = "nama" + std::to_string(++n) + "@contoh.id";
    SCOPED_TRACE(email);
    auto signed_up =
        server.post("/api/auth/sign-up/email", {{"name", c.text}, {"email", email}, {"password", "rahasia123"}});
    ASSERT_TRUE(signed_up);
    EXPECT_EQ(signed_up->status, c.accepted ? 200 : 400) << signed_up->body;
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM user WHERE email = ?", {email}), c.accepted ? "1" : "0");

    auto created = server.post("/api/organizations", {{"name", c.text}, {"timezone", "Asia/Jakarta"}}, owner);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->status, c.accepted ? 201 : 400) << created->body;
    if (c.accepted) {
      EXPECT_EQ(json_of(created)["organization"]["name"], c.text);
    } else {
      EXPECT_EQ(json_of(created)["error"]["message"], "Nama usaha tidak boleh berisi karakter kontrol.");
    }
  }
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM organizations"), "5");  // two demo businesses and three new

  for (const std::string raw : {R"({"name":"Toko \ud800","timezone":"Asia/Jakarta"})",
                                "{\"name\":\"Toko \xED\xA0\x80\",\"timezone\":\"Asia/Jakarta\"}"}) {
    auto refused = server.client().Post("/api/organizations", {{"Authorization", "Bearer " + owner}}, raw,
                                        "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400) << raw;
  }
}

}  // namespace
}  // namespace wirasta::testing
