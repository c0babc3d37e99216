#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace ql {

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStmt = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Runs SQL that returns no rows we need; returns the SQLite result code.
int SqliteExec(sqlite3* db, const char* sql);
// Prepares one statement; on failure returns null and sets *rc.
SqliteStmt SqlitePrepare(sqlite3* db, const char* sql, int* rc);
// The connection's message for a failed call, or the generic text for `rc`.
std::string SqliteError(sqlite3* db, int rc);
// True for the result codes that mean the file's contents are bad, as opposed to
// it being locked, missing or not writable.
bool SqliteMeansDamaged(int rc);

}  // namespace ql
