// What the web build's C++ library (libc++ 13) lacks, in one place: coroutines live in
// <experimental/coroutine>, std::bit_cast is missing and floating-point to_chars/from_chars are
// deleted. Natively every name here is the standard one.
#pragma once

#include <bit>
#include <charconv>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

namespace ql {

// The shortest text that reads back as the same value, exactly as the standard's
// std::to_chars(first, last, value) writes it ("10", "2.5", "1e+20", "-0", "inf", "nan").
std::to_chars_result ShortestChars(char* first, char* last, double value);
std::to_chars_result ShortestChars(char* first, char* last, float value);
// As std::from_chars(first, last, value) with the general format.
std::from_chars_result ParseDouble(const char* first, const char* last, double& value);

// The versions written here, used where the library has none; tests compare them with it.
namespace portable {
std::to_chars_result ShortestChars(char* first, char* last, double value, bool asFloat);
std::from_chars_result ParseDouble(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace ql
