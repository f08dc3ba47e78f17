#pragma once

#include <optional>
#include <string>

#include "db/database.h"
#include "domain/clock.h"
#include "http/json_body.h"

namespace wirasta {

// A reviewer's change to one attendance record; only what is set changes.
struct RecordCorrection {
  std::string reason;  // trimmed, 3–500 characters
  std::optional<std::string> status;
  std::optional<int> score;  // 0–100
  std::optional<bool> meal_eligible;
  std::optional<Instant> clock_in_at;
  // Absent: unchanged; holding nullopt: the clock-out is removed.
  std::optional<std::optional<Instant>> clock_out_at;
  bool mark_gps_valid = false;
};

// Reads a correction request body; every malformed field is a 400.
RecordCorrection read_correction(const JsonBody& body);

// Applies `c` to the record; the caller holds the transaction, so a refusal
// leaves nothing behind. The times are checked against
// the record (422), a correction that changes nothing is a 400, the record
// leaves review, and the change is kept as an adjustment entry and an audit
// entry `attendance.correct`.
void correct_record(Database& db, const Clock& clock, const std::string& organization_id,
                    const std::string& actor_user_id, const std::string& record_id, const RecordCorrection& c);

// Takes the record out of review; a late record gets LATE_REVIEWED. Repeating it
// changes nothing more. Inside the caller's transaction.
void mark_record_reviewed(Database& db, const Clock& clock, const std::string& record_id);

}  // namespace wirasta
