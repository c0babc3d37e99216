#include "platform/prefs/sqlite_handle.h"

#include <cstring>

namespace ql {

int SqliteExec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

SqliteStmt SqlitePrepare(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* raw = nullptr;
  *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  SqliteStmt stmt(raw);
  if (*rc != SQLITE_OK) stmt.reset();
  return stmt;
}

std::string SqliteError(sqlite3* db, int rc) {
  if (db == nullptr || (sqlite3_errcode(db) & 0xff) != (rc & 0xff)) return sqlite3_errstr(rc);
  std::string message = sqlite3_errmsg(db);
  // "unable to open database file" alone does not say whether it was a missing folder or
  // a permission.
  const int primary = rc & 0xff;
  const int err = sqlite3_system_errno(db);
  if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && err != 0) {
    message += ": ";
    message += std::strerror(err);
  }
  return message;
}

bool SqliteMeansDamaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace ql
