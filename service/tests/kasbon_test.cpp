/*
 * Exercises the cash-advance HTTP API end to end against a TestServer seeded with a demo business.
 * KasbonServer signs in four role tokens for each test and offers make(), which creates an advance
 * as the owner and walks it through reject, cancel, approve, disburse and payment steps to a
 * wanted status. It also offers readers for one advance and for a list, plus a check that the
 * ledger agrees. Each test builds fresh advances, posts actions with a chosen token, then checks
 * the HTTP status, the stored status and the remaining amount. Most tests end by checking that
 * every advance's remaining amount still equals the signed sum of its ledger rows.
 */
#include <gtest/gtest.h>

#include <future>

#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// The demo business with its tokens; advances are made fresh by each test.
struct KasbonServer : TestServer {
  // Tokens are taken when the fixture is constructed, so every test starts with all four accounts
  // signed in; the owner token also drives make() and advance().
  std::string owner = sign_in("owner@wirasta.test");
  std::string finance = sign_in("keuangan@wirasta.test");  // approves, pays out, may request for herself
  std::string budi = sign_in("karyawan@wirasta.test");     // requests, sees his own
  std::string dewi = sign_in("supervisor@wirasta.test");   // requests, sees her own, decides nothing

  // Looks up an employee id by name with raw SQL and returns it as text, ready for URLs and
  // request bodies.
  std::string employee(const std::string& name) { return scalar("SELECT id FROM employees WHERE name = ?", {name}); }

  // A new advance of `amount` for `name`, walked on by the owner to `status`
  // (requested, approved, disbursed, partially_paid, paid, rejected, cancelled).
  std::string make(const std::string& name, const std::string& status, std::int64_t amount = 500000) {
    // Creation always goes through the owner with an explicit employeeId, whoever the caller is
    // later in the test.
    auto res = post("/api/cash-advances", {{"amount", amount}, {"reason", "Keperluan mendadak"},
                                           {"employeeId", employee(name)}},
                    owner);
    EXPECT_EQ(res->status, 201) << res->body;
    // The id comes from the 201 body; a failed creation is only recorded by the EXPECT above, so
    // this line still runs.
    const std::string id = json_of(res)["advance"]["id"];
    // Each step is posted by the owner and must answer 204; a failure is reported with the action
    // name but does not stop the walk.
    const auto step = [&](const std::string& action, const json& body) {
      auto r = post("/api/cash-advances/" + id + "/" + action, body, owner);
      EXPECT_EQ(r->status, 204) << action << ": " << r->body;
    };
    // Rejection and cancellation act straight on a requested advance, so those two statuses and
    // requested itself return before any approval.
    if (status == "rejected") step("reject", {{"reason", "Belum bisa"}});
    if (status == "cancelled") step("cancel", {{"reason", "Tidak jadi"}});
    if (status == "requested" || status == "rejected" || status == "cancelled") return id;
    step("approve", json::object());
    if (status == "approved") return id;
    step("disburse", json::object());
    // For partially_paid a fixed 100000 is repaid; with the default 500000 that leaves 400000.
    if (status == "partially_paid") step("payments", {{"amount", 100000}});
    // For paid the full amount is repaid so the balance reaches zero; disbursed and any other
    // status stop right after pay-out.
    if (status == "paid") step("payments", {{"amount", amount}});
    return id;
  }
  // Reads the advance through the API as the owner without checking the HTTP status.
  json advance(const std::string& id) { return json_of(get("/api/cash-advances/" + id, owner))["advance"]; }
  // The query is appended as given, so it must carry its own leading question mark or be empty.
  json list(const std::string& token, const std::string& query) {
    auto res = get("/api/cash-advances" + query, token);
    EXPECT_EQ(res->status, 200) << res->body;
    return json_of(res);
  }
  // Every advance's remaining amount is the sum of its ledger.
  void expect_ledgers_agree() {
    // Manual and payroll-deduction rows count as negative and every other ledger type as positive.
    // COALESCE makes an advance with no rows sum to 0. The query counts advances that disagree, so
    // the expected result is the text 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM cash_advances a WHERE a.remaining_amount != (SELECT COALESCE(SUM(CASE"
                     " WHEN l.type IN ('manual_payment', 'payroll_deduction') THEN -l.amount ELSE l.amount END), 0)"
                     " FROM cash_advance_ledger l WHERE l.advance_id = a.id)"),
              "0");
  }
};

