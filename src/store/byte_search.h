#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

#if defined(__SSE2__)
namespace detail {

// 0xFF in each byte of the sixteen at `at` that is one of `Needles`.
template <char... Needles>
inline __m128i bytesEqual(const char* at) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i equal = _mm_setzero_si128();
    ((equal = _mm_or_si128(equal, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Needles)))), ...);
    return equal;
}

inline uint64_t bitsOf(__m128i equal) { return static_cast<unsigned>(_mm_movemask_epi8(equal)); }

}  // namespace detail
#endif

// The position of the first byte at or after `from` that is one of `Needles`; the text's size
// when there is none. Every read of the settings file scans it up to its section, so this is
// the store's own rather than memchr, which in the C runtime a MinGW build links (msvcrt)
// compares one byte at a time. Where SSE2 is (every x86-64 processor), sixty-four bytes a step
// while the text lasts, then sixteen, then one.
template <char... Needles>
size_t findByte(std::string_view text, size_t from) {
    static_assert(sizeof...(Needles) > 0);
    const char* data = text.data();
    const size_t size = text.size();
    size_t at = from;
#if defined(__SSE2__)
    using detail::bitsOf;
    using detail::bytesEqual;
    // Fetching ahead: a whole-file read leaves the file's beginning out of the processor's
    // nearer caches, and the scan would otherwise wait for it.
    constexpr size_t kAhead = 2048;
    for (; at + 64 <= size; at += 64) {
        if (at + kAhead < size) _mm_prefetch(data + at + kAhead, _MM_HINT_T0);
        const __m128i e0 = bytesEqual<Needles...>(data + at);
        const __m128i e1 = bytesEqual<Needles...>(data + at + 16);
        const __m128i e2 = bytesEqual<Needles...>(data + at + 32);
        const __m128i e3 = bytesEqual<Needles...>(data + at + 48);
        // One test for the four: most steps find nothing.
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3)))) {
            const uint64_t mask =
                bitsOf(e0) | bitsOf(e1) << 16 | bitsOf(e2) << 32 | bitsOf(e3) << 48;
            return at + static_cast<size_t>(std::countr_zero(mask));
        }
    }
    for (; at + 16 <= size; at += 16) {
        if (const uint64_t mask = bitsOf(bytesEqual<Needles...>(data + at))) {
            return at + static_cast<size_t>(std::countr_zero(mask));
        }
    }
#endif
    for (; at < size; ++at) {
        if (((data[at] == Needles) || ...)) return at;
    }
    return size;
}

}  // namespace morvane
