// The web build prints and reads numbers with ql::portable; it must match the standard library's
// output here, byte for byte, or scripts and logs would differ between the builds.
#include "platform/core/compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference text. With asFloat the value is narrowed first, which selects the float overload:
// 0.1 then prints as "0.1", the shortest text that reads back as the same float, and not with the
// digits of the widened double. Nothing ends the text with a zero byte, so its length comes from
// the returned pointer.
std::string Std(double v, bool asFloat) {
  char buf[64];
  auto r =
      asFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The portable function takes a double in both cases and is told by the flag to print the shortest
// text for a float.
std::string Ours(double v, bool asFloat) {
  char buf[64];
  auto r = ql::portable::ShortestChars(buf, buf + sizeof buf, v, asFloat);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buf, r.ptr);
}

TEST(Compat, ShortestTextMatchesTheLibrary) {
  const double cases[] = {0.0,
                          -0.0,
                          1,
                          10,
                          100,
                          1e5,
                          1e15,
                          1e16,
                          1e21,
                          1e22,
                          123456789012.0,
                          0.1,
                          0.5,
                          2.5,
                          -2.5,
                          1.0 / 3,
                          0.001,
                          1e-4,
                          1e-5,
                          1e-7,
                          3.14159,
                          16777216,
                          16777217,
                          1e38,
                          1e-38,
                          5e-324,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          0.30000000000000004,
                          9.5,
                          99.99,
                          1234.5678,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  // Each value is printed at both precisions, as the shortest text can differ: 16777217 needs all
  // its digits as a double, but as a float it rounds to 16777216.
  for (double v : cases) {
    EXPECT_EQ(Ours(v, false), Std(v, false)) << "double " << v;
    EXPECT_EQ(Ours(v, true), Std(v, true)) << "float " << v;
  }
  // Random bit patterns reach every exponent; scaled integers reach the fixed/scientific border.
  std::mt19937_64 gen(7);
  for (int i = 0; i < 20000; ++i) {
    // One draw serves both types: all 64 bits as a double, the low 32 as a float. NaN patterns are
    // skipped here, and the table above holds one quiet NaN.
    uint64_t bits = gen();
    double d = std::bit_cast<double>(bits);
    float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (!std::isnan(d)) {
      // This stops at the first mismatch, and the printed bits are enough to rebuild the value
      // that failed.
      ASSERT_EQ(Ours(d, false), Std(d, false)) << bits;
    }
    if (!std::isnan(f)) {
      ASSERT_EQ(Ours(f, true), Std(f, true)) << bits;
    }
    // An integer from 0 to 99999 times a power of ten from -20 to 19. The library picks the
    // shorter form and prefers fixed on a tie, so 10000 prints as "10000" but 100000 as "1e+05".
    double scaled = static_cast<double>(gen() % 100000) * std::pow(10.0, static_cast<int>(gen() % 40) - 20);
    ASSERT_EQ(Ours(scaled, false), Std(scaled, false));
    ASSERT_EQ(Ours(scaled, true), Std(scaled, true));
  }
}

TEST(Compat, ShortTextRefusedWhenTheBufferIsSmall) {
  // Three bytes cannot hold the six characters of "1234.5", and the function must report that
  // instead of writing past the end.
  char buf[3];
  EXPECT_EQ(ql::portable::ShortestChars(buf, buf + sizeof buf, 1234.5, false).ec, std::errc::value_too_large);
}

TEST(Compat, ParsingMatchesTheLibrary) {
  const char* cases[] = {"1", "-2.5", "0.1",  "1e10", "1E-3", ".5",    "5.",  "+1",   " 1",  "",
                         "-", "abc",  "1.5x", "0x10", "1e",   "1e400", "inf", "-inf", "nan", "00012.50"};
  for (std::string text : cases) {
    // Both results start at a value that no case contains, so a parser that reports success
    // without storing a number is caught.
    double a = -7, b = -7;
    auto ra = ql::portable::ParseDouble(text.data(), text.data() + text.size(), a);
    auto rb = std::from_chars(text.data(), text.data() + text.size(), b);
    // The error and the stopping place must both agree. "1.5x" is read up to the x, "0x10" stops
    // after the 0 and "1e" after the 1, all with success, while "+1" and " 1" are refused because
    // from_chars skips neither a plus sign nor a space.
    EXPECT_EQ(ra.ec, rb.ec) << '"' << text << '"';
    EXPECT_EQ(ra.ptr - text.data(), rb.ptr - text.data()) << '"' << text << '"';
    // Values are compared only after success, and not for NaN, which is unequal even to itself.
    // For "nan" the error and the stopping place are still checked.
    if (rb.ec == std::errc{} && !std::isnan(b)) {
      EXPECT_EQ(a, b) << '"' << text << '"';
    }
  }
}

}  // namespace
