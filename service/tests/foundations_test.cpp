/*
 * Exercises the service's groundwork: instant text form and parsing, branch-local dates, the
 * settable clock, ListQuery filtering, paging and limits, audit secret stripping, migrations and
 * settings parsing. The database-backed tests run on an in-memory SQLite Database. The audit test
 * first calls migrate to build the schema, then sets the clock, so the row it writes gets a known
 * local date.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "db/list_query.h"
#include "db/migrations.h"
#include "domain/audit/audit_writer.h"
#include "domain/clock.h"
#include "http/api_error.h"

namespace wirasta::testing {
namespace {

using namespace std::chrono;
using nlohmann::json;

// Dereferences without checking, so callers must pass text that parse_instant accepts.
Instant at(const char* text) { return *parse_instant(text); }

// Formatting always writes milliseconds and a trailing Z, and parsing that text gives back the
// same instant.
TEST(Instants, HaveOneWrittenForm) {
  struct Case {
    Instant instant;
    std::string text;
  };
  const std::vector<Case> cases = {
      {sys_days{2026y / 1 / 31} + 23h + 59min + 59s + 999ms, "2026-01-31T23:59:59.999Z"},
      {sys_days{2024y / 2 / 29} + 7ms, "2024-02-29T00:00:00.007Z"},
      {sys_days{1999y / 12 / 31} + 5h, "1999-12-31T05:00:00.000Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_instant(c.instant), c.text);
    EXPECT_EQ(parse_instant(c.text), c.instant);
  }
  // A form without the fraction is also accepted on input, though it is never produced.
  EXPECT_EQ(parse_instant("2026-01-31T08:00:00Z"), sys_days{2026y / 1 / 31} + 8h);
  // These are rejected: a day past month end, hour 24, a space separator, a numeric offset, a
  // two-digit fraction, empty text and an unpadded month.
  for (const char* bad : {"2026-02-30T00:00:00.000Z", "2026-01-31T24:00:00.000Z", "2026-01-31 08:00:00.000Z",
                          "2026-01-31T08:00:00.000+07:00", "2026-01-31T08:00:00.00Z", "", "2026-1-31T08:00:00Z"}) {
    EXPECT_FALSE(parse_instant(bad)) << bad;
  }
}

// Each pair of cases brackets local midnight: Jakarta turns over at 17:00Z, Makassar at 16:00Z and
// Jayapura at 15:00Z, including a leap-year rollover.
TEST(LocalDate, IsTheDayInTheZoneOfTheBranch) {
  struct Case {
    const char* instant;
    const char* zone;
    const char* day;
  };
  const std::vector<Case> cases = {
      {"2026-01-31T16:59:59.999Z", "Asia/Jakarta", "2026-01-31"},
      {"2026-01-31T17:00:00.000Z", "Asia/Jakarta", "2026-02-01"},
      {"2026-01-31T16:00:00.000Z", "Asia/Makassar", "2026-02-01"},
      {"2026-01-31T15:59:59.999Z", "Asia/Makassar", "2026-01-31"},
      {"2026-02-28T15:00:00.000Z", "Asia/Jayapura", "2026-03-01"},
      {"2024-02-28T15:00:00.000Z", "Asia/Jayapura", "2024-02-29"},
      {"2026-12-31T17:00:00.000Z", "Europe/Berlin", "2027-01-01"},  // unknown zones count as Jakarta
  };
  for (const Case& c : cases) EXPECT_EQ(local_date(at(c.instant), c.zone), c.day) << c.instant << " " << c.zone;
  EXPECT_TRUE(is_supported_zone("Asia/Jayapura"));
  EXPECT_FALSE(is_supported_zone("Asia/Singapore"));
}

TEST(Clock, CanBeSetAndMovedAndKeepsRunning) {
  Clock clock;
  clock.set(at("2026-03-31T16:59:59.000Z"));
  // now() keeps ticking after set, so the test only bounds how far it has moved.
  EXPECT_LT(clock.now() - at("2026-03-31T16:59:59.000Z"), 1s);
  clock.advance(1s);
  // The clock was set one second before Jakarta midnight, so advancing one second moves the local
  // date forward.
  EXPECT_EQ(local_date(clock.now(), "Asia/Jakarta"), "2026-04-01");
}

class ListQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec("CREATE TABLE items (id INTEGER PRIMARY KEY, org TEXT, status TEXT, amount INTEGER)");
    // Ids 1..30: multiples of 3 belong to org b (10 rows) and the rest to a (20). Even ids are
    // paid, and amount is id * 1000.
    for (int i = 1; i <= 30; ++i) {
      db.run("INSERT INTO items (org, status, amount) VALUES (?, ?, ?)",
             {std::string(i % 3 == 0 ? "b" : "a"), std::string(i % 2 == 0 ? "paid" : "open"),
              static_cast<std::int64_t>(i * 1000)});
    }
  }
  Database db{":memory:"};
};

TEST_F(ListQueryTest, TotalsCoverTheWholeFilterNotThePage) {
  ListQuery q("FROM items WHERE org = ?", {std::string("a")});
  q.where_one_of("status", std::string("paid"), {"open", "paid"});
  const auto page = q.page(db, "id, amount", "id DESC", 3);
  ASSERT_EQ(page.size(), 3u);
  // Id 30 is org b, so the newest matching row is 28.
  EXPECT_EQ(page[0].integer(0), 28);
  // totals reuses the same filter and bindings but drops order and limit.
  const Row totals = q.totals(db, "COUNT(*), COALESCE(SUM(amount), 0)");
  // Even ids from 1..30 that are not multiples of 3: 10 of them.
  EXPECT_EQ(totals.integer(0), 10);
  EXPECT_EQ(totals.integer(1), (2 + 4 + 8 + 10 + 14 + 16 + 20 + 22 + 26 + 28) * 1000);
}

TEST_F(ListQueryTest, FilterValuesAreWhitelistedOrBound) {
  ListQuery q("FROM items WHERE org = ?", {std::string("a")});
  try {
    // where_one_of throws a 400 ApiError for any value outside the allowed list.
    q.where_one_of("status", std::string("open' OR '1'='1"), {"open", "paid"});
    FAIL() << "accepted a value outside the list";
  } catch (const ApiError& e) {
    EXPECT_EQ(e.status(), 400);
  }
  // where binds the value as a parameter, so the quote-laden text is compared literally and
  // matches no row.
  q.where("status = ?", std::string("open' OR '1'='1"));
  EXPECT_EQ(q.totals(db, "COUNT(*)").integer(0), 0);
  ListQuery absent("FROM items WHERE org = ?", {std::string("b")});
  // An absent value adds no condition, so all 10 org b rows count.
  absent.where_one_of("status", std::nullopt, {"open", "paid"});
  EXPECT_EQ(absent.totals(db, "COUNT(*)").integer(0), 10);
}

TEST(ListQuery, LimitIsClamped) {
  struct Case {
    std::optional<std::string> raw;
    int expected;
  };
  // The arguments are the raw text, a default of 50 and a cap of 200: absent gives the default,
  // values at or below zero give 1 and larger ones give 200. An expected value of 0 marks a number
  // too large to parse, which must throw.
  for (const Case& c : std::vector<Case>{{std::nullopt, 50}, {"20", 20}, {"0", 1}, {"-5", 1}, {"100000", 200},
                                         {"99999999999999999999", 0}}) {
    if (c.expected == 0) {
      EXPECT_THROW(ListQuery::clamp_limit(c.raw, 50, 200), ApiError);
    } else {
      EXPECT_EQ(ListQuery::clamp_limit(c.raw, 50, 200), c.expected) << c.raw.value_or("(none)");
    }
  }
  // Only plain decimal digits with an optional sign parse; empty text, letters, trailing junk,
  // fractions and leading spaces all throw.
  for (const char* bad : {"", "abc", "10x", "1.5", " 10"}) {
    EXPECT_THROW(ListQuery::clamp_limit(std::string(bad), 50, 200), ApiError) << bad;
  }
}

TEST(Audit, SecretsNeverReachTheTrail) {
  const json snapshot = {{"name", "Budi"},
                         {"password", "rahasia"},
                         {"newPassword", "rahasia2"},
                         {"account", {{"email", "b@x.id"}, {"sessionToken", "t"}, {"api_key", "k"}}},
                         {"devices", json::array({{{"label", "HP"}, {"Authorization", "Bearer t"}}})},
                         {"clientSecret", "s"}};
  // Secret-looking keys are removed at every depth, inside nested objects and inside objects in
  // arrays, while other fields are kept.
  const json expected = {{"name", "Budi"}, {"account", {{"email", "b@x.id"}}}, {"devices", json::array({{{"label", "HP"}}})}};
  EXPECT_EQ(without_secrets(snapshot), expected);

  Database db(":memory:");
  Clock clock;
  migrate(db, clock);
  clock.set(at("2026-01-31T18:30:00.000Z"));
  // The audit writer reads the organization's timezone, so this Makassar row must exist first.
  db.run("INSERT INTO organizations (id, name, timezone, created_at, updated_at) VALUES ('o', 'Toko', 'Asia/Makassar', '', '')");
  write_audit(db, clock, {"o", "u", "employee.update", "employee", "e", "ubah data", snapshot, snapshot, nullptr});
  auto row = db.query_one("SELECT before_json, after_json, metadata_json, local_date, created_at FROM audit_logs");
  ASSERT_TRUE(row);
  EXPECT_EQ(json::parse(row->text(0)), expected);
  EXPECT_EQ(json::parse(row->text(1)), expected);
  // A null metadata value is stored as SQL NULL, not as JSON text.
  EXPECT_TRUE(row->is_null(2));
  // 18:30Z is 02:30 the next day in Makassar, so local_date follows the organization zone rather
  // than UTC.
  EXPECT_EQ(row->text(3), "2026-02-01");
  // Only the minute is compared because the running clock may have moved a few seconds.
  EXPECT_EQ(row->text(4).substr(0, 16), "2026-01-31T18:30");
}

TEST(Migrations, ApplyOnceInOrderAndAFailedOneLeavesNoTrace) {
  Database db(":memory:");
  Clock clock;
  // migrate returns how many migrations it applied: all of them on a fresh database and none on a
  // rerun.
  EXPECT_EQ(migrate(db, clock), static_cast<int>(migrations().size()));
  EXPECT_EQ(migrate(db, clock), 0);

  std::vector<Migration> more = migrations();
  more.push_back({"9001_add_notes", "CREATE TABLE notes (id TEXT PRIMARY KEY)"});
  // The second statement fails after the first has created a table.
  more.push_back({"9002_broken", "CREATE TABLE half (id TEXT); THIS IS NOT SQL"});
  EXPECT_THROW(migrate(db, clock, more), std::runtime_error);
  // Migrations are applied one at a time, so the good migration before the broken one stays
  // recorded.
  EXPECT_TRUE(db.query_one("SELECT 1 FROM schema_migrations WHERE name = '9001_add_notes'"));
  EXPECT_FALSE(db.query_one("SELECT 1 FROM schema_migrations WHERE name = '9002_broken'"));
  // The broken migration is rolled back whole, including the table its first statement made.
  EXPECT_FALSE(db.query_one("SELECT 1 FROM sqlite_master WHERE name = 'half'"));
  const auto names = db.query("SELECT name FROM schema_migrations ORDER BY id");
  EXPECT_EQ(names.front().text(0), migrations().front().name);
  EXPECT_EQ(names.back().text(0), "9001_add_notes");
}

TEST(Settings, CommandLineOverEnvironmentOverDefaults) {
  // Environment lookups go through this function, where nullptr means the variable is unset.
  const auto env = [](const char* name) -> const char* {
    const std::string n = name;
    if (n == "HOME") return "/home/budi";
    if (n == "WIRASTA_SERVICE_PORT") return "9000";
    if (n == "WIRASTA_DEMO_PASSWORD") return "demo-lain";
    return nullptr;
  };
  const char* plain[] = {"wirasta-service"};
  // With no flags, the port and demo password come from the environment, and the database path is
  // built under HOME.
  const Settings defaults = parse_command_line(1, plain, env).settings;
  EXPECT_EQ(defaults.port, 9000);
  EXPECT_EQ(defaults.db_path, "/home/budi/.local/share/wirasta-service/wirasta.db");
  EXPECT_EQ(defaults.demo_password, "demo-lain");
  EXPECT_EQ(defaults.host, "127.0.0.1");
  EXPECT_EQ(defaults.cors_origins.front(), "wirasta://app");
  EXPECT_FALSE(defaults.seed_demo);
  EXPECT_EQ(defaults.password_cost, PasswordCost::interactive);

  const char* full[] = {"wirasta-service", "--port", "18787", "--db", ":memory:", "--seed-demo",
                        "--cors-origin", "http://a:1", "--cors-origin", "http://b:2", "--now",
                        "2026-01-31T08:00:00.000Z", "--password-cost", "minimum"};
  const Settings s = parse_command_line(14, full, env).settings;
  EXPECT_EQ(s.port, 18787);
  EXPECT_EQ(s.db_path, ":memory:");
  EXPECT_TRUE(s.seed_demo);
  // Repeated --cors-origin flags collect in order and replace the default origin list.
  EXPECT_EQ(s.cors_origins, (std::vector<std::string>{"http://a:1", "http://b:2"}));
  EXPECT_EQ(s.start_at, at("2026-01-31T08:00:00.000Z"));
  EXPECT_EQ(s.password_cost, PasswordCost::minimum);
  const auto cheap_env = [](const char* name) -> const char* {
    return std::string(name) == "WIRASTA_SERVICE_PASSWORD_COST" ? "minimum" : nullptr;
  };
  const char* with_db[] = {"wirasta-service", "--db", ":memory:"};
  // WIRASTA_SERVICE_PASSWORD_COST sets the cost when no flag is given.
  EXPECT_EQ(parse_command_line(3, with_db, cheap_env).settings.password_cost, PasswordCost::minimum);

  // Each of these throws std::invalid_argument: a port above 65535, a flag missing its value, a
  // non-numeric port, an unknown flag, an unparsable --now and an unknown or empty cost.
  for (std::vector<const char*> bad : std::vector<std::vector<const char*>>{
           {"x", "--port", "70000"}, {"x", "--port"}, {"x", "--port", "80a"}, {"x", "--verbose"},
           {"x", "--now", "besok"}, {"x", "--password-cost", "low"}, {"x", "--password-cost", ""}}) {
    EXPECT_THROW(parse_command_line(static_cast<int>(bad.size()), bad.data(), env), std::invalid_argument)
        << bad.back();
  }
}

}  // namespace
}  // namespace wirasta::testing
