/*
 * Tests the jobs API end to end against a TestServer holding the demo data. It covers recording
 * jobs and splitting the labor fee among assignees, the status a new job gets, who sees which
 * jobs, status transitions, and optimistic versioning through updatedAt. It also covers fee and
 * detail edit rights, receipt photos, input validation, rights per persona and the demo job
 * seeder. Most tests build a JobServer, which empties the jobs table, stops the app clock at a
 * known instant and signs the owner in. They then drive the HTTP endpoints and check the JSON
 * answers, plus the jobs and audit_logs rows through direct SQL.
 */
#include <gtest/gtest.h>

#include "domain/demo/demo_jobs.h"
#include "domain/demo/demo_selfie.h"
#include "tests/test_server.h"

namespace wirasta::testing {
namespace {

using nlohmann::json;

// Bytes that open with the PNG file signature, followed by 64 zero bytes. They show that an upload
// labeled image/jpeg is still refused when its content is not a JPEG.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0');

// The demo without its jobs, its clock stopped at Monday 2027-03-01 10:00 WIB.
struct JobServer : TestServer {
  // The demo's jobs are removed first, so every test starts from an empty list. The clock is
  // stopped before sign-in, so every later job gets a predictable instant. 03:00 UTC is 10:00 WIB
  // (UTC+7), so local dates come out as 2027-03-01.
  JobServer() {
    scalar("DELETE FROM jobs RETURNING id");
    set_now("2027-03-01T03:00:00.000Z");
    owner = sign_in("owner@wirasta.test");
  }
  // Stops the app clock at the given ISO instant, where it stays until the next call; this lets a
  // test order jobs by creation time or check the version an action writes. The parse result is
  // dereferenced, so the string must parse.
  void set_now(const std::string& at) { app().clock().stop_at(*parse_instant(at)); }
  std::string employee(const std::string& name) { return scalar("SELECT id FROM employees WHERE name = ?", {name}); }
  // Finds the id of a named job rate in the employee's current scheme, the one whose
  // effective_until is null; rates of an ended scheme never match.
  std::string rate(const std::string& employee_name, const std::string& rate_name) {
    return scalar(
        "SELECT r.id FROM pay_scheme_job_rates r JOIN pay_schemes s ON s.id = r.scheme_id JOIN employees e"
        " ON e.id = s.employee_id WHERE e.name = ? AND r.name = ? AND s.effective_until IS NULL",
        {employee_name, rate_name});
  }
  // Returns the raw response, so callers can check refusals; recorded() is for bodies expected to
  // succeed.
  httplib::Result record(const std::string& token, const json& body) { return post("/api/jobs", body, token); }
  // Records a job that must be created with 201, printing the body on failure, and returns the job
  // object from the answer.
  json recorded(const std::string& token, const json& body) {
    auto res = record(token, body);
    EXPECT_EQ(res->status, 201) << res->body;
    return json_of(res)["job"];
  }
  // A job the owner records for Siti alone: nobody with an account is assigned.
  json for_siti(std::int64_t fee = 50000) {
    // The default fee of 50000 and one assignee at 100 percent give a valid job for any test that
    // just needs one to act on.
    return recorded(owner, {{"description", "Ganti oli mesin"},
                            {"grossLaborAmount", fee},
                            {"assignments", {{{"employeeId", employee("Siti Aminah")}, {"allocationPercent", 100}}}}});
  }
  // Reads a job as the owner unless another token is given; here the empty string means the owner,
  // not an anonymous call.
  json job(const std::string& id, const std::string& token = "") {
    return json_of(get("/api/jobs/" + id, token.empty() ? owner : token))["job"];
  }
  // Sends the bytes as one multipart part, named selfie unless another field is given. The
  // filename is always receipt.jpg and the type image/jpeg, whatever the bytes are, so only the
  // content and the part name can decide the answer.
  httplib::Result upload(const std::string& token, const std::string& id, const std::string& bytes,
                         const std::string& field = "selfie") {
    httplib::MultipartFormDataItems items = {{field, bytes, "receipt.jpg", "image/jpeg"}};
    return client().Post(("/api/jobs/" + id + "/receipt").c_str(), {{"Authorization", "Bearer " + token}}, items);
  }
  // Owner's bearer token, set in the constructor after the clock is stopped.
  std::string owner;
};

std::string id_of(const json& job) { return job["id"].get<std::string>(); }

TEST(Jobs, SplitIsFrozenAtRecordingAndAFeeChangeDividesAgain) {
  JobServer server;
  const std::string agus = server.employee("Agus Setiawan");
  const std::string siti = server.employee("Siti Aminah");
  // The description and receipt number carry spaces at both ends, which the answer shows trimmed.
  // Siti's assignment names her Servis rate; Agus's names none.
  const json job = server.recorded(
      server.owner, {{"description", "  Servis besar  "},
                     {"grossLaborAmount", 100001},
                     {"receiptNumber", " N-17 "},
                     {"receiptDate", "2027-02-28"},
                     {"assignments",
                      {{{"employeeId", agus}, {"allocationPercent", 60}},
                       {{"employeeId", siti}, {"allocationPercent", 40}, {"shareRateId", server.rate("Siti Aminah", "Servis")}}}}});
  EXPECT_EQ(job["description"], "Servis besar");
  EXPECT_EQ(job["receiptNumber"], "N-17");
  EXPECT_EQ(job["receiptDate"], "2027-02-28");
  // The local date comes from the stopped clock, not from receiptDate.
  EXPECT_EQ(job["localDate"], "2027-03-01");
  EXPECT_EQ(job["status"], "in_progress");
  EXPECT_EQ(job["receiptHasPhoto"], false);
  // The owner has no branch: the first active one.
  EXPECT_EQ(job["branchName"], server.scalar("SELECT name FROM branches WHERE is_active = 1 AND organization_id ="
                                             " (SELECT organization_id FROM employees WHERE name = 'Siti Aminah')"
                                             " ORDER BY created_at, id LIMIT 1"));
  // Agus hybrid (company 60 %) gets the leftover rupiah: 60 * 100001 leaves the larger remainder.
  const json& a = job["assignments"];
  // 60 % of 100001 is 60000.6 and 40 % is 40000.4. The whole parts 60000 and 40000 leave one
  // rupiah, which goes to the larger fraction, Agus's. Agus keeps 40 % of 60001, and 24000.4 comes
  // out as 24000. Siti's Servis rate gives her 60 % of 40000, also 24000. The company keeps 100001
  // - 48000 = 52001.
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0]["employeeDisplayName"], "Agus Setiawan");
  EXPECT_EQ(a[0]["compensationType"], "hybrid");
  EXPECT_EQ(a[0]["companySharePercent"], 60);
  EXPECT_EQ(a[0]["allocatedAmount"], 60001);
  EXPECT_EQ(a[0]["employeeShareAmount"], 24000);
  // Without a chosen rate, the assignment names no rate.
  EXPECT_TRUE(a[0]["shareRateName"].is_null());
  EXPECT_EQ(a[1]["compensationType"], "percentage");
  EXPECT_EQ(a[1]["shareRateName"], "Servis");
  EXPECT_EQ(a[1]["companySharePercent"], 40);
  EXPECT_EQ(a[1]["allocatedAmount"], 40000);
  EXPECT_EQ(a[1]["employeeShareAmount"], 24000);
  EXPECT_EQ(job["employeeShareAmount"], 48000);
  EXPECT_EQ(job["companyShareAmount"], 52001);

