#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ql {

using PrefsLogFn = std::function<void(const std::string& line)>;

// A persistent map from string keys to int32 or float values, kept in an SQLite file.
//
// Type rule: a key holds one value of one type, and the last write decides that type.
// GetFloat on an int key gives the int converted to float (nearest float). GetInt on a
// float key gives the float truncated toward zero, saturated to the int32 range; NaN reads 0.
//
// Durability: every Set/Delete is committed before it returns, so a process killed at any
// moment keeps every write that returned. Writing the value a key already holds (same type,
// same bits) does not touch the disk. Main thread only.
class PrefsStore {
 public:
  // Opens or creates the store at `path`. Never throws. A damaged file (not a database,
  // corrupt, foreign schema) is moved aside to "<path>.damaged-<N>" and a new empty store
  // is started. A file that cannot be written still serves what could be read and keeps
  // writes in memory for this run; writable() then returns false. Either case logs one
  // line through `log` (stderr when empty).
  static std::unique_ptr<PrefsStore> Open(const std::string& path, PrefsLogFn log = {});
  // No file; writes live as long as the object. writable() is true, path() is empty.
  static std::unique_ptr<PrefsStore> InMemory();
  ~PrefsStore();

  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void DeleteKey(std::string_view key);
  // Folds the write-ahead log into the store file and empties it, so a process that stops
  // afterwards, even killed, leaves nothing in the log. The runtime calls it at pause and quit.
  void Checkpoint();
  // False once changes are no longer reaching the file (they are kept in memory only).
  bool writable() const;
  const std::string& path() const;
  // Changes committed to the file so far; a host that must copy the file elsewhere watches it.
  uint64_t commits() const;
  // Visits every key in byte order. `i` and `f` are the value as GetInt and GetFloat
  // would read it; `isFloat` tells which one was written. `fn` must not delete keys.
  void ForEach(const std::function<void(const std::string& key, bool isFloat, int32_t i, float f)>& fn) const;

 private:
  struct Impl;
  explicit PrefsStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql
