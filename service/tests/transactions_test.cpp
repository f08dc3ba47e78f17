/*
 * Tests the transactions API end to end: recording, numbering per Jakarta day, listing with
 * filters and a summary, correcting, voiding, refusing bad input and access by role, plus the demo
 * seeding of a month of payments. TransactionServer starts from the demo with every transaction
 * and day sequence deleted and its clock stopped at 10:00 Jakarta time, so each day's numbering
 * starts at 0001. Its record, recorded and list helpers wrap the HTTP calls and flag unexpected
 * statuses. scalar reads or writes the database directly, to build states the API can't reach and
 * to check stored rows.
 */
#include <gtest/gtest.h>

#include <future>
#include <set>

#include "domain/demo/demo_transactions.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// The demo without its payments, its clock at Monday 2027-03-01 10:00 WIB.
struct TransactionServer : TestServer {
  TransactionServer() {
    // Both the rows and the per-day sequences are cleared, so the first payment of any day is
    // expected to get 0001.
    scalar("DELETE FROM transactions RETURNING id");
    scalar("DELETE FROM transaction_sequences RETURNING local_date");
    // 03:00 UTC is 10:00 at UTC+7.
    set_now("2027-03-01T03:00:00.000Z");
  }
  // stop_at freezes the clock, unlike set in the free set_now; CorrectAndVoid expects voidedAt to
  // equal this very instant after several requests.
  void set_now(const std::string& at) { app().clock().stop_at(*parse_instant(at)); }
  httplib::Result record(const std::string& token, const json& body) { return post("/api/transactions", body, token); }
  // Records and answers the new transaction, failing the test otherwise.
  json recorded(const std::string& token, const json& body) {
    auto res = record(token, body);
    EXPECT_EQ(res->status, 201) << res->body;
    // Answers only the transaction member of the body.
    return json_of(res)["transaction"];
  }
  json list(const std::string& token, const std::string& query) {
    auto res = get("/api/transactions" + query, token);
    EXPECT_EQ(res->status, 200) << res->body;
    return json_of(res);
  }
};

TEST(Transactions, RecordNumbersAndDatesInTheOrganizationsDay) {
  TransactionServer server;
  const std::string rina = server.sign_in("kasir@wirasta.test");
  // 23:59:59.999 and 00:00:00.000 in Jakarta (UTC+7).
  server.set_now("2027-03-01T16:59:59.999Z");
  const json late = server.recorded(rina, {{"paymentType", "cash"}, {"amount", 25000}, {"note", "  Servis Avanza \n"}});
  server.set_now("2027-03-01T17:00:00.000Z");
  const json early = server.recorded(rina, {{"paymentType", "deposit"}, {"amount", 1}, {"note", "   "}});
  EXPECT_EQ(late["localDate"], "2027-03-01");
  // The number is TRX-, the local date's digits and a four-digit counter that restarts on each
  // local day.
  EXPECT_EQ(late["number"], "TRX-20270301-0001");
  EXPECT_EQ(early["localDate"], "2027-03-02");
  EXPECT_EQ(early["number"], "TRX-20270302-0001");
  // Notes are trimmed, and a note of only whitespace is stored as null.
  EXPECT_EQ(late["note"], "Servis Avanza");
  EXPECT_TRUE(early["note"].is_null());
  EXPECT_EQ(late["status"], "posted");
  EXPECT_EQ(late["employeeDisplayName"], "Rina Marlina");
  EXPECT_EQ(late["branchName"], "Bengkel Maju Jaya Jakarta");
  // createdAt keeps the UTC instant to the millisecond, while localDate is the Jakarta day.
  EXPECT_EQ(late["createdAt"], "2027-03-01T16:59:59.999Z");
  EXPECT_TRUE(late["voidReason"].is_null());
  // A third record at the same frozen instant continues that day's counter at 0002.
  EXPECT_EQ(server.recorded(rina, {{"paymentType", "cash"}, {"amount", 5}})["number"], "TRX-20270302-0002");

  // The recorder's branch archived: the first active branch takes the payment.
  server.scalar("UPDATE branches SET is_active = 0 WHERE name = 'Bengkel Maju Jaya Jakarta' RETURNING id");
  // The expected branch uses the oldest created_at, then id, among the employee's organization's
  // active branches.
  const std::string first_active = server.scalar(
      "SELECT name FROM branches WHERE is_active = 1 AND organization_id = (SELECT organization_id FROM employees"
      " WHERE name = 'Rina Marlina') ORDER BY created_at, id LIMIT 1");
  EXPECT_EQ(server.recorded(rina, {{"paymentType", "cash"}, {"amount", 5}})["branchName"], first_active);
  // With every branch inactive, recording is refused with 409.
  server.scalar("UPDATE branches SET is_active = 0 RETURNING id");
  auto res = server.record(rina, {{"paymentType", "cash"}, {"amount", 5}});
  EXPECT_EQ(res->status, 409);
  EXPECT_EQ(message_of(res), "Belum ada cabang aktif.");
}