// Each row makes a fresh advance for the borrower in the start status, lets the caller perform the
// action, then checks the answer and the advance afterwards. A refused call must leave both status
// and remaining unchanged.
TEST(Kasbon, LifecycleTable) {
  KasbonServer server;
  struct Case {
    std::string start, action, caller, borrower;
    int answer;
    std::string status;
    // Expected remainingAmount after the call: it stays 0 until disbursement, which books the full
    // 500000.
    std::int64_t remaining;
  };
  const json reason = {{"reason", "Sesuai aturan"}};
  const std::vector<Case> cases = {
      {"requested", "approve", "owner", "Siti Aminah", 204, "approved", 0},
      {"requested", "approve", "finance", "Fitri Handayani", 403, "requested", 0},  // her own
      {"requested", "approve", "budi", "Siti Aminah", 403, "requested", 0},
      {"approved", "approve", "owner", "Siti Aminah", 409, "approved", 0},
      {"rejected", "approve", "owner", "Siti Aminah", 409, "rejected", 0},
      {"requested", "reject", "finance", "Siti Aminah", 204, "rejected", 0},
      {"approved", "reject", "owner", "Siti Aminah", 409, "approved", 0},
      {"requested", "reject", "finance", "Fitri Handayani", 403, "requested", 0},
      {"approved", "disburse", "finance", "Siti Aminah", 204, "disbursed", 500000},
      {"requested", "disburse", "owner", "Siti Aminah", 409, "requested", 0},
      {"cancelled", "disburse", "owner", "Siti Aminah", 409, "cancelled", 0},
      {"approved", "disburse", "finance", "Fitri Handayani", 403, "approved", 0},
      {"requested", "cancel", "finance", "Fitri Handayani", 204, "cancelled", 0},  // an approver cancels her own
      {"approved", "cancel", "finance", "Fitri Handayani", 204, "cancelled", 0},
      {"requested", "cancel", "budi", "Budi Santoso", 204, "cancelled", 0},   // the requester withdraws
      {"approved", "cancel", "budi", "Budi Santoso", 403, "approved", 0},     // too late for him
      {"requested", "cancel", "dewi", "Siti Aminah", 403, "requested", 0},    // not hers, no decision right
      {"disbursed", "cancel", "owner", "Siti Aminah", 409, "disbursed", 500000},
      {"disbursed", "payments", "finance", "Siti Aminah", 204, "partially_paid", 400000},
      {"partially_paid", "payments", "owner", "Siti Aminah", 204, "partially_paid", 300000},
      {"approved", "payments", "owner", "Siti Aminah", 409, "approved", 0},
      {"paid", "payments", "owner", "Siti Aminah", 409, "paid", 0},
      {"disbursed", "payments", "finance", "Fitri Handayani", 403, "disbursed", 500000},
      {"disbursed", "payments", "budi", "Budi Santoso", 403, "disbursed", 500000},
  };
  // Maps the caller names used in the table to the fixture's tokens; at() throws on a misspelled
  // caller instead of sending an empty token.
  const std::map<std::string, std::string> tokens = {
      {"owner", server.owner}, {"finance", server.finance}, {"budi", server.budi}, {"dewi", server.dewi}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " " + c.action + " by " + c.caller + " on " + c.borrower);
    // Every row uses the default 500000. So a 100000 payment on disbursed leaves 400000, and on
    // partially_paid, which already holds 400000, it leaves 300000.
    const std::string id = server.make(c.borrower, c.start);
    // Payments send 100000, reject and cancel need a reason, and approve and disburse send an
    // empty object.
    const json body = c.action == "payments"  ? json{{"amount", 100000}}
                      : c.action == "reject" || c.action == "cancel" ? reason
                                                                      : json::object();
    auto res = server.post("/api/cash-advances/" + id + "/" + c.action, body, tokens.at(c.caller));
    EXPECT_EQ(res->status, c.answer) << res->body;
    // Every wrong-status refusal carries the same message, whatever the action.
    if (c.answer == 409) {
      EXPECT_EQ(message_of(res), "Kasbon sudah diproses.");
    }
    const json after = server.advance(id);
    EXPECT_EQ(after["status"], c.status);
    EXPECT_EQ(after["remainingAmount"], c.remaining);
  }
  // Checked once after all rows, so every advance the table made must still balance.
  server.expect_ledgers_agree();
}

