#include "platform/device/url_check.h"

#include <string>

#include "platform/core/log.h"

namespace ql {

namespace {

constexpr size_t kMaxLength = 2048;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[i]) != prefix[i]) return false;
  return true;
}

// A log line must stay one printable line whatever the link held.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 80)) out += c > ' ' && c < 0x7f ? c : '?';
  if (url.size() > 80) out += "...";
  return out;
}

}  // namespace

const char* UrlProblem(std::string_view url) {
  if (url.empty()) return "empty";
  if (url.size() > kMaxLength) return "too long";
  // Spaces are not valid in a link either (they are written %20).
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return "control character or space";
    if (byte >= 0x80) return "not plain ASCII";
  }
  struct Scheme {
    std::string_view prefix;
    bool needsAuthority;  // "//" and something after it
  };
  static constexpr Scheme kSchemes[] = {{"http:", true}, {"https:", true}, {"mailto:", false}, {"market:", true}};
  for (const Scheme& s : kSchemes) {
    if (!StartsWithNoCase(url, s.prefix)) continue;
    std::string_view rest = url.substr(s.prefix.size());
    if (s.needsAuthority) {
      if (rest.substr(0, 2) != "//") return "no address after the scheme";
      // The host: after any "user@", before any ":port", and not empty.
      std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
      if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
      if (authority.substr(0, authority.find(':')).empty()) return "no host";
    } else {
      // A mail link names an address (someone@somewhere) before any "?headers".
      std::string_view to = rest.substr(0, rest.find('?'));
      size_t at = to.find('@');
      if (at == std::string_view::npos || at == 0 || at + 1 == to.size()) return "no address";
    }
    return nullptr;
  }
  return "scheme not allowed";
}

std::string WebPageFor(std::string_view url) {
  constexpr std::string_view kStoreLink = "market://details?id=";
  if (!StartsWithNoCase(url, kStoreLink) || url.size() == kStoreLink.size()) return std::string(url);
  return "https://play.google.com/store/apps/details?id=" + std::string(url.substr(kStoreLink.size()));
}

bool AcceptUrl(std::string_view url, Log* log) {
  const char* problem = UrlProblem(url);
  if (problem && log) log->Write(std::string("device: refused to open \"") + Printable(url) + "\" (" + problem + ")");
  return problem == nullptr;
}

}  // namespace ql