  // Siti's scheme changes from today, without rates: the job keeps its amounts.
  auto changed = server.send("PATCH", "/api/employees/" + siti,
                             {{"compensation",
                               {{"type", "percentage"}, {"baseSalary", 0}, {"companySharePercent", 20},
                                {"effectiveFrom", "2027-03-01"}}}},
                             server.owner);
  ASSERT_EQ(changed->status, 200) << changed->body;
  // The whole job JSON, updatedAt included, is unchanged, so a later scheme change neither
  // rewrites the amounts nor moves the version.
  EXPECT_EQ(server.job(id_of(job)), job);

  // A fee change divides again with the frozen cuts.
  auto edited = server.send("PATCH", "/api/jobs/" + id_of(job),
                            {{"updatedAt", job["updatedAt"]}, {"grossLaborAmount", 200000}}, server.owner);
  ASSERT_EQ(edited->status, 200) << edited->body;
  const json after = json_of(edited)["job"];
  // The frozen cuts are reused on 200000. Agus gets 60 %, which is 120000, and keeps 40 % of it,
  // 48000. Siti gets 80000, and her frozen Servis 60 % gives 48000, even though her scheme now
  // says 80 %. The company keeps 200000 - 96000 = 104000.
  EXPECT_EQ(after["assignments"][0]["allocatedAmount"], 120000);
  EXPECT_EQ(after["assignments"][0]["employeeShareAmount"], 48000);
  EXPECT_EQ(after["assignments"][1]["employeeShareAmount"], 48000);
  EXPECT_EQ(after["assignments"][1]["shareRateName"], "Servis");
  EXPECT_EQ(after["employeeShareAmount"], 96000);
  EXPECT_EQ(after["companyShareAmount"], 104000);
  // A single job.update entry holds the old fee in before_json and the new company share in
  // after_json.
  EXPECT_EQ(server.scalar("SELECT json_extract(before_json, '$.grossLaborAmount') || '>' ||"
                          " json_extract(after_json, '$.companyShareAmount') FROM audit_logs WHERE action = 'job.update'"),
            "100001>104000");

  // A fixed wage earns nothing from the job; its allotment is the company's.
  const json fixed = server.recorded(
      server.owner, {{"description", "Tune up"},
                     {"grossLaborAmount", 100000},
                     {"assignments",
                      {{{"employeeId", server.employee("Dewi Lestari")}, {"allocationPercent", 50}},
                       {{"employeeId", siti}, {"allocationPercent", 50}}}}});
  // Dewi is on a fixed wage, so her 50000 allotment goes wholly to the company. Siti's new scheme
  // leaves the company 20 %, so she gets 80 % of 50000, which is 40000. The company keeps 100000 -
  // 40000 = 60000.
  EXPECT_EQ(fixed["assignments"][0]["compensationType"], "fixed");
  EXPECT_EQ(fixed["assignments"][0]["companySharePercent"], 100);
  EXPECT_EQ(fixed["assignments"][0]["employeeShareAmount"], 0);
  EXPECT_EQ(fixed["assignments"][1]["employeeShareAmount"], 40000);  // Siti's new 80 %
  EXPECT_EQ(fixed["companyShareAmount"], 60000);
}

TEST(Jobs, NewJobStatusFollowsTheSettingForOwnWorkOnly) {
  struct Case {
    bool auto_accept;
    std::string email;
    bool for_others;
    std::string status;
  };
  // The karyawan sends no assignments and so records his own work. The supervisor, Dewi, records
  // either for Siti (others) or for herself, and only own work becomes accepted when the setting
  // is on.
  const std::vector<Case> cases = {
      {false, "karyawan@wirasta.test", false, "in_progress"},
      {true, "karyawan@wirasta.test", false, "accepted"},
      {false, "supervisor@wirasta.test", true, "in_progress"},
      {true, "supervisor@wirasta.test", true, "in_progress"},
      {true, "supervisor@wirasta.test", false, "accepted"},  // himself at 100 %, sent as an assignment
  };
  JobServer server;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email + (c.auto_accept ? " auto" : "") + (c.for_others ? " for others" : ""));
    // The setting is saved before each case, so each row runs with its own value whatever the
    // earlier rows left.
    ASSERT_EQ(server.send("PATCH", "/api/jobs/settings", {{"autoAcceptOwn", c.auto_accept}}, server.owner)->status, 204);
    const std::string token = server.sign_in(c.email);
    json body = {{"description", "Spooring"}, {"grossLaborAmount", 75000}};
    if (c.email == "supervisor@wirasta.test") {
      const std::string who = c.for_others ? "Siti Aminah" : "Dewi Lestari";
      body["assignments"] = {{{"employeeId", server.employee(who)}, {"allocationPercent", 100}}};
    }
    EXPECT_EQ(server.recorded(token, body)["status"], c.status);
  }
}

TEST(Jobs, OwnViewHoldsOnlyJobsAssignedOrRecorded) {
  JobServer server;
  const std::string budi_token = server.sign_in("karyawan@wirasta.test");
  const std::string rudi_token = server.sign_in("kepala-mekanik@wirasta.test");
  const std::string dewi_token = server.sign_in("supervisor@wirasta.test");
  // Budi and Rudi each record a job without assignments, and later each sees his own job in his
  // list.
  const json budis = server.recorded(budi_token, {{"description", "Ganti kampas rem"}, {"grossLaborAmount", 60000}});
  const json rudis = server.recorded(rudi_token, {{"description", "Servis AC"}, {"grossLaborAmount", 90000}});
  // The clock moves on an hour, so the shared job and Siti's job are newer than the first two,
  // giving a fixed newest-first order.
  server.set_now("2027-03-01T04:00:00.000Z");
  const json shared = server.recorded(
      dewi_token, {{"description", "Turun mesin"},
                   {"grossLaborAmount", 900000},
                   {"assignments",
                    {{{"employeeId", server.employee("Budi Santoso")}, {"allocationPercent", 50}},
                     {{"employeeId", server.employee("Siti Aminah")}, {"allocationPercent", 50}}}}});
  const json sitis = server.for_siti();  // recorded by the owner, nobody of these assigned

  // Lists jobs for a token and query and returns their ids in order. With this few jobs the page
  // holds the whole filter, so counts.total must equal the number listed. today must be the
  // stopped clock's local date.
  const auto ids = [&](const std::string& token, const std::string& query) {
    auto res = server.get("/api/jobs" + query, token);
    EXPECT_EQ(res->status, 200) << res->body;
    const json answer = json_of(res);
    std::vector<std::string> out;
    for (const json& j : answer["jobs"]) out.push_back(id_of(j));
    EXPECT_EQ(answer["counts"]["total"], out.size());
    EXPECT_EQ(answer["today"], "2027-03-01");
    return out;
  };
  // Newest first.
  EXPECT_EQ(ids(budi_token, ""), (std::vector<std::string>{id_of(shared), id_of(budis)}));
  // Rudi, the head mechanic, sees only his own job, while Dewi and the cashier see all four.
  EXPECT_EQ(ids(rudi_token, ""), (std::vector<std::string>{id_of(rudis)}));
  EXPECT_EQ(ids(dewi_token, "").size(), 4u);
  EXPECT_EQ(ids(server.sign_in("kasir@wirasta.test"), "?status=in_progress").size(), 4u);
  // For Dewi, the employeeId filter picks Budi's two jobs. For Budi it only narrows his own view,
  // so Siti's job recorded by the owner stays hidden.
  EXPECT_EQ(ids(dewi_token, "?employeeId=" + server.employee("Budi Santoso")),
            (std::vector<std::string>{id_of(shared), id_of(budis)}));
  EXPECT_EQ(ids(budi_token, "?employeeId=" + server.employee("Siti Aminah")), (std::vector<std::string>{id_of(shared)}));
  // No job falls on or after the day after today.
  EXPECT_EQ(ids(dewi_token, "?from=2027-03-02").size(), 0u);
  // A page of one; the total still counts the whole filter.
  const json one = json_of(server.get("/api/jobs?limit=1", dewi_token));
  EXPECT_EQ(one["jobs"].size(), 1u);
  EXPECT_EQ(one["counts"]["total"], 4);

  // A job outside the caller's view answers 404 with the not-found message, for the job and for
  // its receipt, the same answer as an id that does not exist.
  for (const std::string& path : {"/api/jobs/" + id_of(rudis), "/api/jobs/" + id_of(rudis) + "/receipt"}) {
    auto res = server.get(path, budi_token);
    EXPECT_EQ(res->status, 404) << path;
    EXPECT_EQ(message_of(res), "Pekerjaan tidak ditemukan.");
  }
  EXPECT_EQ(server.get("/api/jobs/" + id_of(shared), budi_token)->status, 200);
  EXPECT_EQ(server.get("/api/jobs/" + id_of(sitis), dewi_token)->status, 200);

  // An unknown status, an impossible date, a range that ends before it starts and a non-numeric
  // limit are each refused with 400.
  for (const char* bad : {"?status=open", "?from=2027-02-30", "?from=2027-03-02&to=2027-03-01", "?limit=abc"}) {
    EXPECT_EQ(server.get(std::string("/api/jobs") + bad, dewi_token)->status, 400) << bad;
  }
}

