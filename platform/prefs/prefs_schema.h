#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/pref_value.h"
#include "platform/prefs/sqlite_handle.h"
#include "platform/prefs/store_problem.h"

namespace ql {

// Table layout: prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL).
// kind 0: ival is the int32. kind 1: ival is the float's bit pattern (0..2^32-1), which is
// what gets read back, so -0.0, infinities and NaN payloads survive; fval is a readable copy
// (NULL for NaN, which SQLite cannot store as REAL).
inline constexpr const char* kPrefsUpsertSql =
    "INSERT INTO prefs(key, kind, ival, fval) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, fval = excluded.fval";
inline constexpr const char* kPrefsDeleteSql = "DELETE FROM prefs WHERE key = ?1";

// A store of a few dozen keys takes some KB: a store file or log beyond this is no store.
inline constexpr size_t kMaxStoreBytes = size_t{64} << 20;

// A non-empty file that does not start with an SQLite header (SQLite itself would take a
// file of a few bytes as an empty database and overwrite it), or anything but a regular file
// of at most kMaxStoreBytes.
StoreProblem CheckFileHeader(const std::string& path);
// Reads the whole file through SQLite's quick check.
StoreProblem CheckIntegrity(sqlite3* db);
// Accepts our table (*hasTable = true) or an empty database (false). Any other content
// is a foreign schema and counts as damage.
StoreProblem CheckSchema(sqlite3* db, bool* hasTable);
StoreProblem CreateSchema(sqlite3* db);
// Reads every row into `cache`; a row that breaks the layout counts as damage.
StoreProblem LoadPrefs(sqlite3* db, PrefsCache* cache);
// Binds one row to the upsert statement.
int BindPrefRow(sqlite3_stmt* upsert, std::string_view key, PrefValue value);
// Binds a key to any statement at parameter 1.
int BindPrefKey(sqlite3_stmt* stmt, std::string_view key);

}  // namespace ql
