#pragma once

#include <string>
#include <utility>

#include "platform/prefs/sqlite_handle.h"

namespace ql {

// Why a store file could not be used: its contents are bad (it gets moved aside), or it
// cannot be written (it is left alone and changes stay in memory).
struct StoreProblem {
  enum class Kind { None, Damaged, CannotWrite };

  Kind kind = Kind::None;
  std::string message;

  explicit operator bool() const { return kind != Kind::None; }

  static StoreProblem Damaged(std::string message) { return {Kind::Damaged, std::move(message)}; }
  static StoreProblem CannotWrite(std::string message) { return {Kind::CannotWrite, std::move(message)}; }
  static StoreProblem FromSqlite(sqlite3* db, int rc) {
    return {SqliteMeansDamaged(rc) ? Kind::Damaged : Kind::CannotWrite, SqliteError(db, rc)};
  }
};

}  // namespace ql
