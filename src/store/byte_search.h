#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane {

// The position of the first byte at or after `from` that is one of `Needles`; the text's size
// when there is none. Every read of the settings file scans it up to its section, so this is
// the store's own rather than memchr, which in the C runtime a MinGW build links (msvcrt)
// compares one byte at a time. Where SSE2 is (every x86-64 processor), sixteen bytes at a time,
// four of those a step while the text lasts, fetching ahead: a whole-file read leaves the file's
// beginning out of the processor's nearer caches, and the scan would otherwise wait for it.
template <char... Needles>
size_t findByte(std::string_view text, size_t from) {
    static_assert(sizeof...(Needles) > 0);
    const char* data = text.data();
    const size_t size = text.size();
    size_t at = from;
#if defined(__SSE2__)
    const auto hits = [data](size_t start) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + start));
        __m128i equal = _mm_setzero_si128();
        ((equal = _mm_or_si128(equal, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Needles)))), ...);
        return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal)));
    };
    constexpr size_t kAhead = 1024;
    for (; at + 64 <= size; at += 64) {
        if (at + kAhead < size) _mm_prefetch(data + at + kAhead, _MM_HINT_T0);
        const uint64_t mask =
            hits(at) | hits(at + 16) << 16 | hits(at + 32) << 32 | hits(at + 48) << 48;
        if (mask) return at + static_cast<size_t>(std::countr_zero(mask));
    }
    for (; at + 16 <= size; at += 16) {
        if (const uint64_t mask = hits(at)) {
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