// First a self-request by the budi token, then a table of refusals plus one accepted maximum, all
// using the same reason so the final count can single them out.
TEST(Kasbon, RequestsForSelfAndForOthers) {
  KasbonServer server;
  // The reason carries leading and trailing whitespace so that the trimmed value can be checked
  // below.
  auto res = server.post("/api/cash-advances", {{"amount", 500000}, {"reason", "  Bayar kontrakan \n"}}, server.budi);
  ASSERT_EQ(res->status, 201) << res->body;
  const json made = json_of(res)["advance"];
  EXPECT_EQ(made["status"], "requested");
  EXPECT_EQ(made["employeeDisplayName"], "Budi Santoso");
  EXPECT_EQ(made["branchName"], "Bengkel Maju Jaya Makassar");
  EXPECT_EQ(made["reason"], "Bayar kontrakan");
  // A request books nothing yet, so remainingAmount starts at 0.
  EXPECT_EQ(made["remainingAmount"], 0);
  // Exactly one audit entry is written for the request.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'cash_advance.request' AND entity_id = ?",
                          {made["id"].get<std::string>()}),
            "1");

  const std::string other_org_employee = server.employee("Yohanes Wenda");
  // The partner row below expects 409 rather than 404, so this employee exists in the organization
  // but still cannot be given an advance.
  const std::string partner = server.employee("Bambang Sutrisno");
  struct Case {
    std::string token;
    json body;
    int answer;
  };
  // Amounts must be positive JSON integers up to 1000000000. Zero, negatives, fractions, strings
  // and 1000000001 fail with 400, while 1000000000 itself is accepted. A reason that trims to two
  // characters fails, as do a 501-character reason and any unknown field.
  const std::vector<Case> cases = {
      // The owner manages the business: no advance for himself, only for staff.
      {server.owner, {{"amount", 1000}, {"reason", "Untuk saya"}}, 403},
      {server.owner, {{"amount", 1000}, {"reason", "Pinjam"}, {"employeeId", other_org_employee}}, 404},
      {server.owner, {{"amount", 1000}, {"reason", "Pinjam"}, {"employeeId", "nope"}}, 404},
      {server.owner, {{"amount", 1000}, {"reason", "Pinjam"}, {"employeeId", partner}}, 409},
      // Without create_for_employee nobody records for another.
      {server.finance, {{"amount", 1000}, {"reason", "Pinjam"}, {"employeeId", server.employee("Siti Aminah")}}, 403},
      {server.sign_in("tanpa-karyawan@wirasta.test"), {{"amount", 1000}, {"reason", "Pinjam"}}, 422},
      {server.budi, {{"amount", 0}, {"reason", "Pinjam"}}, 400},
      {server.budi, {{"amount", -5}, {"reason", "Pinjam"}}, 400},
      {server.budi, {{"amount", 1500.5}, {"reason", "Pinjam"}}, 400},
      {server.budi, {{"amount", "1500"}, {"reason", "Pinjam"}}, 400},
      {server.budi, {{"amount", 1000000001}, {"reason", "Pinjam"}}, 400},
      {server.budi, {{"amount", 1000000000}, {"reason", "Pinjam"}}, 201},
      {server.budi, {{"reason", "Pinjam"}}, 400},
      {server.budi, {{"amount", 1000}, {"reason", " ab "}}, 400},
      {server.budi, {{"amount", 1000}, {"reason", std::string(501, 'x')}}, 400},
      {server.budi, {{"amount", 1000}, {"reason", "Pinjam"}, {"note", "x"}}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    auto r = server.post("/api/cash-advances", c.body, c.token);
    EXPECT_EQ(r->status, c.answer) << r->body;
  }
  // Nothing half-written: the refusals left no advance behind.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM cash_advances WHERE reason = 'Pinjam'"), "1");
}

