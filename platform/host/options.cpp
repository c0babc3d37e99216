/*
 * Turns the program's arguments into a HostOptions and refuses numbers out of range.
 * ParseHostOptions walks the arguments once, left to right, and hands numbers, sizes and
 * rectangles to the small parsers before it. The first bad argument ends the walk with one line in
 * the error string. The one rule that spans several flags is tested after the walk, when their
 * order no longer matters.
 */
#include "platform/host/options.h"

#include <charconv>
#include <cstring>

namespace ql {

namespace {

// The whole string must be the number: "12px" stops from_chars early and fails, as do an empty
// string and a value too large for long long. `out` counts only when true comes back.
bool ParseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

bool ParseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  long long a, b;
  if (x == std::string::npos || !ParseInt(s.substr(0, x), a) || !ParseInt(s.substr(x + 1), b)) return false;
  // Checked while still long long, so the casts to int cut nothing off, and before w and h are
  // written, so a refused size leaves them as they were. "1080x2340" splits at 4 into 1080 and
  // 2340.
  if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

bool ParseRect(const std::string& s, SafeAreaRect& r) {
  long long v[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t comma = s.find(',', start);
    // Parts 0 to 2 must end at a comma and part 3 must not, so three numbers and five numbers both
    // fail.
    if ((i < 3) != (comma != std::string::npos)) return false;
    std::string part = s.substr(start, i < 3 ? comma - start : std::string::npos);
    if (!ParseInt(part, v[i]) || v[i] < 0 || v[i] > 16384) return false;
    start = comma + 1;
  }
  r = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  return r.w > 0 && r.h > 0;
}

}  // namespace

const char* HostUsage() {
  return "usage: quillop [--data-dir DIR] [--seed N] [--screen WxH] [--safe-area X,Y,W,H] [--assets DIR] [--log]\n"
         "       quillop --headless [--data-dir DIR] [--seed N] [--screen WxH] --script FILE|-\n"
         "       quillop --notifications [--data-dir DIR]   (lists the pending notifications)\n"
         "       quillop --check-assets [--assets DIR]      (reads and checks every data file)\n";
}

bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves `i` past it, so the loop doesn't
    // read it again as a flag.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--log") {
      out.echoLog = true;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
      if (out.dataDir.empty()) {
        *error = "--data-dir needs a folder";
        return false;
      }
    } else if (a == "--assets") {
      if (!value(out.assetsDir)) return false;
    } else if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--seed") {
      long long s;
      if (!value(v)) return false;
      if (!ParseInt(v, s) || s < 0) {
        *error = "--seed takes a whole number 0 or more, got \"" + v + "\"";
        return false;
      }
      out.seed = static_cast<uint64_t>(s);
    } else if (a == "--screen") {
      if (!value(v)) return false;
      if (!ParseSize(v, out.width, out.height)) {
        *error = "--screen takes WIDTHxHEIGHT in pixels (16 to 16384), got \"" + v + "\"";
        return false;
      }
      out.screenGiven = true;
    } else if (a == "--safe-area") {
      if (!value(v)) return false;
      SafeAreaRect r;
      if (!ParseRect(v, r)) {
        *error = "--safe-area takes X,Y,W,H in pixels, got \"" + v + "\"";
        return false;
      }
      out.safeArea = r;
    } else if (a == "--notifications") {
      out.listNotifications = true;
    } else if (a == "--check-assets") {
      out.checkAssets = true;
    } else {
      *error = "unexpected argument \"" + a + "\"";
      return false;
    }
  }
  // Help and the asset check run no script, so they are let through without one.
  if (out.headless && out.script.empty() && !out.help && !out.checkAssets) {
    *error = "--headless needs --script FILE (or - for standard input)";
    return false;
  }
  return true;
}

}  // namespace ql
