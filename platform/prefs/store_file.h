#pragma once

#include <string>

#include "platform/prefs/pref_value.h"
#include "platform/prefs/sqlite_handle.h"
#include "platform/prefs/store_problem.h"

namespace ql {

struct OpenedStoreFile {
  SqliteDb db;  // set only when there is no problem
  StoreProblem problem;
};

// Opens `path` for reading and writing (creating it when missing), checks it, switches it
// to WAL and loads every key into `cache`. On a problem the cache is left empty.
OpenedStoreFile OpenStoreFile(const std::string& path, PrefsCache* cache);

// For a store that cannot be written: loads whatever can be read, possibly nothing.
void LoadStoreReadOnly(const std::string& path, PrefsCache* cache);

}  // namespace ql