// Starts at partially_paid with 400000 left, so 400001 is one unit too many and 400000 settles it
// exactly.
TEST(Kasbon, PaymentsStopAtTheBalance) {
  KasbonServer server;
  const std::string id = server.make("Agus Setiawan", "partially_paid");  // 500.000, 100.000 repaid
  const std::string path = "/api/cash-advances/" + id + "/payments";
  auto res = server.post(path, {{"amount", 400001}}, server.owner);
  EXPECT_EQ(res->status, 400);
  EXPECT_EQ(message_of(res), "Jumlah melebihi sisa kasbon.");
  // Two rows remain, the disbursement and the first 100000 payment, so the refused overpayment
  // booked nothing.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM cash_advance_ledger WHERE advance_id = ?", {id}), "2");
  // A 201-character note, a zero amount and an unknown field are each refused.
  for (const json& bad : {json{{"amount", 1}, {"note", std::string(201, 'n')}}, json{{"amount", 0}},
                          json{{"amount", 1}, {"extra", 1}}}) {
    EXPECT_EQ(server.post(path, bad, server.owner)->status, 400) << bad.dump();
  }
  // The exact remainder is accepted, and its note is stored trimmed.
  EXPECT_EQ(server.post(path, {{"amount", 400000}, {"note", "  Lunas tunai "}}, server.owner)->status, 204);
  const json paid = server.advance(id);
  EXPECT_EQ(paid["status"], "paid");
  EXPECT_EQ(paid["remainingAmount"], 0);
  // Booking order: pay-out, the first payment, then the last one with its trimmed note.
  ASSERT_EQ(paid["ledger"].size(), 3u);
  EXPECT_EQ(paid["ledger"][0]["type"], "advance_disbursement");
  EXPECT_EQ(paid["ledger"][0]["amount"], 500000);
  EXPECT_EQ(paid["ledger"][2]["type"], "manual_payment");
  EXPECT_EQ(paid["ledger"][2]["amount"], 400000);
  EXPECT_EQ(paid["ledger"][2]["note"], "Lunas tunai");
  // Reads the newest payment audit entry; rowid breaks ties between entries with the same
  // created_at.
  const json audit = json::parse(server.scalar(
      "SELECT json_object('before', json(before_json), 'after', json(after_json)) FROM audit_logs"
      " WHERE action = 'cash_advance.payment' AND entity_id = ? ORDER BY created_at DESC, rowid DESC LIMIT 1",
      {id}));
  // The audit records only status and remaining amount, before and after the payment.
  EXPECT_EQ(audit["before"], (json{{"status", "partially_paid"}, {"remainingAmount", 400000}}));
  EXPECT_EQ(audit["after"], (json{{"status", "paid"}, {"remainingAmount", 0}}));
  server.expect_ledgers_agree();
}

// An unbooked deduction item in a locked pay period reserves part of the balance. Of 500000 owed,
// 150000 is held, so a manual payment may take at most 350000.
TEST(Kasbon, PaymentsLeaveWhatAFrozenPayPeriodWillDeduct) {
  KasbonServer server;
  const std::string id = server.make("Agus Setiawan", "disbursed");  // 500.000 owed
  // Picks the latest period by from_date that is not cancelled.
  const std::string period = server.scalar(
      "SELECT id FROM payroll_periods WHERE status <> 'cancelled' ORDER BY from_date DESC LIMIT 1");
  ASSERT_FALSE(period.empty());
  // Direct database writes set up a locked period that holds a 150000 item for this advance with
  // no ledger_id yet.
  server.app().db().run("UPDATE payroll_periods SET status = 'locked' WHERE id = ?", {period});
  server.app().db().run(
      "INSERT INTO payroll_kasbon_items (period_id, employee_id, cash_advance_id, amount) VALUES (?, ?, ?, 150000)",
      {period, server.employee("Agus Setiawan"), id});
  const std::string path = "/api/cash-advances/" + id + "/payments";
  auto res = server.post(path, {{"amount", 350001}}, server.owner);
  EXPECT_EQ(res->status, 400);
  EXPECT_EQ(message_of(res), "Jumlah melebihi sisa kasbon.");
  EXPECT_EQ(server.post(path, {{"amount", 350000}}, server.owner)->status, 204);
  // After paying 350000, the 150000 reserved for payroll is still owed.
  EXPECT_EQ(server.advance(id)["remainingAmount"], 150000);
  // Once the period has booked its item, nothing stays reserved.
  server.app().db().run("UPDATE payroll_kasbon_items SET ledger_id = 'booked' WHERE cash_advance_id = ?", {id});
  // With the reservation released, the last 150000 can be paid.
  EXPECT_EQ(server.post(path, {{"amount", 150000}}, server.owner)->status, 204);
  server.expect_ledgers_agree();
}

