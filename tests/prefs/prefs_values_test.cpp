// Reading and writing through every kind of store, including after reopening the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace ql {
namespace {

using testing::LogLines;
using testing::TempDir;

// Writes tables of values and keys into a store and checks what reads give back, once for each
// StoreKind. The fixture opens the store, a test does all its writes, then calls ReadBack(), which
// returns the same store or closes it and opens the file anew. Expected results are thus the same
// whether values come from memory or from disk. A log line from a file-backed store fails the test
// at teardown.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
// Both fallbacks are nonzero and match no stored case's expected value, so a fallback can't pass
// for a stored value or for the default of 0.
constexpr int32_t kIntFallback = 7;
constexpr float kFloatFallback = 1.5f;

float Bits(uint32_t b) { return std::bit_cast<float>(b); }

// Only the field that matches op is used; the other keeps a zero.
struct Write {
  enum Op { Int, Float, Delete } op;
  int32_t i = 0;
  float f = 0.0f;
};
Write I(int32_t v) { return {Write::Int, v, 0.0f}; }
Write F(float v) { return {Write::Float, 0, v}; }
Write Del() { return {Write::Delete}; }

// The key doubles as the trace label. It must be unique, because all cases are written to one
// store before any is read. When has is false, asInt and asFloat are the fallbacks.
struct TypeCase {
  const char* key;
  std::vector<Write> writes;
  bool has;
  int32_t asInt;
  float asFloat;  // compared bit for bit
};

const std::vector<TypeCase>& TypeCases() {
  // Reading as the other type converts. An int rounds to the nearest float: 16777217 is 2^24 + 1,
  // which float cannot hold, so it reads 16777216. A float truncates toward zero and saturates:
  // -2.75 reads -2, 3e9 reads 2147483647, and NaN reads 0. 2147483520 is the largest float below
  // 2^31, so it still converts exactly.
  static const std::vector<TypeCase> cases = {
      {"missing", {}, false, kIntFallback, kFloatFallback},
      {"int", {I(42)}, true, 42, 42.0f},
      {"int zero", {I(0)}, true, 0, 0.0f},
      {"negative int", {I(-5)}, true, -5, -5.0f},
      {"int max", {I(kIntMax)}, true, kIntMax, 2147483648.0f},
      {"int min", {I(kIntMin)}, true, kIntMin, -2147483648.0f},
      {"int rounds as float", {I(16777217)}, true, 16777217, 16777216.0f},
      {"float", {F(2.75f)}, true, 2, 2.75f},
      {"negative float truncates toward zero", {F(-2.75f)}, true, -2, -2.75f},
      {"small negative float", {F(-0.5f)}, true, 0, -0.5f},
      {"negative zero keeps its sign", {F(-0.0f)}, true, 0, -0.0f},
      {"tenth", {F(0.1f)}, true, 0, 0.1f},
      {"denormal", {F(FLT_TRUE_MIN)}, true, 0, FLT_TRUE_MIN},
      {"float max", {F(FLT_MAX)}, true, kIntMax, FLT_MAX},
      {"float just under 2^31", {F(2147483520.0f)}, true, 2147483520, 2147483520.0f},
      {"float at 2^31 saturates", {F(2147483648.0f)}, true, kIntMax, 2147483648.0f},
      {"float above range saturates", {F(3e9f)}, true, kIntMax, 3e9f},
      {"float at -2^31", {F(-2147483648.0f)}, true, kIntMin, -2147483648.0f},
      {"float below range saturates", {F(-3e9f)}, true, kIntMin, -3e9f},
      {"infinity", {F(std::numeric_limits<float>::infinity())}, true, kIntMax, std::numeric_limits<float>::infinity()},
      {"negative infinity",
       {F(-std::numeric_limits<float>::infinity())},
       true,
       kIntMin,
       -std::numeric_limits<float>::infinity()},
      {"nan reads 0", {F(Bits(0x7fc00000))}, true, 0, Bits(0x7fc00000)},
      {"nan payload and sign kept", {F(Bits(0xffc12345))}, true, 0, Bits(0xffc12345)},
      {"float then int", {F(1.25f), I(9)}, true, 9, 9.0f},
      {"int then float", {I(5), F(1.25f)}, true, 1, 1.25f},
      // Same 32 bits, other type: only the type tells them apart.
      {"float then int of its bits", {F(1.0f), I(0x3f800000)}, true, 0x3f800000, 1065353216.0f},
      {"int then float of its bits", {I(0x3f800000), F(1.0f)}, true, 1, 1.0f},
      {"zero then negative zero", {F(0.0f), F(-0.0f)}, true, 0, -0.0f},
      {"overwritten int", {I(1), I(2), I(3)}, true, 3, 3.0f},
      {"deleted", {I(3), Del()}, false, kIntFallback, kFloatFallback},
      {"deleted then written", {I(3), Del(), F(4.5f)}, true, 4, 4.5f},
      {"deleted while missing", {Del()}, false, kIntFallback, kFloatFallback},
  };
  return cases;
}

// Keys are data, whatever their bytes: quotes, SQL, NULs, empty.
const std::vector<std::string>& OddKeys() {
  // The key with a NUL needs its explicit length, or the string would end after "a".
  static const std::vector<std::string> keys = {
      "",
      "a",
      "A",
      std::string("a\0b", 3),
      "it's",
      "\"quoted\"",
      "'; DROP TABLE prefs; --",
      "ключ",
      "%s%n",
      std::string(1000, 'k'),
      "trailing space ",
  };
  return keys;
}

enum class StoreKind { InMemory, File, Reopened };
const char* Name(StoreKind k) {
  switch (k) {
    case StoreKind::InMemory:
      return "InMemory";
    case StoreKind::File:
      return "File";
    case StoreKind::Reopened:
      return "Reopened";
  }
  // Each enumerator returns above, so only a value outside the enum gets here.
  return "?";
}
// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter.
void PrintTo(StoreKind k, std::ostream* out) { *out << Name(k); }

class PrefsValuesTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store_ =
        GetParam() == StoreKind::InMemory ? PrefsStore::InMemory() : PrefsStore::Open(dir_.File("prefs.db"), log_.Fn());
    ASSERT_TRUE(store_->writable());
  }

  // The store to read back from: the same one, or the file opened anew.
  PrefsStore& ReadBack() {
    if (GetParam() == StoreKind::Reopened) {
      // Close first: assigning alone would open the second store while the old one still held the
      // file. References from before this call dangle afterwards.
      store_.reset();
      store_ = PrefsStore::Open(dir_.File("prefs.db"), log_.Fn());
    }
    return *store_;
  }

  // The streamed front() is evaluated only when the check fails, and then lines is not empty.
  void TearDown() override { EXPECT_TRUE(log_.lines.empty()) << log_.lines.front(); }

  // Members are destroyed in reverse order, so store_ goes first, while the log its callback
  // points to and the folder still exist.
  TempDir dir_;
  LogLines log_;
  std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsValuesTest, FollowsTheTypeRule) {
  for (const TypeCase& c : TypeCases()) {
    for (const Write& w : c.writes) {
      switch (w.op) {
        case Write::Int:
          store_->SetInt(c.key, w.i);
          break;
        case Write::Float:
          store_->SetFloat(c.key, w.f);
          break;
        case Write::Delete:
          store_->DeleteKey(c.key);
          break;
      }
    }
  }
  PrefsStore& store = ReadBack();
  for (const TypeCase& c : TypeCases()) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.HasKey(c.key), c.has);
    EXPECT_EQ(store.GetInt(c.key, kIntFallback), c.asInt);
    // Comparing bits tells -0.0f from 0.0f and lets a NaN match itself, payload included; == would
    // do neither.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(c.key, kFloatFallback)), std::bit_cast<uint32_t>(c.asFloat))
        << store.GetFloat(c.key, kFloatFallback) << " vs " << c.asFloat;
  }
  EXPECT_EQ(store.GetInt("never written"), 0);
  EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("never written")), 0u);
}

