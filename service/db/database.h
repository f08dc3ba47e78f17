#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wirasta {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

SqlValue nullable(const std::optional<std::string>& value);

// One result row, copied out of SQLite so it outlives the statement.
class Row {
 public:
  explicit Row(std::vector<SqlValue> values) : values_(std::move(values)) {}
  bool is_null(std::size_t i) const;
  std::string text(std::size_t i) const;  // "" for NULL
  std::optional<std::string> optional_text(std::size_t i) const;
  std::int64_t integer(std::size_t i) const;  // 0 for NULL
  double real(std::size_t i) const;
  std::size_t size() const { return values_.size(); }

 private:
  std::vector<SqlValue> values_;
};

// One SQLite connection, used by one thread at a time (see mutex()). Every
// value reaches SQL through a bound parameter; SQL text is only ever written
// by code, so prepared statements are kept and reused by their text.
class Database {
 public:
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void exec(const std::string& sql);
  std::vector<Row> query(std::string_view sql, const std::vector<SqlValue>& params = {});
  std::optional<Row> query_one(std::string_view sql, const std::vector<SqlValue>& params = {});
  // Runs a statement that returns no rows; answers the number of changed rows.
  std::int64_t run(std::string_view sql, const std::vector<SqlValue>& params = {});

  // Differs from an earlier answer whenever anything was written in between,
  // by this connection or by another one on the same file. Lets callers keep
  // what they read until the next write.
  struct WriteMark {
    std::int64_t own_changes = -1;
    std::int64_t others = -1;
    bool operator==(const WriteMark&) const = default;
  };
  WriteMark write_mark();

  // Requests share one connection, so a handler holds this for its whole
  // unit of work; that keeps transactions of different requests apart.
  std::mutex& mutex() { return mutex_; }

 private:
  sqlite3_stmt* prepared(std::string_view sql, const std::vector<SqlValue>& params);

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
  std::mutex mutex_;
};

// BEGIN IMMEDIATE on construction; rolls back unless commit() ran.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace wirasta
