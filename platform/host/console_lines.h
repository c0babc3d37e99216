// Which of the app's log lines a browser's console shows: problems (a file that cannot be
// written, a value held within limits, a missing clip ...) but not the chatter of play (contacts,
// vibration, advert events), which stays in the app's log only.
#pragma once

#include <string_view>

namespace ql {

bool IsProblemLine(std::string_view line);

}  // namespace ql
