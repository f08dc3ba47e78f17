#include "db/database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace wirasta {

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

// The parameter count must match exactly, else a logic_error quoting the SQL. SQLite numbers
// parameters from 1, hence i + 1. Text is bound SQLITE_TRANSIENT, so SQLite takes its own copy and
// params may go away after binding.
void bind_all(sqlite3* db, sqlite3_stmt* stmt, std::string_view sql, const std::vector<SqlValue>& params) {
  if (static_cast<std::size_t>(sqlite3_bind_parameter_count(stmt)) != params.size()) {
    throw std::logic_error("parameter count mismatch in: " + std::string(sql));
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int at = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    const SqlValue& v = params[i];
    if (std::holds_alternative<std::nullptr_t>(v)) {
      rc = sqlite3_bind_null(stmt, at);
    } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt, at, *n);
    } else if (const auto* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt, at, *d);
    } else {
      const auto& s = std::get<std::string>(v);
      rc = sqlite3_bind_text(stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(db, "bind");
  }
}

// Leaves a kept statement ready for its next use, whatever happened in this one.
struct StatementReset {
  sqlite3_stmt* stmt;
  // Runs on every exit from query or run, including a throw from step, so the cached statement
  // carries no open cursor or old bindings into its next use.
  ~StatementReset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// Maps the column's storage class onto the variant. Blobs fall into default and are read as text
// of sqlite3_column_bytes length, so embedded zero bytes are kept.
SqlValue column(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
      return nullptr;
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt, i);
    default: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
    }
  }
}

}  // namespace

SqlValue nullable(const std::optional<std::string>& value) {
  if (value) return *value;
  return nullptr;
}

bool Row::is_null(std::size_t i) const { return std::holds_alternative<std::nullptr_t>(values_.at(i)); }

// Numbers become text: integer 42 gives "42", and double 1.5 gives "1.500000" through
// std::to_string.
std::string Row::text(std::size_t i) const {
  const SqlValue& v = values_.at(i);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return {};
}

std::optional<std::string> Row::optional_text(std::size_t i) const {
  if (is_null(i)) return std::nullopt;
  return text(i);
}

// Doubles truncate toward zero (2.9 gives 2); text goes through stoll, which throws on non-numeric
// text.
std::int64_t Row::integer(std::size_t i) const {
  const SqlValue& v = values_.at(i);
  if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&v)) return std::stoll(*s);
  return 0;
}

// Text and NULL both give 0.
double Row::real(std::size_t i) const {
  const SqlValue& v = values_.at(i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
  return 0;
}

// FULLMUTEX makes SQLite serialize calls on the connection as well. A failed open may still return
// a handle holding the error, so its message is read before the handle is closed.
Database::Database(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  // Waits up to 5000 ms on a locked database before a step reports busy.
  sqlite3_busy_timeout(db_, 5000);
  // WAL with NORMAL sync: commits do not wait for the disk, and reads go
  // through memory-mapped pages instead of a copy per page.
  exec(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
      " PRAGMA mmap_size = 268435456; PRAGMA temp_store = MEMORY;");
}

// Cached statements are finalized before the connection is closed, since sqlite3_close refuses a
// connection with unfinalized statements.
Database::~Database() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

// std::less<> on the map allows lookup by string_view without building a string; a new SQL text is
// prepared once and stored under its own copy.
sqlite3_stmt* Database::prepared(std::string_view sql, const std::vector<SqlValue>& params) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    sqlite3_stmt* stmt = nullptr;
    // A prepare failure throws before anything is stored, so nothing broken enters the cache.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      fail(db_, "prepare");
    }
    it = statements_.emplace(std::string(sql), stmt).first;
  }
  bind_all(db_, it->second, sql, params);
  return it->second;
}

void Database::exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("exec: " + message);
  }
}

std::vector<Row> Database::query(std::string_view sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt* stmt = prepared(sql, params);
  StatementReset reset{stmt};
  std::vector<Row> rows;
  const int columns = sqlite3_column_count(stmt);
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) fail(db_, "step");
    std::vector<SqlValue> values;
    values.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) values.push_back(column(stmt, i));
    rows.emplace_back(std::move(values));
  }
  return rows;
}

std::optional<Row> Database::query_one(std::string_view sql, const std::vector<SqlValue>& params) {
  auto rows = query(sql, params);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

// Steps past any rows the statement yields, then returns sqlite3_changes64: the rows changed by
// the last INSERT, UPDATE or DELETE on this connection.
std::int64_t Database::run(std::string_view sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt* stmt = prepared(sql, params);
  StatementReset reset{stmt};
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail(db_, "step");
  return sqlite3_changes64(db_);
}

// Two marks compare equal only when neither counter moved.
Database::WriteMark Database::write_mark() {
  // total_changes counts every row this connection changed; data_version
  // moves when another connection commits.
  return {sqlite3_total_changes64(db_), query_one("PRAGMA data_version")->integer(0)};
}

// IMMEDIATE takes the write lock at BEGIN, so a competing writer waits here, within the busy
// timeout, rather than failing partway through.
Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

// If commit() threw, done_ is still false, so a rollback is attempted here.
Transaction::~Transaction() {
  if (!done_) {
    try {
      db_.exec("ROLLBACK");
    } catch (...) {
      // Nothing more can be done while unwinding; SQLite has already given up the transaction.
    }
  }
}

// done_ is set only once COMMIT has succeeded.
void Transaction::commit() {
  db_.exec("COMMIT");
  done_ = true;
}

}  // namespace wirasta
