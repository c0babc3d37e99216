#include "platform/prefs/prefs_store.h"

#include <cstdio>
#include <utility>

#include "platform/prefs/aside_file.h"
#include "platform/prefs/pref_value.h"
#include "platform/prefs/prefs_schema.h"
#include "platform/prefs/sqlite_handle.h"
#include "platform/prefs/store_file.h"
#include "platform/prefs/wal_check.h"
#include "platform/prefs/wal_rebuild.h"

namespace ql {

struct PrefsStore::Impl {
  std::string path;
  PrefsLogFn log;
  PrefsCache cache;  // every key; reads never touch SQLite
  SqliteDb db;       // null when changes stay in memory
  // Declared after db so they are finalized before it closes.
  SqliteStmt upsert;
  SqliteStmt erase;
  // Not the same as having a db: an in-memory store has none and still reports true.
  bool writable = true;
  uint64_t commits = 0;

  void Log(const std::string& line) const {
    if (log) {
      log(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

  // Called once at most: afterwards there is no db, so nothing fails again.
  void StopWriting(const std::string& reason) {
    Log("prefs: cannot write store " + path + " (" + reason + "); changes will not be kept");
    // The statements go first, because sqlite3_close_v2 keeps a connection alive until its last
    // statement is finalized.
    upsert.reset();
    erase.reset();
    db.reset();
    writable = false;
  }

  // Commits one change (a value, or a deletion when `value` is null).
  void Persist(std::string_view key, const PrefValue* value) {
    if (!db) return;
    sqlite3_stmt* stmt = value ? upsert.get() : erase.get();
    int rc = value ? BindPrefRow(stmt, key, *value) : BindPrefKey(stmt, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_DONE;
    // Read before the reset and before StopWriting closes the connection, while the message still
    // belongs to this failure.
    const std::string reason = ok ? std::string() : SqliteError(db.get(), rc);
    // Needed after success and failure alike: SQLite refuses new bindings on a statement that has
    // been stepped and not reset.
    sqlite3_reset(stmt);
    if (ok) ++commits;
    if (!ok) StopWriting(reason);
  }

  void Set(std::string_view key, PrefValue value) {
    auto it = cache.find(key);
    // Type and bits must both match: SetInt of 1 over a stored 1.0f is a change and gets
    // committed.
    if (it != cache.end() && it->second == value) return;
    // The map is updated below even when this fails, so the new value still serves this run.
    Persist(key, &value);
    if (it != cache.end()) {
      it->second = value;
    } else {
      cache.emplace_hint(it, std::string(key), value);
    }
  }

  // The pointer leads into the map: it survives insertions of other keys, but not the erasure of
  // its own.
  const PrefValue* Find(std::string_view key) const {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : &it->second;
  }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::make_unique<Impl>()));
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, PrefsLogFn log) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->log = std::move(log);

  if (!path.empty()) {
    // A pipe or a link to a device beside the store is set aside unopened: SQLite would stall
    // on it or read it without end. The store file itself is checked just below.
    for (const char* side : {"-wal", "-shm"})
      if (std::string line = SetAsideOddFile(path + side, kMaxStoreBytes); !line.empty()) impl->Log(line);
    // Before SQLite sees the log: it would replay the verified part and drop the rest unsaid, or,
    // beside an empty store, delete it unread. A store file that is no database at all goes
    // aside whole, with its log, just below.
    if (!CheckFileHeader(path)) {
      std::string line = RecoverLogOfEmptyStore(path);
      if (line.empty()) line = SetAsideDamagedWal(path);
      if (!line.empty()) impl->Log(line);
    }
  }
  OpenedStoreFile file = OpenStoreFile(path, &impl->cache);
  if (file.problem.kind == StoreProblem::Kind::Damaged) {
    std::string aside, error;
    if (!MoveStoreAside(path, &aside, &error)) {
      impl->Log("prefs: store " + path + " was damaged (" + file.problem.message + ") and could not be moved aside (" +
                error + "); started empty, changes will not be kept");
      impl->writable = false;
      return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
    }
    impl->Log("prefs: store " + path + " was damaged (" + file.problem.message + "); moved it to " + aside +
              " and started empty");
    file = OpenStoreFile(path, &impl->cache);
  }
  if (file.problem) {
    LoadStoreReadOnly(path, &impl->cache);
    impl->Log("prefs: cannot write store " + path + " (" + file.problem.message + "); changes will not be kept");
    impl->writable = false;
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
  }

  impl->db = std::move(file.db);
  int rc = SQLITE_OK;
  impl->upsert = SqlitePrepare(impl->db.get(), kPrefsUpsertSql, &rc);
  if (impl->upsert) impl->erase = SqlitePrepare(impl->db.get(), kPrefsDeleteSql, &rc);
  if (!impl->erase) impl->StopWriting(SqliteError(impl->db.get(), rc));
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t fallback) const {
  const PrefValue* v = impl_->Find(key);
  return v ? v->AsInt() : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const PrefValue* v = impl_->Find(key);
  return v ? v->AsFloat() : fallback;
}

bool PrefsStore::HasKey(std::string_view key) const { return impl_->Find(key) != nullptr; }

void PrefsStore::SetInt(std::string_view key, int32_t value) { impl_->Set(key, PrefValue::OfInt(value)); }

void PrefsStore::SetFloat(std::string_view key, float value) { impl_->Set(key, PrefValue::OfFloat(value)); }

// An absent key costs no commit. If the commit fails, the key still leaves the map, as with a
// failed Set.
void PrefsStore::DeleteKey(std::string_view key) {
  auto it = impl_->cache.find(key);
  if (it == impl_->cache.end()) return;
  impl_->Persist(key, nullptr);
  impl_->cache.erase(it);
}

void PrefsStore::Checkpoint() {
  if (!impl_->db) return;
  // TRUNCATE waits for other connections through the busy timeout set at open, so the call can
  // hold up its thread. A failure leaves the connection open for further commits.
  int rc = sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy: another reader holds the log; the next checkpoint will do. Every write is committed either way.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    impl_->Log("prefs: cannot checkpoint store " + impl_->path + " (" + SqliteError(impl_->db.get(), rc) + ")");
}

bool PrefsStore::writable() const { return impl_->writable; }

uint64_t PrefsStore::commits() const { return impl_->commits; }

const std::string& PrefsStore::path() const { return impl_->path; }

// Setting keys from `fn` does not upset the loop, since map insertion keeps iterators valid; a new
// key is visited in this pass if it sorts after the current one.
void PrefsStore::ForEach(const std::function<void(const std::string&, bool, int32_t, float)>& fn) const {
  for (const auto& [key, value] : impl_->cache) fn(key, value.isFloat(), value.AsInt(), value.AsFloat());
}

}  // namespace ql
