#include "platform/prefs/prefs_schema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/compat.h"
#include "platform/core/data_file.h"
#include "platform/core/printable.h"

namespace ql {
namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER NOT NULL, fval REAL)";

// The byte count is asked for after the text, because fetching the text may convert the value and
// change its length. An SQL NULL gives an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : std::string();
}

}  // namespace

StoreProblem CheckFileHeader(const std::string& path) {
  // A pipe in its place would stall open() for ever, a link to /dev/zero read as a huge store.
  if (std::string odd = OddFileProblem(path, kMaxStoreBytes); !odd.empty()) return StoreProblem::Damaged(odd);
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};  // missing or unreadable: SQLite decides
  char header[100];
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ssize_t got = regular ? read(fd, header, sizeof header) : 0;
  close(fd);
  if (!regular) return StoreProblem::Damaged("not a regular file");
  const size_t n = got > 0 ? static_cast<size_t>(got) : 0;
  if (n == 0) return {};                               // empty file: a new store
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
  if (n < sizeof kMagic || std::memcmp(header, kMagic, sizeof kMagic) != 0)
    return StoreProblem::Damaged(sqlite3_errstr(SQLITE_NOTADB));
  if (n < sizeof header) return StoreProblem::Damaged(sqlite3_errstr(SQLITE_CORRUPT));
  return {};
}

StoreProblem CheckIntegrity(sqlite3* db) {
  int rc = SQLITE_OK;
  SqliteStmt stmt = SqlitePrepare(db, "PRAGMA quick_check(3)", &rc);
  if (!stmt) return StoreProblem::FromSqlite(db, rc);
  std::string verdict;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::string line = ColumnText(stmt.get(), 0);
    // A leading "*** in database main ***" line only says where the rest applies.
    if (line.rfind("***", 0) == 0) {
      const size_t newline = line.find('\n');
      line.erase(0, newline == std::string::npos ? line.size() : newline + 1);
    }
    std::replace(line.begin(), line.end(), '\n', ' ');  // the log takes one line
    if (verdict.empty()) verdict = std::move(line);
  }
  if (rc != SQLITE_DONE) return StoreProblem::FromSqlite(db, rc);
  if (verdict != "ok") return StoreProblem::Damaged(verdict.empty() ? "failed the integrity check" : verdict);
  return {};
}

StoreProblem CheckSchema(sqlite3* db, bool* hasTable) {
  *hasTable = false;
  int rc = SQLITE_OK;
  SqliteStmt cols = SqlitePrepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", &rc);
  if (!cols) return StoreProblem::FromSqlite(db, rc);
  static constexpr const char* kColumns[] = {"key", "kind", "ival", "fval"};
  size_t count = 0;
  bool keyIsPrimary = false;
  while ((rc = sqlite3_step(cols.get())) == SQLITE_ROW) {
    const std::string name = ColumnText(cols.get(), 0);
    if (count >= std::size(kColumns) || name != kColumns[count])
      return StoreProblem::Damaged("wrong schema: unexpected column '" + name + "' in table prefs");
    if (count == 0) keyIsPrimary = sqlite3_column_int(cols.get(), 1) == 1;
    ++count;
  }
  if (rc != SQLITE_DONE) return StoreProblem::FromSqlite(db, rc);
  if (count == std::size(kColumns)) {
    if (!keyIsPrimary) return StoreProblem::Damaged("wrong schema: prefs.key is not the primary key");
    *hasTable = true;
    return {};
  }
  if (count != 0) return StoreProblem::Damaged("wrong schema: table prefs lacks columns");

  SqliteStmt others = SqlitePrepare(db, "SELECT count(*) FROM sqlite_master", &rc);
  if (!others) return StoreProblem::FromSqlite(db, rc);
  rc = sqlite3_step(others.get());
  if (rc != SQLITE_ROW) return StoreProblem::FromSqlite(db, rc);
  if (sqlite3_column_int64(others.get(), 0) != 0) return StoreProblem::Damaged("wrong schema: no prefs table");
  return {};
}

// Call it after CheckSchema has reported no table: the SQL has no IF NOT EXISTS, so an existing
// prefs table makes it fail.
StoreProblem CreateSchema(sqlite3* db) {
  const int rc = SqliteExec(db, kCreateSql);
  if (rc != SQLITE_OK) return StoreProblem::FromSqlite(db, rc);
  return {};
}

StoreProblem LoadPrefs(sqlite3* db, PrefsCache* cache) {
  int rc = SQLITE_OK;
  SqliteStmt rows = SqlitePrepare(db, "SELECT key, kind, ival FROM prefs", &rc);
  if (!rows) return StoreProblem::FromSqlite(db, rc);
  sqlite3_stmt* s = rows.get();
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const bool typesOk = sqlite3_column_type(s, 0) == SQLITE_TEXT && sqlite3_column_type(s, 1) == SQLITE_INTEGER &&
                         sqlite3_column_type(s, 2) == SQLITE_INTEGER;
    std::string key = ColumnText(s, 0);
    const int64_t kind = sqlite3_column_int64(s, 1);
    const int64_t ival = sqlite3_column_int64(s, 2);
    PrefValue value;
    if (typesOk && kind == 0 && ival >= INT32_MIN && ival <= INT32_MAX) {
      value = PrefValue::OfInt(static_cast<int32_t>(ival));
    } else if (typesOk && kind == 1 && ival >= 0 && ival <= UINT32_MAX) {
      value = {PrefValue::Kind::Float, static_cast<uint32_t>(ival)};
    } else {
      return StoreProblem::Damaged("bad row for key '" + Clipped(key) + "'");
    }
    cache->insert_or_assign(std::move(key), value);
  }
  if (rc != SQLITE_DONE) return StoreProblem::FromSqlite(db, rc);
  return {};
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the key's bytes must stay alive
// until the statement has been stepped.
int BindPrefKey(sqlite3_stmt* stmt, std::string_view key) {
  // An empty view may have a null data(), which SQLite would bind as NULL.
  const char* text = key.data() ? key.data() : "";
  if (key.size() > static_cast<size_t>(INT32_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_text(stmt, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
}

int BindPrefRow(sqlite3_stmt* upsert, std::string_view key, PrefValue value) {
  int rc = BindPrefKey(upsert, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, static_cast<int>(value.kind));
  if (!value.isFloat()) {
    // Signed, so bits 0xFFFFFFFF are stored as -1; LoadPrefs would refuse 4294967295 for kind 0.
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert, 3, std::bit_cast<int32_t>(value.bits));
    // Bindings outlive sqlite3_reset: without this, an int saved after a float would carry that
    // float's fval.
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(upsert, 4);
    return rc;
  }
  const float f = std::bit_cast<float>(value.bits);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert, 3, static_cast<int64_t>(value.bits));
  if (rc == SQLITE_OK) rc = std::isnan(f) ? sqlite3_bind_null(upsert, 4) : sqlite3_bind_double(upsert, 4, f);
  return rc;
}

}  // namespace ql