TEST(Jobs, NobodyAcceptsTheirOwnJobWithoutRoleRights) {
  JobServer server;
  const std::string dewi = server.sign_in("supervisor@wirasta.test");
  const json own = server.recorded(dewi, {{"description", "Ganti aki"}, {"grossLaborAmount", 40000}});
  // Dewi may accept other people's jobs, as the rights table shows, but not her own; the refusal
  // leaves the job in progress.
  auto refused = server.post("/api/jobs/" + id_of(own) + "/accept", nullptr, dewi);
  EXPECT_EQ(refused->status, 403);
  EXPECT_EQ(message_of(refused), "Anda tidak bisa menerima pekerjaan sendiri.");
  EXPECT_EQ(server.job(id_of(own))["status"], "in_progress");
  // Rejecting it is allowed; the owner accepts another one.
  const json second = server.recorded(dewi, {{"description", "Ganti busi"}, {"grossLaborAmount", 20000}});
  EXPECT_EQ(server.post("/api/jobs/" + id_of(second) + "/accept", nullptr, server.owner)->status, 204);
  EXPECT_EQ(server.job(id_of(second))["status"], "accepted");
  // The reason is stored trimmed.
  EXPECT_EQ(server.post("/api/jobs/" + id_of(own) + "/reject", {{"reason", "  Salah catat "}}, dewi)->status, 204);
  const json rejected = server.job(id_of(own));
  EXPECT_EQ(rejected["status"], "rejected");
  EXPECT_EQ(rejected["rejectionReason"], "Salah catat");
}