// A payment for an employee is spread over that employee's disbursed advances in the order they
// were paid out, filling each before moving to the next.
TEST(Kasbon, EmployeePaymentGoesOldestPayOutFirst) {
  KasbonServer server;
  // Clears existing advances so that only the ones made here count; scalar is used just to run the
  // statement.
  server.scalar("DELETE FROM cash_advances RETURNING id");
  const std::string a = server.make("Wahyu Hidayat", "disbursed", 100000);
  const std::string b = server.make("Wahyu Hidayat", "disbursed", 50000);
  const std::string c = server.make("Wahyu Hidayat", "disbursed", 200000);
  // The approved advance is skipped, so the amount owed is 100000 + 50000 + 200000 = 350000 and
  // 350001 is refused as a whole.
  server.make("Wahyu Hidayat", "approved", 999000);  // not paid out: owes nothing yet
  const std::string path = "/api/cash-advances/employees/" + server.employee("Wahyu Hidayat") + "/payments";
  auto res = server.post(path, {{"amount", 350001}}, server.owner);
  EXPECT_EQ(res->status, 400);
  EXPECT_EQ(message_of(res), "Jumlah melebihi sisa kasbon.");
  // The refusal booked no partial payment on any advance.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM cash_advance_ledger WHERE type = 'manual_payment'"), "0");

  // 170000 pays a's 100000 and b's 50000, then 20000 of c, leaving 180000 on c.
  ASSERT_EQ(server.post(path, {{"amount", 170000}, {"note", "Tunai"}}, server.finance)->status, 204);
  const std::vector<std::tuple<std::string, std::int64_t, std::string, std::int64_t>> expected = {
      {a, 100000, "paid", 0}, {b, 50000, "paid", 0}, {c, 20000, "partially_paid", 180000}};
  for (const auto& [id, paid, status, remaining] : expected) {
    const json advance = server.advance(id);
    EXPECT_EQ(advance["status"], status);
    EXPECT_EQ(advance["remainingAmount"], remaining);
    // Each advance touched gets its own ledger row carrying the shared note.
    EXPECT_EQ(advance["ledger"].back()["amount"], paid);
    EXPECT_EQ(advance["ledger"].back()["note"], "Tunai");
  }
  // Another organization's employee is missing; one's own debt is not one's to settle.
  EXPECT_EQ(server.post("/api/cash-advances/employees/" + server.employee("Yohanes Wenda") + "/payments",
                        {{"amount", 1}}, server.owner)->status,
            404);
  // Gives the finance user a debt of her own, so the 403 below comes from settling her own debt
  // and not from having nothing owed.
  server.make("Fitri Handayani", "disbursed");
  EXPECT_EQ(server.post("/api/cash-advances/employees/" + server.employee("Fitri Handayani") + "/payments",
                        {{"amount", 1}}, server.finance)->status,
            403);
  // The budi token may not record payments for an employee.
  EXPECT_EQ(server.post(path, {{"amount", 1}}, server.budi)->status, 403);
  server.expect_ledgers_agree();
}

// outstandingTotal and the counts cover every advance that matches the filter, not only the page
// returned.
TEST(Kasbon, ListCountsAndOutstandingCoverTheWholeFilter) {
  KasbonServer server;
  server.scalar("DELETE FROM cash_advances RETURNING id");
  server.make("Siti Aminah", "requested", 111000);
  server.make("Siti Aminah", "approved", 222000);
  // 300000 with 100000 repaid, so 200000 is left.
  server.make("Siti Aminah", "partially_paid", 300000);  // 200.000 left
  server.make("Siti Aminah", "disbursed", 50000);
  server.make("Siti Aminah", "paid", 70000);
  server.make("Agus Setiawan", "disbursed", 40000);
  const std::string siti = server.employee("Siti Aminah");

  // With limit=1 only one advance comes back, yet outstandingTotal is 200000 + 50000 = 250000, and
  // pending covers both the requested and the approved advance.
  const json one = server.list(server.owner, "?employeeId=" + siti + "&limit=1");
  EXPECT_EQ(one["advances"].size(), 1u);
  EXPECT_EQ(one["outstandingTotal"], 250000);
  EXPECT_EQ(one["counts"]["pending"], 2);
  EXPECT_EQ(one["counts"]["disbursed"], 1);
  EXPECT_EQ(one["counts"]["partially_paid"], 1);
  EXPECT_EQ(one["counts"]["paid"], 1);
  // Across both employees the total is 250000 + 40000 = 290000.
  const json all = server.list(server.owner, "?limit=200");
  EXPECT_EQ(all["advances"].size(), 6u);
  EXPECT_EQ(all["outstandingTotal"], 290000);
  // status filters on stored statuses; pending is only a count bucket and is refused as a filter.
  EXPECT_EQ(server.list(server.owner, "?status=requested")["advances"].size(), 1u);
  // An unknown status, an impossible date, a non-numeric limit and a from after to each answer
  // 400.
  for (const std::string bad : {"?status=pending", "?from=2026-02-30", "?limit=x", "?from=2026-03-02&to=2026-03-01"}) {
    EXPECT_EQ(server.get("/api/cash-advances" + bad, server.owner)->status, 400) << bad;
  }
  // An employee of another organization is reported missing.
  EXPECT_EQ(server.get("/api/cash-advances?employeeId=" + server.employee("Yohanes Wenda"), server.owner)->status, 404);
}

