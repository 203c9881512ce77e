#include "store/byte_search.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

// Neither needle nor NUL: the bytes next to them, and bytes with the high bit set, which a
// signed comparison would take for others.
constexpr char kFiller[] = {'a',  'Z', '\\', ']',    '\x0B', '\x0C', '\x1A', ' ',
                            '\t', '=', ';',  '\x8A', '\x8D', '\xDB', '\x80', '\xFF'};

std::string fillerText(size_t size) {
    std::string text(size, ' ');
    for (size_t i = 0; i < size; ++i) text[i] = kFiller[i % sizeof kFiller];
    return text;
}

// Every length to a few steps of sixty-four bytes past, every place of a needle and starting
// points before, at and after it: what the steps find and what the bytes after the last whole
// step find alike.
TEST(ByteSearch, FindsTheFirstNeedleFromWhereItStarts) {
    for (size_t size = 0; size <= 150; ++size) {
        const std::string filler = fillerText(size);
        EXPECT_EQ((findByte<'\r', '\n', '\0'>(filler, 0)), size) << size;
        EXPECT_EQ(findByte<'['>(filler, 0), size) << size;
        for (size_t at = 0; at < size; ++at) {
            for (const char needle : {'\r', '\n', '\0'}) {
                std::string text = filler;
                text[at] = needle;
                // A second one further on, found once the search starts past the first.
                const size_t second = at + 17 < size ? at + 17 : size;
                if (second < size) text[second] = '\n';
                for (const size_t from : {size_t{0}, at, at + 1}) {
                    const size_t expected = from <= at ? at : second;
                    EXPECT_EQ((findByte<'\r', '\n', '\0'>(text, from)), expected)
                        << "size " << size << ", needle " << int(needle) << " at " << at
                        << ", from " << from;
                }
            }
            std::string text = filler;
            text[at] = '[';
            EXPECT_EQ(findByte<'['>(text, 0), at);
            EXPECT_EQ((findByte<'\r', '\n'>(text, 0)), size);
        }
    }
}

}  // namespace
}  // namespace morvane