TEST(Jobs, StatusTransitions) {
  JobServer server;
  // Brings a fresh job to `status` as the owner.
  const auto job_in = [&](const std::string& status) {
    const std::string id = id_of(server.for_siti());
    const std::string base = "/api/jobs/" + id;
    // The accept must come first for completed, since only an accepted job completes in the table
    // below.
    if (status == "accepted" || status == "completed") server.post(base + "/accept", nullptr, server.owner);
    if (status == "completed") server.post(base + "/complete", nullptr, server.owner);
    if (status == "cancelled") server.post(base + "/cancel", {{"reason", "Batal servis"}}, server.owner);
    if (status == "rejected") server.post(base + "/reject", {{"reason", "Tidak jadi"}}, server.owner);
    EXPECT_EQ(server.job(id)["status"], status);
    return id;
  };
  struct Case {
    std::string from;
    int accept, reject, complete, cancel;
  };
  // Each row gives the expected answer to accept, reject, complete and cancel from one status.
  // Only in_progress accepts, rejects and cancels; only accepted completes or cancels; the three
  // end states refuse everything with 409.
  const std::vector<Case> cases = {
      {"in_progress", 204, 204, 409, 204}, {"accepted", 409, 409, 204, 204}, {"completed", 409, 409, 409, 409},
      {"cancelled", 409, 409, 409, 409},   {"rejected", 409, 409, 409, 409},
  };
  const json reason = {{"reason", "Alasan uji"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Each action gets its own fresh job, so one action's success never changes the status the
    // next one starts from.
    EXPECT_EQ(server.post("/api/jobs/" + job_in(c.from) + "/accept", nullptr, server.owner)->status, c.accept);
    EXPECT_EQ(server.post("/api/jobs/" + job_in(c.from) + "/reject", reason, server.owner)->status, c.reject);
    EXPECT_EQ(server.post("/api/jobs/" + job_in(c.from) + "/complete", nullptr, server.owner)->status, c.complete);
    EXPECT_EQ(server.post("/api/jobs/" + job_in(c.from) + "/cancel", reason, server.owner)->status, c.cancel);
    // Details change only while open; the fee also after approval, never once dropped.
    const std::string id = job_in(c.from);
    const json current = server.job(id);
    const bool open = c.from == "in_progress";
    const bool fee_open = open || c.from == "accepted" || c.from == "completed";
    EXPECT_EQ(server.send("PATCH", "/api/jobs/" + id, {{"updatedAt", current["updatedAt"]}, {"description", "Baru"}},
                          server.owner)->status,
              open ? 200 : 409);
    // The second patch rereads updatedAt, because the first patch, when accepted, moved the
    // version, and reusing the old value would give a stale 409.
    EXPECT_EQ(server.send("PATCH", "/api/jobs/" + id,
                          {{"updatedAt", server.job(id)["updatedAt"]}, {"grossLaborAmount", 1}}, server.owner)->status,
              fee_open ? 200 : 409);
  }
  const json cancelled = server.job(job_in("cancelled"));
  EXPECT_EQ(cancelled["cancellationReason"], "Batal servis");
  // Every kind of change made above must have left at least one audit entry.
  for (const char* action : {"job.create", "job.edit", "job.update", "job.accept", "job.reject", "job.complete",
                             "job.cancel"}) {
    EXPECT_NE(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = ?", {std::string(action)}), "0") << action;
  }
  // A reason with only two letters between the spaces is refused.
  auto short_reason = server.post("/api/jobs/" + job_in("in_progress") + "/cancel", {{"reason", " ab "}}, server.owner);
  EXPECT_EQ(short_reason->status, 400);
}

TEST(Jobs, VersionsNeverRepeatAndStaleEditsAreRefused) {
  JobServer server;
  const json job = server.for_siti();
  const std::string path = "/api/jobs/" + id_of(job);
  // The clock stands still: each change still gets its own version.
  auto first = server.send("PATCH", path, {{"updatedAt", job["updatedAt"]}, {"description", "Satu"}}, server.owner);
  ASSERT_EQ(first->status, 200) << first->body;
  const json v1 = json_of(first)["job"];
  // The clock still reads 03:00:00.000, so the version is set to one millisecond past the stored
  // one instead of repeating it; the next change gives .002.
  EXPECT_EQ(v1["updatedAt"], "2027-03-01T03:00:00.001Z");
  auto second = server.send("PATCH", path, {{"updatedAt", v1["updatedAt"]}, {"receiptNumber", "A1"}}, server.owner);
  ASSERT_EQ(second->status, 200);
  EXPECT_EQ(json_of(second)["job"]["updatedAt"], "2027-03-01T03:00:00.002Z");

  // Sending v1 after the second change is stale: the answer is 409 with code STALE, and the
  // description keeps Satu.
  auto stale = server.send("PATCH", path, {{"updatedAt", v1["updatedAt"]}, {"description", "Dua"}}, server.owner);
  EXPECT_EQ(stale->status, 409);
  EXPECT_EQ(json_of(stale)["error"]["code"], "STALE");
  EXPECT_EQ(message_of(stale), "Pekerjaan sudah diubah orang lain. Muat ulang lalu coba lagi.");
  EXPECT_EQ(server.job(id_of(job))["description"], "Satu");
  // A patch without updatedAt is refused with 400.
  EXPECT_EQ(server.send("PATCH", path, {{"description", "Dua"}}, server.owner)->status, 400);

  // An accept moves the version on, so an edit filled before it is stale.
  server.set_now("2027-03-01T05:00:00.000Z");
  const std::string before_accept = server.job(id_of(job))["updatedAt"];
  server.post(path + "/accept", nullptr, server.owner);
  // Once the clock is past the stored version, the accept writes the clock's own instant.
  EXPECT_EQ(server.job(id_of(job))["updatedAt"], "2027-03-01T05:00:00.000Z");
  EXPECT_EQ(server.send("PATCH", path, {{"updatedAt", before_accept}, {"grossLaborAmount", 5}}, server.owner)->status,
            409);
}

TEST(Jobs, FeeEditsFollowTheAssignees) {
  JobServer server;
  const std::string budi = server.sign_in("karyawan@wirasta.test");
  const json own = server.recorded(budi, {{"description", "Ganti oli"}, {"grossLaborAmount", 30000}});
  // Budi may change the fee of his own open job, here to zero.
  EXPECT_EQ(server.send("PATCH", "/api/jobs/" + id_of(own), {{"updatedAt", own["updatedAt"]}, {"grossLaborAmount", 0}},
                        budi)->status,
            200);
  const json shared = server.recorded(
      server.sign_in("supervisor@wirasta.test"),
      {{"description", "Overhaul"},
       {"grossLaborAmount", 500000},
       {"assignments",
        {{{"employeeId", server.employee("Budi Santoso")}, {"allocationPercent", 70}},
         {{"employeeId", server.employee("Siti Aminah")}, {"allocationPercent", 30}}}}});
  const std::string path = "/api/jobs/" + id_of(shared);
  // On the job he shares with Siti, Budi's fee change is refused with 403.
  EXPECT_EQ(server.send("PATCH", path, {{"updatedAt", shared["updatedAt"]}, {"grossLaborAmount", 1}}, budi)->status, 403);
  // The same fee is no change; the details are his to edit.
  auto details = server.send("PATCH", path,
                             {{"updatedAt", shared["updatedAt"]}, {"grossLaborAmount", 500000}, {"receiptNumber", "B-2"}},
                             budi);
  EXPECT_EQ(details->status, 200) << details->body;
  // Once accepted only job.update_all changes the fee.
  server.post("/api/jobs/" + id_of(own) + "/accept", nullptr, server.owner);
  EXPECT_EQ(server.send("PATCH", "/api/jobs/" + id_of(own),
                        {{"updatedAt", server.job(id_of(own))["updatedAt"]}, {"grossLaborAmount", 5}}, budi)->status,
            403);
}

TEST(Jobs, ReceiptPhotoRoundTrip) {
  JobServer server;
  const std::string budi = server.sign_in("karyawan@wirasta.test");
  const json job = server.recorded(budi, {{"description", "Ganti ban"}, {"grossLaborAmount", 25000}});
  const std::string id = id_of(job);
  // Before any upload, the receipt route answers 404.
  EXPECT_EQ(server.get("/api/jobs/" + id + "/receipt", budi)->status, 404);
  // The clock moves five minutes, so the upload's new updatedAt can be told apart from the
  // recording's.
  server.set_now("2027-03-01T03:05:00.000Z");
  ASSERT_EQ(server.upload(budi, id, demo_selfie_jpeg())->status, 204);
  auto photo = server.get("/api/jobs/" + id + "/receipt", budi);
  EXPECT_EQ(photo->status, 200);
  EXPECT_EQ(photo->get_header_value("Content-Type"), "image/jpeg");
  EXPECT_EQ(photo->body, demo_selfie_jpeg());
  const json after = server.job(id, budi);
  EXPECT_EQ(after["receiptHasPhoto"], true);
  EXPECT_EQ(after["updatedAt"], "2027-03-01T03:05:00.000Z");

  EXPECT_EQ(server.upload(budi, id, kPng)->status, 400);                          // a PNG named .jpg
  EXPECT_EQ(server.upload(budi, id, demo_selfie_jpeg(), "photo")->status, 400);  // wrong part
  // 2 + 1048576 + 2 bytes, just over 1 MiB, with the JPEG start and end markers so that only the
  // size can fail.
  EXPECT_EQ(server.upload(budi, id, std::string("\xFF\xD8", 2) + std::string(1024 * 1024, 'x') + "\xFF\xD9")->status,
            400);  // too large
  // An open job may get a new photo; an accepted one with a photo keeps it.
  EXPECT_EQ(server.upload(budi, id, demo_selfie_jpeg())->status, 204);
  server.post("/api/jobs/" + id + "/accept", nullptr, server.owner);
  // An accepted job that has a photo refuses a new one, even from the owner. The bare job below,
  // accepted without a photo, still takes one, but refuses further uploads once completed.
  EXPECT_EQ(server.upload(server.owner, id, demo_selfie_jpeg())->status, 409);
  const json bare = server.recorded(budi, {{"description", "Tambal ban"}, {"grossLaborAmount", 15000}});
  server.post("/api/jobs/" + id_of(bare) + "/accept", nullptr, server.owner);
  EXPECT_EQ(server.upload(budi, id_of(bare), demo_selfie_jpeg())->status, 204);
  server.post("/api/jobs/" + id_of(bare) + "/complete", nullptr, server.owner);
  EXPECT_EQ(server.upload(server.owner, id_of(bare), demo_selfie_jpeg())->status, 409);
  // Three uploads succeeded, two on the open job and one on the bare accepted job, and the refused
  // ones wrote no entry.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM audit_logs WHERE action = 'job.receipt'"), "3");
}

TEST(Jobs, BadInputIsRefusedAndStoresNothing) {
  JobServer server;
  const std::string siti = server.employee("Siti Aminah");
  const std::string agus = server.employee("Agus Setiawan");
  // Builds a one-row assignment array at 100 percent, with any extra keys merged over that row.
  const auto one = [&](const std::string& employee, json extra = json::object()) {
    json row = {{"employeeId", employee}, {"allocationPercent", 100}};
    row.update(extra);
    return json::array({row});
  };
  const auto half = [](const std::string& employee, int percent) {
    return json{{"employeeId", employee}, {"allocationPercent", percent}};
  };
  // An employee created with only a name has no pay scheme.
  auto no_scheme = server.post("/api/employees", {{"displayName", "Tanpa Skema"}}, server.owner);
  ASSERT_EQ(no_scheme->status, 201) << no_scheme->body;
  const std::string schemeless = json_of(no_scheme)["employee"]["id"];
  const std::string foreign = server.scalar(
      "SELECT e.id FROM employees e JOIN organizations o ON o.id = e.organization_id"
      " WHERE o.name = 'Toko Sumber Rejeki' LIMIT 1");
  // Eleven rows of Siti at 9 percent add up to 99 and repeat one employee, so the case checks only
  // the status.
  json eleven = json::array();
  for (int i = 0; i < 11; ++i) eleven.push_back(half(siti, 9));
  struct Case {
    std::string label;
    json patch;  // merged into a sound body
    int status;
    std::string message;
  };
  // Each patch replaces keys of the sound body below; an empty message means only the status is
  // checked. The 50.0 case shows that a float percent is refused even when its value is whole. The
  // fee limit is 1000000000000: that fee is accepted at the end of the test, and one rupiah more
  // is refused.
  const std::vector<Case> cases = {
      {"fee with cents", {{"grossLaborAmount", 1500.5}}, 400, "Upah jasa harus angka tanpa sen."},
      {"fee as text", {{"grossLaborAmount", "1500"}}, 400, "Upah jasa harus angka tanpa sen."},
      {"fee below zero", {{"grossLaborAmount", -1}}, 400, "Upah jasa harus angka tanpa sen."},
      {"fee too large", {{"grossLaborAmount", 1'000'000'000'001}}, 400, "Upah jasa terlalu besar."},
      {"blank description", {{"description", "   "}}, 400, "Pekerjaan wajib diisi."},
      {"long description", {{"description", std::string(501, 'a')}}, 400, "Pekerjaan maksimal 500 huruf."},
      {"long receipt number", {{"receiptNumber", std::string(51, '1')}}, 400, "Nomor nota maksimal 50 huruf."},
      {"impossible date", {{"receiptDate", "2027-02-30"}}, 400, ""},
      {"unknown field", {{"note", "x"}}, 400, ""},
      {"no assignment", {{"assignments", json::array()}}, 400, "Pilih karyawan"},
      {"eleven assignments", {{"assignments", eleven}}, 400, ""},
      {"duplicate employee", {{"assignments", {half(siti, 50), half(siti, 50)}}}, 400, ""},
      {"percent zero", {{"assignments", one(siti, {{"allocationPercent", 0}})}}, 400, "Jumlah alokasi harus tepat 100."},
      {"percent 101", {{"assignments", one(siti, {{"allocationPercent", 101}})}}, 400, "Jumlah alokasi harus tepat 100."},
      {"percent 50.0", {{"assignments", {half(siti, 50), json{{"employeeId", agus}, {"allocationPercent", 50.0}}}}},
       400, "Jumlah alokasi harus tepat 100."},
      {"sum 110", {{"assignments", {half(siti, 60), half(agus, 50)}}}, 400, "Jumlah alokasi harus tepat 100."},
      {"disabled employee", {{"assignments", one(server.employee("Joko Susilo"))}}, 400, "Joko Susilo tidak aktif."},
      {"partner", {{"assignments", one(server.employee("Bambang Sutrisno"))}}, 400, ""},
      {"another organization's employee", {{"assignments", one(foreign)}}, 400, "Karyawan tidak ditemukan."},
      {"rate of another scheme", {{"assignments", one(agus, {{"shareRateId", server.rate("Siti Aminah", "Servis")}})}},
       400, ""},
      {"rate on a fixed wage",
       {{"assignments", one(server.employee("Dewi Lestari"), {{"shareRateId", server.rate("Siti Aminah", "Servis")}})}},
       400, ""},
      {"inactive branch", {{"branchId", server.scalar("SELECT id FROM branches WHERE name = 'Bengkel Maju Jaya Bandung'")}},
       400, ""},
      {"employee without scheme", {{"assignments", one(schemeless)}}, 409, "Tanpa Skema belum punya skema gaji."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    json body = {{"description", "Ganti oli"}, {"grossLaborAmount", 50000}, {"assignments", one(siti)}};
    body.update(c.patch);
    auto res = server.record(server.owner, body);
    EXPECT_EQ(res->status, c.status) << res->body;
    if (!c.message.empty()) {
      EXPECT_EQ(message_of(res), c.message);
    }
  }
  // A user without an employee record cannot record their own work, and gets 409.
  auto no_employee = server.record(server.sign_in("tanpa-karyawan@wirasta.test"),
                                   {{"description", "Ganti oli"}, {"grossLaborAmount", 50000}});
  EXPECT_EQ(no_employee->status, 409);
  EXPECT_EQ(message_of(no_employee), "Belum punya data karyawan. Hubungi Owner.");
  // None of the refused requests stored a job.
  EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM jobs"), "0");
  // A fee of 0 and the largest fee are fine.
  server.recorded(server.owner, {{"description", "Garansi"}, {"grossLaborAmount", 0}, {"assignments", one(siti)}});
  server.recorded(server.owner,
                  {{"description", "Armada"}, {"grossLaborAmount", 1'000'000'000'000}, {"assignments", one(siti)}});
}

TEST(Jobs, RightsOfEveryEndpointByPersona) {
  JobServer server;
  // A job nobody of these is assigned to; its photo is there.
  const auto fresh = [&](bool accepted = false) {
    const std::string id = id_of(server.for_siti());
    EXPECT_EQ(server.upload(server.owner, id, demo_selfie_jpeg())->status, 204);
    if (accepted) server.post("/api/jobs/" + id + "/accept", nullptr, server.owner);
    return "/api/jobs/" + id;
  };
  struct Caller {
    std::string email;
    int list, show, record, edit, upload, receipt, accept, reject, complete, cancel;
  };
  // The columns follow the Caller fields. The karyawan is not assigned to these jobs, so on routes
  // he may use they are hidden with 404. operator-admin belongs to another organization, so this
  // organization's jobs are not found and recording for Siti fails with 400. No token gives 401
  // everywhere.
  const std::vector<Caller> callers = {
      {"owner@wirasta.test", 200, 200, 201, 200, 204, 200, 204, 204, 204, 204},
      {"supervisor@wirasta.test", 200, 200, 201, 403, 403, 200, 204, 204, 403, 403},
      {"kasir@wirasta.test", 200, 200, 403, 403, 403, 200, 204, 204, 403, 403},
      {"karyawan@wirasta.test", 200, 404, 403, 404, 404, 404, 403, 403, 403, 403},
      {"tanpa-modul@wirasta.test", 403, 403, 403, 403, 403, 403, 403, 403, 403, 403},
      {"operator-admin@wirasta.test", 200, 404, 400, 404, 404, 404, 404, 404, 404, 404},
      {"", 401, 401, 401, 401, 401, 401, 401, 401, 401, 401},
  };
  for (const Caller& c : callers) {
    SCOPED_TRACE(c.email);
    const std::string token = c.email.empty() ? "" : server.sign_in(c.email);
    const std::string job = fresh();
    EXPECT_EQ(server.get("/api/jobs", token)->status, c.list);
    EXPECT_EQ(server.get(job, token)->status, c.show);
    EXPECT_EQ(server.record(token, {{"description", "Cuci mobil"},
                                    {"grossLaborAmount", 1000},
                                    {"assignments",
                                     {{{"employeeId", server.employee("Siti Aminah")}, {"allocationPercent", 100}}}}})
                  ->status,
              c.record);
    // The current version is read as the owner, so the edit's answer rests on the caller's rights
    // and not on a stale version.
    const json current = json_of(server.get(job, server.owner))["job"];
    EXPECT_EQ(server.send("PATCH", job, {{"updatedAt", current["updatedAt"]}, {"description", "Cuci"}}, token)->status,
              c.edit);
    // upload() takes the bare id, so the path prefix is cut off.
    EXPECT_EQ(server.upload(token, job.substr(std::string("/api/jobs/").size()), demo_selfie_jpeg())->status, c.upload);
    EXPECT_EQ(server.get(job + "/receipt", token)->status, c.receipt);
    EXPECT_EQ(server.post(job + "/accept", nullptr, token)->status, c.accept);
    // Reject, complete and cancel each use a new job, so the accept above never changes the status
    // they start from; complete gets a job that is already accepted.
    EXPECT_EQ(server.post(fresh() + "/reject", {{"reason", "Salah input"}}, token)->status, c.reject);
    EXPECT_EQ(server.post(fresh(true) + "/complete", nullptr, token)->status, c.complete);
    EXPECT_EQ(server.post(fresh() + "/cancel", {{"reason", "Salah input"}}, token)->status, c.cancel);
  }
}

TEST(Jobs, LiteralPathsAreNeverTakenForAnId) {
  JobServer server;
  // settings and assignees are answered by their own routes, while any other word after /api/jobs/
  // is looked up as an id and not found.
  EXPECT_EQ(json_of(server.get("/api/jobs/settings", server.owner))["settings"]["autoAcceptOwn"], false);
  EXPECT_TRUE(json_of(server.get("/api/jobs/assignees", server.owner))["employees"].is_array());
  EXPECT_EQ(server.send("PATCH", "/api/jobs/settings", {{"autoAcceptOwn", true}}, server.owner)->status, 204);
  auto missing = server.get("/api/jobs/nope", server.owner);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(message_of(missing), "Pekerjaan tidak ditemukan.");
}

TEST(DemoJobs, FiveWeeksOfJobsUpToTheClockOnce) {
  TestServer seeded;
  seeded.scalar("DELETE FROM jobs RETURNING id");
  // 05:00 UTC is 12:00 WIB on Wednesday 2027-03-10.
  seeded.app().clock().set(*parse_instant("2027-03-10T05:00:00.000Z"));  // Wednesday 12:00 WIB
  const std::string organization = seeded.scalar("SELECT id FROM organizations WHERE name = 'Bengkel Maju Jaya'");
  // The seeder runs with the database mutex held.
  const auto seed = [&] {
    std::lock_guard lock(seeded.app().db().mutex());
    seed_demo_jobs(seeded.app().db(), seeded.app().clock(), organization);
  };
  seed();
  const auto count = [&](const std::string& where) {
    return std::stoi(seeded.scalar("SELECT COUNT(*) FROM jobs j WHERE " + where));
  };
  // The seeder must give between 70 and 95 jobs, none dated before 2027-02-04 or created after the
  // clock. Every fee must be in range, and every split must add up to its fee.
  EXPECT_GE(count("1"), 70);
  EXPECT_LE(count("1"), 95);
  EXPECT_EQ(count("local_date < '2027-02-04' OR created_at > '2027-03-10T05:00:00.000Z'"), 0);
  EXPECT_EQ(count("gross_labor_amount < 35000 OR gross_labor_amount > 2500000"), 0);
  EXPECT_EQ(count("employee_share_amount + company_share_amount != gross_labor_amount"), 0);
  EXPECT_EQ(count("status = 'in_progress'"), 3);  // today's three, once the clock has passed them
  EXPECT_EQ(count("status = 'rejected' AND rejection_reason IS NOT NULL"), 1);
  EXPECT_EQ(count("status = 'cancelled' AND cancellation_reason IS NOT NULL"), 1);
  EXPECT_GT(count("id IN (SELECT job_id FROM job_receipts)"), 5);
  EXPECT_GT(count("branch_id = (SELECT branch_id FROM employees WHERE name = 'Budi Santoso')"), 10);
  // group_concat over the assignments in position order gives each job's split as text, so at
  // least one job must split 60,40 and at least one 34,33,33.
  for (const char* split : {"60,40", "34,33,33"}) {
    EXPECT_GT(std::stoi(seeded.scalar("SELECT COUNT(*) FROM (SELECT group_concat(allocation_percent) AS p FROM"
                                      " (SELECT * FROM job_assignments ORDER BY position) GROUP BY job_id) WHERE p = ?",
                                      {std::string(split)})),
              0)
        << split;
  }
  // The newest waits for the cashier and is Dewi's own.
  EXPECT_EQ(seeded.scalar("SELECT e.name || ' ' || j.status FROM jobs j JOIN job_assignments a ON a.job_id = j.id"
                          " JOIN employees e ON e.id = a.employee_id JOIN user u ON u.id = j.recorded_by_user_id"
                          " WHERE u.email = 'supervisor@wirasta.test' ORDER BY j.created_at DESC LIMIT 1"),
            "Dewi Lestari in_progress");
  // A second seeding adds no jobs.
  const int before = count("1");
  seed();
  EXPECT_EQ(count("1"), before);
}

}  // namespace
}  // namespace wirasta::testing
