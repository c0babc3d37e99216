#include "platform/prefs/store_file.h"

#include <cctype>

#include "platform/prefs/prefs_schema.h"
#include "platform/prefs/sqlite_memory.h"

namespace ql {
namespace {

StoreProblem Prepare(sqlite3* db, PrefsCache* cache) {
  if (sqlite3_db_readonly(db, "main") == 1) return StoreProblem::CannotWrite("the file is read-only");
  // Everything is checked before the first write, so a damaged file is moved aside as it was.
  if (StoreProblem p = CheckIntegrity(db)) return p;
  bool hasTable = false;
  if (StoreProblem p = CheckSchema(db, &hasTable)) return p;
  if (hasTable) {
    if (StoreProblem p = LoadPrefs(db, cache)) return p;
  }
  // A store without the table holds nothing: it is made with no rollback journal and no syncs
  // (six fewer at a first start). Its first checkpoint syncs it with the commits made since,
  // which synchronous=NORMAL leaves to the OS until then in any case.
  int rc = hasTable ? SQLITE_OK : SqliteExec(db, "PRAGMA journal_mode=MEMORY");
  if (rc == SQLITE_OK && !hasTable) rc = SqliteExec(db, "PRAGMA synchronous=OFF");
  // WAL: a commit is one append, and a killed process loses nothing that committed.
  if (rc == SQLITE_OK) rc = SqliteExec(db, "PRAGMA journal_mode=WAL");
  // A few KB of prefs should not keep a WAL of megabytes around on a phone.
  if (rc == SQLITE_OK) rc = SqliteExec(db, "PRAGMA wal_autocheckpoint=100");
  if (rc == SQLITE_OK) rc = SqliteExec(db, "PRAGMA journal_size_limit=524288");
  if (rc != SQLITE_OK) return StoreProblem::FromSqlite(db, rc);
  if (!hasTable) {
    if (StoreProblem p = CreateSchema(db)) return p;
  }
  rc = SqliteExec(db, "PRAGMA synchronous=NORMAL");
  return rc == SQLITE_OK ? StoreProblem{} : StoreProblem::FromSqlite(db, rc);
}

SqliteDb OpenDb(const std::string& name, int flags, int* rc) {
  InstallSqliteMemory();  // before SQLite's first connection in the process
  sqlite3* raw = nullptr;
  *rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  SqliteDb db(raw);
  if (*rc == SQLITE_OK) {
    sqlite3_extended_result_codes(raw, 1);
    // Another process mid-commit (a tool, or a previous run still exiting) gets a moment.
    sqlite3_busy_timeout(raw, 2000);
  }
  return db;
}

bool LoadFrom(sqlite3* db, PrefsCache* cache) {
  bool hasTable = false;
  StoreProblem p = CheckSchema(db, &hasTable);
  if (!p && hasTable) p = LoadPrefs(db, cache);
  return !p;
}

std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

}  // namespace

OpenedStoreFile OpenStoreFile(const std::string& path, PrefsCache* cache) {
  cache->clear();
  // SQLite would open a private temporary database for "", silently dropping everything.
  if (path.empty()) return {nullptr, StoreProblem::CannotWrite("no path given")};
  if (StoreProblem p = CheckFileHeader(path)) return {nullptr, std::move(p)};
  int rc = SQLITE_OK;
  SqliteDb db = OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
  if (rc != SQLITE_OK) return {nullptr, StoreProblem::CannotWrite(SqliteError(db.get(), rc))};
  if (StoreProblem p = Prepare(db.get(), cache)) {
    cache->clear();
    return {nullptr, std::move(p)};
  }
  return {std::move(db), {}};
}

void LoadStoreReadOnly(const std::string& path, PrefsCache* cache) {
  if (path.empty()) return;
  int rc = SQLITE_OK;
  {
    SqliteDb db = OpenDb(path, SQLITE_OPEN_READONLY, &rc);
    if (rc != SQLITE_OK) return;  // missing or unreadable: nothing to serve
    if (LoadFrom(db.get(), cache)) return;
  }
  // A WAL store in a folder we cannot write to may refuse even reads (no -shm);
  // immutable mode reads the main file alone, i.e. everything up to the last checkpoint.
  cache->clear();
  SqliteDb db = OpenDb(FileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &rc);
  if (rc == SQLITE_OK && !LoadFrom(db.get(), cache)) cache->clear();
}

}  // namespace ql
