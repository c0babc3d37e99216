// Where a damaged file is moved aside so it is kept for a look later and never overwritten.
#pragma once

#include <initializer_list>
#include <string>

namespace ql {

// True when something occupies the name, a dangling link too; a name that cannot be checked
// counts as taken.
bool PathTaken(const std::string& name);

// "<path>.damaged-<N>" with the first N for which that name, and it with each of `sides`
// appended, are free; empty when none of the first 100,000 is (bounded so a folder that cannot
// be listed does not spin forever).
std::string FreeDamagedName(const std::string& path, std::initializer_list<const char*> sides = {});

// Renames `path` to FreeDamagedName(path, sides), which *aside receives. False with one line in
// *error when no name is free or the rename fails; the side files are the caller's to move.
bool MoveToDamagedName(const std::string& path, std::initializer_list<const char*> sides, std::string* aside,
                       std::string* error);

}  // namespace ql