TEST(Transactions, ConcurrentRecordsGetDistinctConsecutiveNumbers) {
  TransactionServer server;
  const std::string rina = server.sign_in("kasir@wirasta.test");
  std::vector<std::future<std::string>> calls;
  // Fifty records race at once; a failed one yields "", so any failure or repeated number makes
  // the set differ from the 50 expected.
  for (int i = 0; i < 50; ++i) {
    calls.push_back(std::async(std::launch::async, [&] {
      auto res = server.record(rina, {{"paymentType", "cash"}, {"amount", 1000}});
      return res && res->status == 201 ? json_of(res)["transaction"]["number"].get<std::string>() : std::string();
    }));
  }
  std::set<std::string> numbers;
  for (auto& call : calls) numbers.insert(call.get());
  std::set<std::string> expected;
  for (int i = 1; i <= 50; ++i) {
    char number[32];
    // %04d gives 0001 to 0050.
    std::snprintf(number, sizeof number, "TRX-20270301-%04d", i);
    expected.insert(number);
  }
  EXPECT_EQ(numbers, expected);
}

TEST(Transactions, SummaryCoversThePostedRowsOfTheWholeFilter) {
  TransactionServer server;
  const std::string rina = server.sign_in("kasir@wirasta.test");
  const std::string owner = server.sign_in("owner@wirasta.test");
  // Three days, three types, one voided row per type.
  struct Fixture {
    std::string at;
    std::string type;
    std::int64_t amount;
    bool voided;
  };
  // Times between 03:00 and 06:00 UTC fall between 10:00 and 13:00 local, so each row's local day
  // equals its UTC day.
  const std::vector<Fixture> fixture = {
      {"2027-02-27T03:00:00.000Z", "cash", 100000, false},  {"2027-02-28T03:00:00.000Z", "cash", 20000, false},
      {"2027-02-28T04:00:00.000Z", "non_cash", 35000, false}, {"2027-02-28T05:00:00.000Z", "deposit", 500000, false},
      {"2027-02-28T06:00:00.000Z", "cash", 7000, true},     {"2027-03-01T03:00:00.000Z", "non_cash", 1500, false},
      {"2027-03-01T04:00:00.000Z", "deposit", 90000, true},  {"2027-03-01T05:00:00.000Z", "non_cash", 4000000, true},
      {"2027-03-01T06:00:00.000Z", "cash", 3, false},
  };
  for (const Fixture& f : fixture) {
    server.set_now(f.at);
    const json t = server.recorded(rina, {{"paymentType", f.type}, {"amount", f.amount}});
    if (f.voided) {
      EXPECT_EQ(server.post("/api/transactions/" + t["id"].get<std::string>() + "/void", {{"reason", "Salah input"}},
                            owner)
                    ->status,
                204);
    }
  }
  // 10:00 UTC is 17:00 local, still the same day, so "today" is unchanged.
  server.set_now("2027-03-01T10:00:00.000Z");
  // Recomputes the summary from the fixture: voided rows and rows outside the inclusive range are
  // skipped, and an empty bound leaves that side open. For the middle day alone this gives count 3
  // with 20000 cash, 35000 non-cash and 500000 deposit, the voided 7000 left out.
  const auto direct_sum = [&](const std::string& from, const std::string& to) {
    json expected = {{"count", 0}, {"cashTotal", 0}, {"nonCashTotal", 0}, {"depositTotal", 0}};
    for (const Fixture& f : fixture) {
      // YYYY-MM-DD strings compare in date order, so plain string comparison works for the range.
      const std::string day = local_date(*parse_instant(f.at), "Asia/Jakarta");
      if (f.voided || (!from.empty() && day < from) || (!to.empty() && day > to)) continue;
      expected["count"] = expected["count"].get<int>() + 1;
      const char* total = f.type == "cash" ? "cashTotal" : f.type == "non_cash" ? "nonCashTotal" : "depositTotal";
      expected[total] = expected[total].get<std::int64_t>() + f.amount;
    }
    return expected;
  };
  // Covers open ends on either side, a single day, and a range after every row whose summary is
  // all zeros.
  const std::vector<std::pair<std::string, std::string>> ranges = {
      {"", ""}, {"2027-02-28", "2027-02-28"}, {"2027-02-28", "2027-03-01"}, {"2027-03-01", ""}, {"", "2027-02-27"},
      {"2027-03-02", "2027-03-31"}};
  for (const auto& [from, to] : ranges) {
    // Limits 1 and 50 must give the same summary: it covers the whole filter, not the page.
    for (const int limit : {1, 50}) {
      std::string query = "?limit=" + std::to_string(limit);
      if (!from.empty()) query += "&from=" + from;
      if (!to.empty()) query += "&to=" + to;
      SCOPED_TRACE(query);
      const json answer = server.list(owner, query);
      EXPECT_EQ(answer["summary"], direct_sum(from, to));
      EXPECT_LE(answer["transactions"].size(), static_cast<std::size_t>(limit));
      EXPECT_EQ(answer["today"], "2027-03-01");
    }
  }
  // Newest first; voided rows stay listed.
  const json all = server.list(rina, "?limit=50");
  ASSERT_EQ(all["transactions"].size(), fixture.size());
  // Newest first: index 0 is the last fixture row (3), index 1 the voided 4000000 row, index 8 the
  // oldest (100000).
  EXPECT_EQ(all["transactions"][0]["amount"], 3);
  EXPECT_EQ(all["transactions"][1]["status"], "voided");
  EXPECT_EQ(all["transactions"][1]["voidReason"], "Salah input");
  EXPECT_EQ(all["transactions"][8]["amount"], 100000);
  // Filters narrow both the rows and the summary.
  const json voided = server.list(owner, "?status=voided");
  // The three voided rows are listed, yet the summary counts 0 because it only counts posted rows.
  EXPECT_EQ(voided["transactions"].size(), 3u);
  EXPECT_EQ(voided["summary"]["count"], 0);
  const json non_cash = server.list(owner, "?paymentType=non_cash&from=2027-03-01&to=2027-03-01");
  // Two non-cash rows on the last day, 1500 posted and 4000000 voided; only the 1500 reaches the
  // total.
  EXPECT_EQ(non_cash["transactions"].size(), 2u);
  EXPECT_EQ(non_cash["summary"]["nonCashTotal"], 1500);
  EXPECT_EQ(non_cash["summary"]["cashTotal"], 0);
  const std::string makassar = server.scalar("SELECT id FROM branches WHERE name = 'Bengkel Maju Jaya Makassar'");
  EXPECT_EQ(server.list(owner, "?branchId=" + makassar)["transactions"].size(), 0u);
  // limit is clamped to 1..200.
  EXPECT_EQ(server.list(owner, "?limit=0")["transactions"].size(), 1u);
  EXPECT_EQ(server.list(owner, "?limit=5000")["transactions"].size(), fixture.size());
}

