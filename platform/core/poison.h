// Storage kept for reuse is poisoned under AddressSanitizer: a pointer held past its owner's end
// still fails loudly.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QL_POISON(p, n) ((void)(p), (void)(n))
#define QL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
