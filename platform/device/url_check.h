// Which links the app may hand to the system. Links come from game data, so anything that is not a
// plain web, mail or store link is refused before it reaches the platform.
#pragma once

#include <string>
#include <string_view>

namespace ql {

class Log;

// Null when the link may be opened; otherwise why not.
const char* UrlProblem(std::string_view url);
inline bool IsOpenableUrl(std::string_view url) { return UrlProblem(url) == nullptr; }

// A store link ("market://details?id=APP") as the store's web page for the same app, for a
// system with no store app (the desktop); any other link unchanged.
std::string WebPageFor(std::string_view url);

// UrlProblem, with a "device: ..." log line for a refusal (when there is a log).
bool AcceptUrl(std::string_view url, Log* log);

}  // namespace ql