TEST(Transactions, CorrectAndVoid) {
  TransactionServer server;
  const std::string rina = server.sign_in("kasir@wirasta.test");
  const std::string owner = server.sign_in("owner@wirasta.test");
  const json t = server.recorded(rina, {{"paymentType", "cash"}, {"amount", 150000}, {"note", "Ganti oli"}});
  const std::string path = "/api/transactions/" + t["id"].get<std::string>();
  // Re-reads the stored transaction as the owner after each change.
  const auto current = [&] { return json_of(server.get(path, owner))["transaction"]; };

  // A PATCH with only an amount keeps the type and note.
  EXPECT_EQ(server.send("PATCH", path, {{"amount", 175000}}, owner)->status, 204);
  json now = current();
  EXPECT_EQ(now["amount"], 175000);
  EXPECT_EQ(now["paymentType"], "cash");
  EXPECT_EQ(now["note"], "Ganti oli");
  // An empty note clears it to null; a later explicit null clears it too.
  EXPECT_EQ(server.send("PATCH", path, {{"paymentType", "non_cash"}, {"note", ""}}, owner)->status, 204);
  now = current();
  EXPECT_EQ(now["paymentType"], "non_cash");
  EXPECT_TRUE(now["note"].is_null());
  EXPECT_EQ(server.send("PATCH", path, {{"note", " Tune up "}}, owner)->status, 204);
  EXPECT_EQ(current()["note"], "Tune up");
  EXPECT_EQ(server.send("PATCH", path, {{"note", nullptr}}, owner)->status, 204);
  EXPECT_TRUE(current()["note"].is_null());
  // rowid order with LIMIT 1 picks the audit entry of the first of the four updates.
  EXPECT_EQ(server.scalar("SELECT after_json FROM audit_logs WHERE action = 'transaction.update' AND entity_id = ?"
                          " ORDER BY rowid LIMIT 1",
                          {t["id"].get<std::string>()}),
            R"({"amount":175000,"note":"Ganti oli","paymentType":"cash"})");
  EXPECT_EQ(server.scalar("SELECT before_json FROM audit_logs WHERE action = 'transaction.update' AND entity_id = ?"
                          " ORDER BY rowid LIMIT 1",
                          {t["id"].get<std::string>()}),
            R"({"amount":150000,"note":"Ganti oli","paymentType":"cash"})");

  // The reason is trimmed; voidedAt equals the frozen clock.
  EXPECT_EQ(server.post(path + "/void", {{"reason", "  Salah input jumlah  "}}, owner)->status, 204);
  now = current();
  EXPECT_EQ(now["status"], "voided");
  EXPECT_EQ(now["voidReason"], "Salah input jumlah");
  EXPECT_EQ(now["voidedAt"], "2027-03-01T03:00:00.000Z");
  EXPECT_EQ(server.scalar("SELECT reason FROM audit_logs WHERE action = 'transaction.void' AND entity_id = ?",
                          {t["id"].get<std::string>()}),
            "Salah input jumlah");
  // A voided payment is final.
  for (const std::string method : {"void", "PATCH"}) {
    auto res = method == "void" ? server.post(path + "/void", {{"reason", "Lagi"}}, owner)
                                : server.send("PATCH", path, {{"amount", 1}}, owner);
    EXPECT_EQ(res->status, 409);
    EXPECT_EQ(message_of(res), "Transaksi sudah dibatalkan.");
  }
  EXPECT_EQ(current()["amount"], 175000);
}

