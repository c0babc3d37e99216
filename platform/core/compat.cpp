/*
 * Writes and reads floating-point text through the standard charconv calls where the library has
 * them, and otherwise through versions built on snprintf, strtod and strtof. The writer searches
 * for the fewest digits that survive a round trip, lays them out in both scientific and fixed
 * form, and keeps the shorter. The reader screens out what strtod accepts but from_chars does not,
 * then lets strtod do the parsing.
 */
#include "platform/core/compat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ql {

namespace portable {

namespace {

std::to_chars_result Put(char* first, char* last, const std::string& s) {
  // Nothing is written when the text does not fit; no terminating NUL is added when it does.
  if (static_cast<size_t>(last - first) < s.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, s.data(), s.size());
  return {first + s.size(), std::errc{}};
}

}  // namespace

std::to_chars_result ShortestChars(char* first, char* last, double value, bool asFloat) {
  if (asFloat) value = static_cast<float>(value);
  std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return Put(first, last, sign + "nan");
  if (std::isinf(value)) return Put(first, last, sign + "inf");
  if (value == 0) return Put(first, last, sign + "0");
  // The fewest significant digits that read back as the same value.
  char buf[40];
  // 9 significant digits are enough to round-trip any float and 17 any double, so the search ends
  // with a matching text in buf.
  int maxDigits = asFloat ? 9 : 17;
  for (int p = 1; p <= maxDigits; ++p) {
    // The precision counts digits after the point, so p - 1 gives p significant digits.
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, std::fabs(value));
    if (asFloat ? std::strtof(buf, nullptr) == static_cast<float>(std::fabs(value))
                : std::strtod(buf, nullptr) == std::fabs(value))
      break;
  }
  // buf is d[.ddd]e±XX: the digits and the power of ten of the first one.
  std::string digits;
  const char* e = std::strchr(buf, 'e');
  for (const char* c = buf; c < e; ++c)
    if (*c != '.') digits += *c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exp = std::atoi(e + 1);
  int n = static_cast<int>(digits.size());

  // For 1234.5 the digits are "12345" and exp is 3, giving "1.2345e+03" here and "1234.5" as the
  // fixed form.
  std::string sci = digits.substr(0, 1);
  if (n > 1) sci += "." + digits.substr(1);
  char ebuf[16];
  std::snprintf(ebuf, sizeof ebuf, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
  sci += ebuf;
  std::string fixed;
  if (exp >= 0) {
    if (n <= exp + 1) {
      // A whole number is written exactly, as "%.0f" does (123456790528, not 123456790000).
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      fixed = whole;
    } else {
      fixed = digits.substr(0, static_cast<size_t>(exp + 1)) + "." + digits.substr(static_cast<size_t>(exp + 1));
    }
  } else {
    // 0.00123 has exp -3, so two zeros go between the point and "123".
    fixed = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  }
  // A tie goes to the fixed form: 10000 stays "10000" against "1e+04", while 100000 becomes
  // "1e+05".
  return Put(first, last, sign + (sci.size() < fixed.size() ? sci : fixed));
}

std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
  // from_chars takes no leading space or '+', and reads no hexadecimal in the general format.
  const char* p = first;
  if (p < last && *p == '-') ++p;
  if (p == last ||
      !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  // strtod would read the hexadecimal number whole; here "-0x1F" gives -0.0 and stops at the x.
  if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {  // only the 0 is a number
    value = p == first ? 0.0 : -0.0;
    return {p + 1, std::errc{}};
  }
  // strtod needs a terminated string, which the range need not be, so it reads a copy and the end
  // is mapped back by offset.
  std::string text(first, last);
  char* end = nullptr;
  // strtod leaves errno alone on success, so an old ERANGE would pass for a failure.
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // value is left untouched here, though the returned pointer is already past the number.
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = v;
  return {stop, std::errc{}};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::to_chars_result ShortestChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result ShortestChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
std::to_chars_result ShortestChars(char* first, char* last, double value) {
  return portable::ShortestChars(first, last, value, false);
}
std::to_chars_result ShortestChars(char* first, char* last, float value) {
  return portable::ShortestChars(first, last, value, true);
}
std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
  return portable::ParseDouble(first, last, value);
}
#endif

}  // namespace ql
