// A store file that is missing or empty beside a log that holds commits: SQLite deletes such a
// log unread (a database of zero pages has nothing for it to apply to), so the coins in it would
// go without a word. The log is set aside instead, and when its verified commits hold every page
// of the store, the store is rebuilt from them.
#pragma once

#include <string>

namespace ql {

// Returns one line saying what was done, or empty when the store has pages or there is no log
// with a frame in it.
std::string RecoverLogOfEmptyStore(const std::string& storePath);

}  // namespace ql