TEST(Transactions, BadInputIsRefusedAndStoresNothing) {
  TransactionServer server;
  const std::string rina = server.sign_in("kasir@wirasta.test");
  const std::string owner = server.sign_in("owner@wirasta.test");
  const std::string amount_rule = "Jumlah harus angka tanpa sen, minimal 1.";
  struct Case {
    std::string name;
    json body;
    std::string message;
  };
  // 1500.0 is refused as well, so an amount must be a JSON integer; 1000000000001 is one over the
  // largest amount accepted below, and the last case is the largest unsigned 64-bit value.
  const std::vector<Case> records = {
      {"decimal", {{"paymentType", "cash"}, {"amount", 1500.5}}, amount_rule},
      {"whole float", {{"paymentType", "cash"}, {"amount", 1500.0}}, amount_rule},
      {"text", {{"paymentType", "cash"}, {"amount", "1500"}}, amount_rule},
      {"zero", {{"paymentType", "cash"}, {"amount", 0}}, amount_rule},
      {"negative", {{"paymentType", "cash"}, {"amount", -1}}, amount_rule},
      {"boolean", {{"paymentType", "cash"}, {"amount", true}}, amount_rule},
      {"missing", {{"paymentType", "cash"}}, amount_rule},
      {"over a trillion", {{"paymentType", "cash"}, {"amount", 1000000000001LL}}, "Jumlah terlalu besar."},
      {"huge", {{"paymentType", "cash"}, {"amount", 18446744073709551615ULL}}, "Jumlah terlalu besar."},
      {"unknown type", {{"paymentType", "qris"}, {"amount", 1000}}, "Jenis pembayaran tidak dikenal."},
      {"note too long", {{"paymentType", "cash"}, {"amount", 1000}, {"note", std::string(501, 'a')}},
       "Catatan maksimal 500 huruf."},
      {"unknown field", {{"paymentType", "cash"}, {"amount", 1000}, {"localDate", "2027-01-01"}},
       "Kolom localDate tidak dikenal."},
  };
  for (const Case& c : records) {
    SCOPED_TRACE(c.name);
    auto res = server.record(rina, c.body);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(message_of(res), c.message);
  }
  // None of the refused records left a row.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM transactions"), "0");
  // The largest amount allowed, and 500 characters of note, are stored.
  const json t = server.recorded(
      rina, {{"paymentType", "cash"}, {"amount", 1000000000000LL}, {"note", std::string(500, 'a')}});
  const std::string path = "/api/transactions/" + t["id"].get<std::string>();

  // An empty object counts as no change, and a null paymentType is refused rather than ignored.
  const std::vector<Case> changes = {
      {"empty", json::object(), "Tidak ada perubahan yang dikirim."},
      {"decimal", {{"amount", 2.5}}, amount_rule},
      {"type null", {{"paymentType", nullptr}}, "Jenis pembayaran tidak dikenal."},
      {"unknown", {{"status", "voided"}}, "Kolom status tidak dikenal."},
  };
  for (const Case& c : changes) {
    SCOPED_TRACE(c.name);
    auto res = server.send("PATCH", path, c.body, owner);
    EXPECT_EQ(res->status, 400);
    EXPECT_EQ(message_of(res), c.message);
  }
  // Refused void reasons: two characters once trimmed, null, a number, and 501 characters.
  for (const json& reason : {json("  ab  "), json(nullptr), json(12345), json(std::string(501, 'x'))}) {
    SCOPED_TRACE(reason.dump().substr(0, 20));
    EXPECT_EQ(server.post(path + "/void", {{"reason", reason}}, owner)->status, 400);
  }
  // After all the refused voids the row is still posted.
  EXPECT_EQ(json_of(server.get(path, owner))["transaction"]["status"], "posted");

  // An impossible day, month 13, a wrong date format, from after to, unknown status or type, and a
  // limit that is not a whole number.
  for (const std::string query : {"?from=2027-02-30", "?to=2027-13-01", "?from=1-3-2027", "?from=2027-03-02&to=2027-03-01",
                                  "?status=draft", "?paymentType=qris", "?limit=x", "?limit=1.5"}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(server.get("/api/transactions" + query, owner)->status, 400);
  }
  // The leap day of a leap year is a valid date.
  EXPECT_EQ(server.get("/api/transactions?from=2028-02-29&to=2028-02-29", owner)->status, 200);

  // No employee record (or not an active one) cannot record.
  for (const std::string who : {"owner@wirasta.test"}) {
    auto res = server.record(server.sign_in(who), {{"paymentType", "cash"}, {"amount", 1000}});
    EXPECT_EQ(res->status, 409);
    EXPECT_EQ(message_of(res), "Belum punya data karyawan. Hubungi Owner.");
  }
  // An inactive employee is refused too.
  server.scalar("UPDATE employees SET status = 'inactive' WHERE name = 'Rina Marlina' RETURNING id");
  EXPECT_EQ(server.record(rina, {{"paymentType", "cash"}, {"amount", 1000}})->status, 409);
}

TEST(Transactions, RightsByRoleAndOrganization) {
  TransactionServer server;
  const std::string rina = server.sign_in("kasir@wirasta.test");
  const json mine = server.recorded(rina, {{"paymentType", "cash"}, {"amount", 1000}});
  const std::string path = "/api/transactions/" + mine["id"].get<std::string>();
  // Rights of a fresh transaction for each caller; statuses per endpoint.
  struct Caller {
    std::string email;
    int list, show, record, correct, void_;
  };
  // Columns are the expected statuses for list, show, record, correct and void.
  const std::vector<Caller> callers = {
      {"owner@wirasta.test", 200, 200, 409, 204, 204},  // owner has no employee record to record with
      {"kasir@wirasta.test", 200, 200, 201, 403, 403},
      {"supervisor@wirasta.test", 403, 403, 403, 403, 403},
      {"karyawan@wirasta.test", 403, 403, 403, 403, 403},
      {"tanpa-modul@wirasta.test", 403, 403, 403, 403, 403},
      {"operator-admin@wirasta.test", 200, 404, 409, 404, 404},  // another organization
  };
  for (const Caller& c : callers) {
    SCOPED_TRACE(c.email);
    const std::string token = server.sign_in(c.email);
    // A new row for each caller, since an earlier caller's void would turn a correction into a
    // 409.
    const std::string fresh =
        "/api/transactions/" + server.recorded(rina, {{"paymentType", "cash"}, {"amount", 1000}})["id"].get<std::string>();
    auto list = server.get("/api/transactions", token);
    EXPECT_EQ(list->status, c.list);
    // A caller from another organization may list, but sees none of this organization's rows.
    if (c.list == 200 && c.show == 404) {
      EXPECT_EQ(json_of(list)["transactions"].size(), 0u);
    }
    auto show = server.get(fresh, token);
    EXPECT_EQ(show->status, c.show);
    if (c.show == 404) {
      EXPECT_EQ(message_of(show), "Transaksi tidak ditemukan.");
    }
    EXPECT_EQ(server.record(token, {{"paymentType", "cash"}, {"amount", 1000}})->status, c.record);
    EXPECT_EQ(server.send("PATCH", fresh, {{"amount", 2000}}, token)->status, c.correct);
    EXPECT_EQ(server.post(fresh + "/void", {{"reason", "Salah input"}}, token)->status, c.void_);
  }
  // Without a token the list answers 401.
  EXPECT_EQ(server.get("/api/transactions", "")->status, 401);
  EXPECT_EQ(server.get("/api/transactions/nope", server.sign_in("owner@wirasta.test"))->status, 404);
  // The first row was never touched, as every caller only changed its own fresh row.
  EXPECT_EQ(json_of(server.get(path, rina))["transaction"]["amount"], 1000);
}

