/*
 * Keeps the demo business's jobs list current. seed_demo_jobs writes about five weeks of past jobs
 * once, when the business has no jobs at all. On every call it then moves the still-untouched
 * planned jobs of earlier days to accepted. On any day but Sunday it adds today's planned jobs
 * whose time has passed. Their ids come from demo_record_id over organization, date and index, so
 * add_day_jobs and accept_earlier_day_jobs address the same rows and repeated calls on one day
 * insert each job once.
 */
#include "domain/demo/demo_jobs.h"

#include <array>
#include <vector>

#include "domain/attendance/attendance_records.h"
#include "domain/demo/demo_day.h"
#include "domain/demo/demo_selfie.h"
#include "domain/jobs/job_recording.h"

namespace wirasta {

namespace {

struct Worker {
  std::string employee_id;
  std::string branch_id;
  std::optional<std::string> user_id;
};

// Only employees with a branch count, since a job takes its branch from the crew's first member.
std::optional<Worker> worker(Database& db, const std::string& organization_id, const std::string& name) {
  auto row = db.query_one(
      "SELECT id, branch_id, user_id FROM employees WHERE organization_id = ? AND name = ? AND branch_id IS NOT NULL",
      {organization_id, name});
  if (!row) return std::nullopt;
  return Worker{row->text(0), row->text(1), row->optional_text(2)};
}

const std::array<const char*, 10> kDescriptions = {
    "Ganti oli mesin", "Servis berkala", "Tune up",       "Ganti kampas rem", "Spooring balancing",
    "Servis AC",       "Ganti aki",      "Overhaul mesin", "Turun mesin",     "Ganti busi"};
// seed_history picks a description by i % 10 and a fee by (i * 7) % 10, so the two lists are read
// at different positions.
const std::array<std::int64_t, 10> kFees = {35000, 150000, 250000, 120000, 90000, 300000, 50000, 2500000, 1750000, 45000};

// Five weeks before today, once: alone or split, some with a receipt photo,
// one rejected and one cancelled, every other one accepted or completed.
void seed_history(Database& db, const Clock& clock, const std::string& organization_id) {
  // Jakarta crew, Makassar crew; the first of each also works alone.
  std::vector<Worker> jakarta;
  // These are the same crews as the yearly history; both must be complete for the indexing below.
  std::vector<Worker> makassar;
  for (const char* name : {"Agus Setiawan", "Siti Aminah", "Dewi Lestari", "Wahyu Hidayat"}) {
    if (auto w = worker(db, organization_id, name)) jakarta.push_back(*w);
  }
  for (const char* name : {"Budi Santoso", "Yusuf Ramadhan", "Lina Kartika"}) {
    if (auto w = worker(db, organization_id, name)) makassar.push_back(*w);
  }
  if (jakarta.size() < 4 || makassar.size() < 3) return;
  // This admin member records every job that its worker does not record. With no admin, the
  // recorder stays empty.
  auto owner = db.query_one(
      "SELECT m.user_id FROM members m JOIN roles r ON r.id = m.role_id WHERE m.organization_id = ? AND r.slug = 'admin'"
      " LIMIT 1",
      {organization_id});
  const std::string zone = db.query_one("SELECT timezone FROM organizations WHERE id = ?", {organization_id})->text(0);
  const std::string today = local_date(clock.now(), zone);

  struct Planned {
    std::string date;
    Instant at;
  };
  std::vector<Planned> slots;  // oldest first
  // Runs from 34 days back to yesterday, skipping Sundays. Each day has three slots at 08:30,
  // 11:20 and 14:10, plus (back * 13) % 50 minutes; back 34 adds 42.
  for (int back = 34; back >= 1; --back) {
    const std::string date = add_days(today, -back);
    if (weekday_of_date(date) == 0) continue;  // closed on Sundays
    for (int k = 0; k < 3; ++k) {
      slots.push_back({date, local_day_start(date, zone) + std::chrono::minutes{8 * 60 + 30 + k * 170 + (back * 13) % 50}});
    }
  }
  // Slots are in date order, three per open day, so count is three times the open days.
  const std::size_t count = slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Planned& slot = slots[i];
    // With three slots a day, i % 3 == 1 is each day's second slot, which goes to Makassar.
    const bool in_makassar = i % 3 == 1;
    const std::vector<Worker>& crew = in_makassar ? makassar : jakarta;
    std::vector<RequestedAssignment> requested;
    std::optional<std::string> recorder = owner ? std::optional(owner->text(0)) : std::nullopt;
    std::optional<std::string> recorder_employee;
    // i % 5 == 2 splits 60/40. Otherwise i % 7 == 3 splits three ways. Otherwise one worker,
    // crew[i % crew size], does the job.
    if (i % 5 == 2) {
      requested = {{crew[0].employee_id, 60, std::nullopt}, {crew[1].employee_id, 40, std::nullopt}};
    } else if (i % 7 == 3) {
      requested = {{crew[0].employee_id, 34, std::nullopt}, {crew[1].employee_id, 33, std::nullopt},
                   {crew[2].employee_id, 33, std::nullopt}};
    } else {
      const Worker& alone = crew[i % crew.size()];
      requested = {{alone.employee_id, 100, std::nullopt}};
      // A lone worker with an account records their own job on even slots.
      if (alone.user_id && i % 2 == 0) {
        recorder = alone.user_id;
        recorder_employee = alone.employee_id;
      }
    }
    NewJob job;
    job.organization_id = organization_id;
    job.branch_id = crew[0].branch_id;
    job.recorded_by_user_id = recorder;
    job.recorded_by_employee_id = recorder_employee;
    job.description = kDescriptions[i % kDescriptions.size()];
    job.gross_labor_amount = kFees[(i * 7) % kFees.size()];
    job.local_date = slot.date;
    // Every fourth slot carries receipt NT-(1000 + i), dated the job's day.
    if (i % 4 == 0) job.receipt_number = "NT-" + std::to_string(1000 + i);
    if (job.receipt_number) job.receipt_date = slot.date;
    job.created_at = format_instant(slot.at);
    // The older half ends completed and the newer half accepted.
    job.status = i < count / 2 ? "completed" : "accepted";
    try {
      job.assignments = plan_assignments(db, organization_id, slot.date, requested);
    } catch (const std::exception&) {
      continue;  // someone without a scheme on that day: no job for them
    }
    const std::string id = insert_job(db, job);
    // Every sixth job gets a receipt image, the demo selfie JPEG.
    if (i % 6 == 0) {
      db.run("INSERT INTO job_receipts (job_id, jpeg, updated_at) VALUES (?, ?, ?)",
             {id, demo_selfie_jpeg(), job.created_at});
    }
    // Counting from the end, the slot eight from last is rejected and twelve from last cancelled.
    // If that slot's planning failed, no job takes the status.
    if (i + 8 == count) {
      db.run("UPDATE jobs SET status = 'rejected', rejection_reason = 'Nota tidak sesuai' WHERE id = ?", {id});
    } else if (i + 12 == count) {
      db.run("UPDATE jobs SET status = 'cancelled', cancellation_reason = 'Pelanggan batal servis' WHERE id = ?", {id});
    }
  }
}

// The jobs of a demo day, by the organization's clock: Budi's own, one he
// shares with Yusuf and Dewi's own, each waiting for the cashier.
struct DayJob {
  // Minutes after local midnight when the job is created; it is not added before then.
  int minute;
  std::vector<std::pair<const char*, int>> crew;  // name and percent; the first records it when they can
  bool own;                                        // recorded by the first of the crew, else by the owner
  const char* description;
  std::int64_t fee;
};
const std::vector<DayJob> kDayJobs = {
    {8 * 60 + 15, {{"Budi Santoso", 100}}, true, "Servis berkala", 150000},
    {9 * 60 + 30, {{"Dewi Lestari", 100}}, true, "Tune up", 250000},
    {10 * 60 + 5, {{"Budi Santoso", 60}, {"Yusuf Ramadhan", 40}}, false, "Ganti kampas rem", 120000},
};
// Earlier days are scanned this far back for planned jobs still waiting.
constexpr int kAcceptLookbackDays = 92;  // a demo left alone a while still has only today's waiting

void add_day_jobs(Database& db, const Clock& clock, const std::string& organization_id, const std::string& zone,
                  const std::string& today) {
  auto owner = db.query_one(
      "SELECT m.user_id FROM members m JOIN roles r ON r.id = m.role_id WHERE m.organization_id = ? AND r.slug = 'admin'"
      " LIMIT 1",
      {organization_id});
  // Index k is part of each job's id, so the order of kDayJobs must stay fixed for existing ids to
  // match.
  for (std::size_t k = 0; k < kDayJobs.size(); ++k) {
    const DayJob& planned = kDayJobs[k];
    const Instant at = local_day_start(today, zone) + std::chrono::minutes{planned.minute};
    const std::string id = demo_record_id({"job", organization_id, today, std::to_string(k)});
    // Skips jobs whose time has not come or that already exist, so calls through the day add each
    // job once as its time passes.
    if (clock.now() < at || db.query_one("SELECT 1 FROM jobs WHERE id = ?", {id})) continue;
    std::vector<Worker> crew;
    std::vector<RequestedAssignment> requested;
    for (const auto& [name, percent] : planned.crew) {
      auto w = worker(db, organization_id, name);
      // A missing crew member ends the loop, and the size check below then drops the job.
      if (!w) break;
      crew.push_back(*w);
      requested.push_back({w->employee_id, percent, std::nullopt});
    }
    if (crew.size() != planned.crew.size()) continue;
    NewJob job;
    job.id = id;
    job.organization_id = organization_id;
    job.branch_id = crew[0].branch_id;
    // An own job goes to the first worker's account, empty if they have none, and their employee
    // id. Otherwise the admin records it.
    job.recorded_by_user_id = planned.own ? crew[0].user_id : (owner ? std::optional(owner->text(0)) : std::nullopt);
    if (planned.own) job.recorded_by_employee_id = crew[0].employee_id;
    job.description = planned.description;
    job.gross_labor_amount = planned.fee;
    job.local_date = today;
    job.created_at = format_instant(at);
    // Stays in_progress until someone changes it, or until a later day's call accepts it.
    job.status = "in_progress";
    try {
      job.assignments = plan_assignments(db, organization_id, today, requested);
    } catch (const std::exception&) {
      continue;  // someone without a scheme today
    }
    insert_job(db, job);
  }
}

// The cashier took the demo's jobs of an earlier day nobody touched at five.
void accept_earlier_day_jobs(Database& db, const std::string& organization_id, const std::string& zone,
                             const std::string& date) {
  // Acceptance is stamped 17:00 local on that date. Only rows still in_progress whose updated_at
  // equals created_at change, so a job whose updated_at has moved on keeps its state.
  const std::string accepted_at = format_instant(local_day_start(date, zone) + std::chrono::hours{17});
  for (std::size_t k = 0; k < kDayJobs.size(); ++k) {
    db.run("UPDATE jobs SET status = 'accepted', updated_at = ? WHERE id = ? AND status = 'in_progress'"
           " AND updated_at = created_at",
           {accepted_at, demo_record_id({"job", organization_id, date, std::to_string(k)})});
  }
}

}  // namespace

void seed_demo_jobs(Database& db, const Clock& clock, const std::string& organization_id) {
  // The history is written only when the business has no jobs at all, so it runs once.
  if (!db.query_one("SELECT 1 FROM jobs WHERE organization_id = ? LIMIT 1", {organization_id})) {
    seed_history(db, clock, organization_id);
  }
  const std::string zone = db.query_one("SELECT timezone FROM organizations WHERE id = ?", {organization_id})->text(0);
  const std::string today = local_date(clock.now(), zone);
  // Goes from 92 days back to yesterday; today's jobs stay in_progress.
  for (int back = kAcceptLookbackDays; back >= 1; --back) {
    accept_earlier_day_jobs(db, organization_id, zone, add_days(today, -back));
  }
  // No day jobs on Sundays (weekday 0).
  if (weekday_of_date(today) != 0) add_day_jobs(db, clock, organization_id, zone, today);
}

}  // namespace wirasta