TEST_P(PrefsValuesTest, KeepsOddKeysApartAndVisitsThemSorted) {
  using Row = std::tuple<std::string, bool, int32_t, float>;
  // Each row holds the value in both types. The key at n = 1 stores 1.5f and expects int 1; the
  // one at n = 2 stores 20 and expects 20.0f.
  std::vector<Row> expected;
  int32_t n = 0;
  for (const std::string& key : OddKeys()) {
    if (n % 2 == 0) {
      store_->SetInt(key, n * 10);
      expected.emplace_back(key, false, n * 10, static_cast<float>(n * 10));
    } else {
      store_->SetFloat(key, n + 0.5f);
      expected.emplace_back(key, true, n, n + 0.5f);
    }
    ++n;
  }
  // Keys are unique, so they alone decide the order. std::string compares bytes as unsigned, which
  // puts "" first, "A" before "a" and the non-ASCII key last.
  std::sort(expected.begin(), expected.end());

  PrefsStore& store = ReadBack();
  std::vector<Row> seen;
  store.ForEach(
      [&](const std::string& key, bool isFloat, int32_t i, float f) { seen.emplace_back(key, isFloat, i, f); });
  EXPECT_EQ(seen, expected);
  // Neither key was written. The first would be found if lookup stopped at the NUL and matched
  // "a", the second if NULs were dropped from "a\0b".
  EXPECT_FALSE(store.HasKey(std::string_view("a\0", 2)));
  EXPECT_FALSE(store.HasKey("ab"));
}

// GoogleTest wants unique suffixes of letters, digits and underscores, which limits what Name()
// may return.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsValuesTest,
                         ::testing::Values(StoreKind::InMemory, StoreKind::File, StoreKind::Reopened),
                         [](const auto& info) { return std::string(Name(info.param)); });

}  // namespace
}  // namespace ql