TEST(DemoTransactions, AMonthOfPaymentsUpToTheClock) {
  // A plain TestServer: its clock is set, not stopped.
  TestServer seeded;
  seeded.scalar("DELETE FROM transactions RETURNING id");
  seeded.scalar("DELETE FROM transaction_sequences RETURNING local_date");
  seeded.app().clock().set(*parse_instant("2027-03-10T05:00:00.000Z"));  // Wednesday 12:00 WIB
  const std::string organization = seeded.scalar("SELECT id FROM organizations WHERE name = 'Bengkel Maju Jaya'");
  // Seeding holds the database mutex, as the TestServer constructor does.
  const auto seed = [&] {
    std::lock_guard lock(seeded.app().db().mutex());
    seed_demo_transactions(seeded.app().db(), seeded.app().clock(), organization);
  };
  seed();
  const auto count = [&](const std::string& where) {
    return std::stoi(seeded.scalar("SELECT COUNT(*) FROM transactions WHERE " + where));
  };
  // At least 24 × 6 = 144 payments in the previous month.
  EXPECT_GE(count("local_date BETWEEN '2027-02-01' AND '2027-02-28'"), 24 * 6);
  EXPECT_EQ(count("local_date < '2027-02-01'"), 0);
  EXPECT_GT(count("local_date = '2027-03-10'"), 0);
  // No payment lies after the clock's instant.
  EXPECT_EQ(count("created_at > '2027-03-10T05:00:00.000Z'"), 0);
  EXPECT_EQ(count("status = 'voided' AND void_reason = 'Salah input jumlah'"), 3);
  // The newest page of last month, and of this month before the last seven days, each show one.
  EXPECT_EQ(seeded.scalar("SELECT status FROM transactions WHERE local_date < '2027-03-01' ORDER BY created_at DESC"),
            "voided");
  EXPECT_EQ(seeded.scalar("SELECT status FROM transactions WHERE local_date < '2027-03-04' ORDER BY created_at DESC"),
            "voided");
  // The last seven days have takings on each working day (Sunday the 7th is shut).
  EXPECT_EQ(seeded.scalar("SELECT COUNT(DISTINCT local_date) FROM transactions WHERE local_date >= '2027-03-04'"), "6");
  // Every amount lies between 25000 and 3500000.
  EXPECT_EQ(count("amount < 25000 OR amount > 3500000"), 0);
  EXPECT_GT(count("employee_id = (SELECT id FROM employees WHERE name = 'Dewi Lestari')"), 0);
  const int all = count("1");
  const int cash = count("payment_type = 'cash'");
  // Integer percentage of cash payments, strictly between 40 and 70.
  EXPECT_GT(cash * 100 / all, 40);
  EXPECT_LT(cash * 100 / all, 70);
  // Every number is distinct.
  EXPECT_EQ(seeded.scalar("SELECT COUNT(DISTINCT number) FROM transactions"), std::to_string(all));
  // A second run must leave the count unchanged.
  seed();  // once: a second run adds nothing
  EXPECT_EQ(count("1"), all);
}

}  // namespace
}  // namespace wirasta::testing