// A caller who may only see their own advances gets lists and details limited to their own
// employee record.
TEST(Kasbon, OwnViewSeesOnlyOwnAdvances) {
  KasbonServer server;
  const std::string budis = server.make("Budi Santoso", "disbursed", 300000);
  const std::string sitis = server.make("Siti Aminah", "requested");
  const json own = server.list(server.budi, "?limit=200");
  ASSERT_FALSE(own["advances"].empty());
  for (const json& a : own["advances"]) EXPECT_EQ(a["employeeDisplayName"], "Budi Santoso");
  // Filtering by one's own employee id gives the same result as no filter.
  EXPECT_EQ(server.list(server.budi, "?employeeId=" + server.employee("Budi Santoso"))["advances"].size(),
            own["advances"].size());
  EXPECT_EQ(server.get("/api/cash-advances?employeeId=" + server.employee("Siti Aminah"), server.budi)->status, 403);
  EXPECT_EQ(server.get("/api/cash-advances/" + budis, server.budi)->status, 200);
  EXPECT_EQ(server.get("/api/cash-advances/" + sitis, server.budi)->status, 403);
  // Without an employee record the own view is empty.
  EXPECT_TRUE(server.list(server.sign_in("tanpa-karyawan@wirasta.test"), "")["advances"].empty());
  // Another organization's advance is missing, for the owner too; no module, no list.
  const std::string outsider = server.sign_in("operator-admin@wirasta.test");
  // A caller from another organization gets 404 rather than 403, both for reading and for paying.
  EXPECT_EQ(server.get("/api/cash-advances/" + budis, outsider)->status, 404);
  EXPECT_EQ(server.post("/api/cash-advances/" + budis + "/payments", {{"amount", 1}}, outsider)->status, 404);
  // An account without the module is refused, and a request with no token gets 401.
  EXPECT_EQ(server.get("/api/cash-advances", server.sign_in("tanpa-modul@wirasta.test"))->status, 403);
  EXPECT_EQ(server.get("/api/cash-advances", "")->status, 401);
}

// Two identical requests at the same time must not both succeed: one sees the state the other
// already changed.
TEST(Kasbon, ConcurrentStepsMoveAnAdvanceOnce) {
  KasbonServer server;
  const std::string requested = server.make("Siti Aminah", "requested");
  const std::string disbursed = server.make("Agus Setiawan", "disbursed", 100000);
  // race posts the same body twice from separate threads and collects the statuses as a multiset,
  // so their order does not matter. The captured references stay valid because both futures are
  // joined before race returns.
  const auto race = [&](const std::string& path, const json& body) {
    std::vector<std::future<int>> calls;
    for (int i = 0; i < 2; ++i) {
      calls.push_back(std::async(std::launch::async, [&] { return server.post(path, body, server.owner)->status; }));
    }
    std::multiset<int> answers;
    for (auto& call : calls) answers.insert(call.get());
    return answers;
  };
  EXPECT_EQ(race("/api/cash-advances/" + requested + "/approve", json::object()), (std::multiset<int>{204, 409}));
  // Two payments of 60.000 against 100.000: one is refused.
  EXPECT_EQ(race("/api/cash-advances/" + disbursed + "/payments", {{"amount", 60000}}), (std::multiset<int>{204, 400}));
  // 100000 − 60000 = 40000, so exactly one payment was booked.
  EXPECT_EQ(server.advance(disbursed)["remainingAmount"], 40000);
  server.expect_ledgers_agree();
}

}  // namespace
}  // namespace wirasta::testing
