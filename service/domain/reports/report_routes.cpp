/*
 * Serves a report as JSON or as a PDF download. Both handlers resolve the kind from the path and
 * read the organization's name and time zone. They then build a ReportQuery from the query string:
 * today in that zone, the range from report_range, and filters checked against fixed lists or
 * against the caller's organization. build_report turns the query into JSON, and the export
 * handler also renders that JSON into a PDF named after the kind and range.
 */
#include "domain/query_params.h"
#include "domain/reports/report_routes.h"

#include <array>

#include "app/app.h"
#include "domain/clock.h"
#include "domain/reports/report_document.h"
#include "domain/reports/report_pdf.h"
#include "domain/reports/report_range.h"
#include "domain/reports/reports.h"
#include "http/api_error.h"

namespace wirasta {

namespace {

// These are the accepted values for the jobStatus, attendanceStatus and paymentType filters; any
// other value is a 400.
constexpr std::array<std::string_view, 6> kJobStatuses = {"draft",     "in_progress", "accepted",
                                                          "completed", "cancelled",   "rejected"};
constexpr std::array<std::string_view, 11> kAttendanceStatuses = {
    "present", "late",    "half_day",   "absent",     "leave",          "sick",
    "permission", "holiday", "incomplete", "review_required", "rejected"};
constexpr std::array<std::string_view, 3> kPaymentTypes = {"cash", "non_cash", "deposit"};

// An absent parameter passes as nullopt; a present one must equal an allowed value exactly, or
// `message` is thrown as invalid.
template <std::size_t N>
std::optional<std::string> listed_param(const httplib::Request& request, const char* name,
                                        const std::array<std::string_view, N>& allowed, const char* message) {
  auto value = query_param(request, name);
  if (value && std::find(allowed.begin(), allowed.end(), *value) == allowed.end()) throw ApiError::invalid(message);
  return value;
}

// An id of the caller's organization in `table` (a name written by code), or a 404.
std::optional<std::string> own_id(RequestContext& ctx, const char* name, const char* table, const char* not_found) {
  // An id from another organization fails this lookup just like an unknown id, so both give the
  // same 404.
  auto value = query_param(ctx.request, name);
  if (value && !ctx.db().query_one(std::string("SELECT 1 FROM ") + table + " WHERE id = ? AND organization_id = ?",
                                   {*value, ctx.organization_id()})) {
    throw ApiError::not_found(not_found);
  }
  return value;
}

struct Organization {
  std::string name;
  std::string zone;
};

Organization organization_of(RequestContext& ctx) {
  auto row = ctx.db().query_one("SELECT name, timezone FROM organizations WHERE id = ?", {ctx.organization_id()});
  // Without an organization row, both the name and the zone are empty strings.
  return row ? Organization{row->text(0), row->text(1)} : Organization{};
}

const ReportKind& requested_kind(RequestContext& ctx) {
  const ReportKind* kind = find_report_kind(ctx.param("kind"));
  // An unknown kind in the path is a 404, not a validation error.
  if (!kind) throw ApiError::not_found("Jenis laporan tidak dikenal.");
  return *kind;
}

ReportQuery requested_report(RequestContext& ctx, const ReportKind& kind, const std::string& zone) {
  const auto& request = ctx.request;
  ReportQuery query;
  query.organization_id = ctx.organization_id();
  query.kind = std::string(kind.key);
  // Today is taken in the organization's zone before the range is built, because an empty range
  // falls back to today's month.
  query.today = local_date(ctx.app.clock().now(), zone);
  query.zone = zone;
  query.clock = &ctx.app.clock();
  const ReportRange range = report_range(query_param(request, "period"), query_param(request, "from"), query_param(request, "to"),
                                         query.today);
  query.from = range.from;
  query.to = range.to;
  ReportFilters& f = query.filters;
  // Each filter is validated here, so build_report only receives listed statuses and ids belonging
  // to this organization.
  f.job_status = listed_param(request, "jobStatus", kJobStatuses, "Status pekerjaan tidak dikenal.");
  f.attendance_status = listed_param(request, "attendanceStatus", kAttendanceStatuses, "Status absensi tidak dikenal.");
  f.payment_type = listed_param(request, "paymentType", kPaymentTypes, "Jenis pembayaran tidak dikenal.");
  f.employee_id = own_id(ctx, "employeeId", "employees", "Karyawan tidak ditemukan.");
  f.branch_id = own_id(ctx, "branchId", "branches", "Cabang tidak ditemukan.");
  f.role_id = own_id(ctx, "roleId", "roles", "Peran tidak ditemukan.");
  return query;
}

void show_report(RequestContext& ctx) {
  const ReportKind& kind = requested_kind(ctx);
  const Organization organization = organization_of(ctx);
  const ReportQuery query = requested_report(ctx, kind, organization.zone);
  ctx.send_json(200, {{"report", build_report(ctx.db(), query)}});
}

std::string made_at_text(const Instant& now, const std::string& zone) {
  const LocalMoment moment = local_moment(now, zone);
  // The time is cut to its first five characters, which are the hours and minutes.
  return "Dibuat " + format_report_date(moment.date) + " " + moment.time.substr(0, 5);
}

void export_report(RequestContext& ctx) {
  // The button is only shown with both rights; the export itself checks both too.
  if (!ctx.principal().holds("report.view")) throw ApiError::forbidden();
  const ReportKind& kind = requested_kind(ctx);
  const auto format = query_param(ctx.request, "format");
  // A missing format means PDF; any other value is refused.
  if (format && *format != "pdf") throw ApiError::invalid("Format laporan hanya pdf.");
  const Organization organization = organization_of(ctx);
  const ReportQuery query = requested_report(ctx, kind, organization.zone);
  const nlohmann::json report = build_report(ctx.db(), query);
  // This is called after the last database read; nothing below it touches ctx.db().
  ctx.release_db();

  const std::string pdf = render_report_pdf(
      report_document(report, kind, organization.name, made_at_text(ctx.app.clock().now(), organization.zone)));
  ctx.response.status = 200;
  // For example, file_word transaksi and May 2024 give
  // laporan-transaksi-2024-05-01-2024-05-31.pdf.
  ctx.response.set_header("Content-Disposition", "attachment; filename=\"laporan-" + std::string(kind.file_word) + "-" +
                                                     query.from + "-" + query.to + ".pdf\"");
  ctx.response.set_content(pdf, "application/pdf");
}

}  // namespace

void add_report_routes(Router& router) {
  // Viewing needs report.view; exporting needs report.export here plus report.view inside
  // export_report.
  router.add("GET", "/api/reports/{kind}", Access::member().module("reports").any_of({"report.view"}), show_report);
  router.add("GET", "/api/reports/{kind}/export", Access::member().module("reports").any_of({"report.export"}),
             export_report);
}

}  // namespace wirasta
