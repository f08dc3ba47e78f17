#include "domain/payroll/payroll_payment.h"

#include <nlohmann/json.hpp>

#include "domain/audit/audit_writer.h"

namespace wirasta {

bool pay_period(Database& db, const Clock& clock, const PayrollPeriod& period,
                const std::optional<std::string>& actor_user_id) {
  const std::string now = format_instant(clock.now());
  if (db.run("UPDATE payroll_periods SET status = 'paid', paid_at = ?, updated_at = ? WHERE id = ? AND status = ?",
             {now, now, period.id, period.status}) != 1) {
    return false;
  }
  std::vector<nlohmann::json> lines = live_lines(db, clock, period);
  std::int64_t total_net = 0;
  for (const nlohmann::json& line : lines) total_net += line["net"].get<std::int64_t>();
  store_snapshot(db, period, lines);
  write_audit(db, clock,
              {period.organization_id, actor_user_id, "payroll.paid", "payroll_period", period.id, std::nullopt,
               {{"status", period.status}}, {{"status", "paid"}, {"paidAt", now}},
               {{"period", period.period}, {"lines", lines.size()}, {"totalNet", total_net}}});
  return true;
}

}  // namespace wirasta
