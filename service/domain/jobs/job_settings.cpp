/*
 * Reads whether the organization auto-accepts jobs employees record for themselves; a missing row
 * means off.
 */
#include "domain/jobs/job_settings.h"

namespace wirasta {

bool auto_accept_own(Database& db, const std::string& organization_id) {
  auto row = db.query_one("SELECT auto_accept_own FROM job_settings WHERE organization_id = ?", {organization_id});
  return row && row->integer(0) != 0;
}

}  // namespace wirasta
