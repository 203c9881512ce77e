/*
 * Turns painted icon images into file bytes: a PNG file, built from filtered rows that a small
 * deflate compressor in this file packs into a zlib stream, and an .ico file whose small images
 * are bitmaps with a mask and whose 256-pixel images are PNG files. Every step is deterministic,
 * so the same images always give the same bytes, which lets a written file be compared byte for
 * byte. Multi-byte values go out little-endian for the .ico and bitmap structures and big-endian
 * for PNG and zlib.
 */
#include "image_files.h"

#include <array>
#include <cstdlib>

namespace morvane::icongen {

namespace {

// Little-endian: low byte first, so 0x1234 gives 0x34 then 0x12.
void put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first, which keeps the whole value little-endian.
void put32(std::string& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put32BigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Table-driven CRC-32 in the form PNG uses; the table is built once on first call.
uint32_t crc32(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> result{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            result[n] = c;
        }
        return result;
    }();
    // The register starts all ones and is inverted at the end, as PNG's CRC requires.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t adler32(const std::string& bytes) {
    uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        // Both sums are reduced on every byte, so neither can overflow however long the input.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Bits as deflate packs them: each value's lowest bit first.
class BitWriter {
  public:
    void bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            // A fresh zero byte is started whenever the last one is full, so the final byte ends
            // up padded with zero bits.
            if (used_ == 0) out_ += '\0';
            if ((value >> i) & 1) out_.back() = static_cast<char>(out_.back() | (1 << used_));
            used_ = (used_ + 1) % 8;
        }
    }
    // A Huffman code goes out from its highest bit.
    void code(uint32_t value, int count) {
        // Goes through bits() one bit at a time, so the code's top bit lands in the lowest unused
        // position.
        for (int i = count - 1; i >= 0; --i) bits((value >> i) & 1, 1);
    }
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
    int used_ = 0;  // bits used of the last byte
};

// The fixed literal/length code of deflate.
void symbol(BitWriter& out, int value) {
    // Literals 0–143 take 8 bits, 144–255 take 9, 256–279 take 7 and 280–287 take 8. For example,
    // 'A' (65) is sent as the 8-bit code 0x71.
    if (value < 144) {
        out.code(0x30 + value, 8);
    } else if (value < 256) {
        out.code(0x190 + value - 144, 9);
    } else if (value < 280) {
        out.code(value - 256, 7);
    } else {
        out.code(0xC0 + value - 280, 8);
    }
}

// Deflate's length codes 257–285: the base of each and how many extra bits follow it.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Deflate's distance codes 0–29, their bases and extra bits; the largest reaches 24577 + 8191 =
// 32768, the window size.
constexpr std::array<int, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void match(BitWriter& out, int length, int distance) {
    // Picks the highest code whose base does not exceed the length. For example, length 20 stops
    // at code 12 (base 19), sends symbol 269 and then 1 in 2 extra bits.
    int code = 28;
    while (kLengthBase[static_cast<size_t>(code)] > length) --code;
    symbol(out, 257 + code);
    out.bits(static_cast<uint32_t>(length - kLengthBase[static_cast<size_t>(code)]),
             kLengthExtra[static_cast<size_t>(code)]);
    code = 29;
    while (kDistanceBase[static_cast<size_t>(code)] > distance) --code;
    // Fixed distance codes are plain 5-bit codes, sent highest bit first like other Huffman codes.
    out.code(static_cast<uint32_t>(code), 5);
    out.bits(static_cast<uint32_t>(distance - kDistanceBase[static_cast<size_t>(code)]),
             kDistanceExtra[static_cast<size_t>(code)]);
}

// One deflate block with the fixed codes: the longest earlier match of each position (a hash
// chain over three bytes), else the literal.
std::string deflate(const std::string& bytes) {
    // kMaxChain caps how many earlier positions are tried, which bounds the time per position at
    // the cost of sometimes missing a longer match.
    constexpr int kWindow = 32768, kMaxLength = 258, kMaxChain = 128;
    constexpr uint32_t kHashSize = 1 << 15;
    std::vector<int> head(kHashSize, -1);
    // previous links each position to the last earlier position with the same hash, and head holds
    // the newest position for each hash.
    std::vector<int> previous(bytes.size(), -1);
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const auto hash = [&](size_t at) {
        return ((byte(at) << 10) ^ (byte(at + 1) << 5) ^ byte(at + 2)) & (kHashSize - 1);
    };
    const auto remember = [&](size_t at) {
        // The last two positions have no three bytes to hash, so they are never put into a chain.
        if (at + 2 >= bytes.size()) return;
        const uint32_t h = hash(at);
        previous[at] = head[h];
        head[h] = static_cast<int>(at);
    };

    BitWriter out;
    // The block header's bits come lowest first: BFINAL is 1, then BTYPE 01 selects the fixed
    // codes.
    out.bits(1, 1);  // the last block
    out.bits(1, 2);  // fixed codes
    size_t at = 0;
    while (at < bytes.size()) {
        int bestLength = 0, bestDistance = 0;
        if (at + 2 < bytes.size()) {
            int chain = 0;
            for (int candidate = head[hash(at)];
                 candidate >= 0 && static_cast<int>(at) - candidate <= kWindow && chain < kMaxChain;
                 candidate = previous[static_cast<size_t>(candidate)], ++chain) {
                int length = 0;
                // limit never reaches past the input. The candidate lies before `at`, so its reads
                // stay in range, and a match may overlap the current position.
                const int limit = static_cast<int>(std::min<size_t>(kMaxLength, bytes.size() - at));
                while (length < limit &&
                       bytes[static_cast<size_t>(candidate) + static_cast<size_t>(length)] ==
                           bytes[at + static_cast<size_t>(length)]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = static_cast<int>(at) - candidate;
                    // A match of the greatest possible length cannot be beaten, so the chain is
                    // left.
                    if (length == limit) break;
                }
            }
        }
        // Deflate cannot code matches shorter than three bytes.
        if (bestLength >= 3) {
            match(out, bestLength, bestDistance);
            // Every covered position is hashed, so later matches can start inside this one.
            for (int i = 0; i < bestLength; ++i) remember(at + static_cast<size_t>(i));
            at += static_cast<size_t>(bestLength);
        } else {
            symbol(out, byte(at));
            remember(at);
            ++at;
        }
    }
    // The end-of-block symbol; the stream ends on the byte boundary BitWriter leaves.
    symbol(out, 256);
    return out.take();
}

void chunk(std::string& png, const char* type, const std::string& data) {
    put32BigEndian(png, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length in front of them.
    const std::string typed = type + data;
    png += typed;
    put32BigEndian(png, crc32(typed));
}

int paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    // Ties go to left, then up, in that order.
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : upLeft;
}

// The rows with the filter of each that leaves the smallest sum of differences, as libpng
// chooses.
std::string filteredRows(const Image& image) {
    const size_t stride = static_cast<size_t>(image.size) * 4;
    std::string out;
    std::vector<uint8_t> none(stride, 0);
    for (int row = 0; row < image.size; ++row) {
        const uint8_t* line = &image.rgba[static_cast<size_t>(row) * stride];
        // For the first row, a row of zeros stands in for the one above, as PNG defines it.
        const uint8_t* above = row > 0 ? line - stride : none.data();
        std::string best;
        long bestCost = -1;
        // Tries None, Sub, Up, Average and Paeth. Because the comparison is strict, a tie keeps
        // the lower filter number.
        for (int filter = 0; filter < 5; ++filter) {
            std::string candidate(1, static_cast<char>(filter));
            long cost = 0;
            for (size_t i = 0; i < stride; ++i) {
                const int left = i >= 4 ? line[i - 4] : 0;
                const int upLeft = i >= 4 ? above[i - 4] : 0;
                const int predicted = filter == 0   ? 0
                                      : filter == 1 ? left
                                      : filter == 2 ? above[i]
                                      : filter == 3 ? (left + above[i]) / 2
                                                    : paeth(left, above[i], upLeft);
                const auto value = static_cast<uint8_t>(line[i] - predicted);
                candidate += static_cast<char>(value);
                // Each byte is counted as a signed difference, so 255 costs 1, like -1.
                cost += value < 128 ? value : 256 - value;
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                best = std::move(candidate);
            }
        }
        out += best;
    }
    return out;
}

// A 32-bit bitmap as an icon holds it: its header with twice the height (image and mask),
// the rows bottom first in blue, green, red, alpha, then the mask, set where nothing shows.
std::string iconBitmap(const Image& image) {
    const int size = image.size;
    // Mask rows are padded to whole 32-bit words: 16 pixels take 4 bytes and 48 take 8.
    const int maskStride = (size + 31) / 32 * 4;
    std::string out;
    put32(out, 40);
    put32(out, static_cast<uint32_t>(size));
    put32(out, static_cast<uint32_t>(size * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);  // no compression
    // The image size counts both the colour rows and the mask.
    put32(out, static_cast<uint32_t>(size * size * 4 + maskStride * size));
    for (int i = 0; i < 4; ++i) put32(out, 0);
    for (int row = size - 1; row >= 0; --row) {
        for (int column = 0; column < size; ++column) {
            const uint8_t* pixel = &image.rgba[(static_cast<size_t>(row) * size + column) * 4];
            out += static_cast<char>(pixel[2]);
            out += static_cast<char>(pixel[1]);
            out += static_cast<char>(pixel[0]);
            out += static_cast<char>(pixel[3]);
        }
    }
    for (int row = size - 1; row >= 0; --row) {
        std::string mask(static_cast<size_t>(maskStride), '\0');
        for (int column = 0; column < size; ++column) {
            if (image.rgba[(static_cast<size_t>(row) * size + column) * 4 + 3] == 0) {
                // The leftmost pixel goes in the highest bit of each mask byte.
                mask[static_cast<size_t>(column / 8)] |= static_cast<char>(0x80 >> (column % 8));
            }
        }
        out += mask;
    }
    return out;
}

}  // namespace

std::string zlibStream(const std::string& bytes) {
    std::string out = "\x78\x01";
    out += deflate(bytes);
    // The checksum is over the uncompressed bytes and follows the deflate data, big-endian.
    put32BigEndian(out, adler32(bytes));
    return out;
}

std::string pngFile(const Image& image) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32BigEndian(header, static_cast<uint32_t>(image.size));
    put32BigEndian(header, static_cast<uint32_t>(image.size));
    // Width and height are both `size`, as the images are square.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filters, plain
    chunk(png, "IHDR", header);
    // All rows go in one IDAT chunk.
    chunk(png, "IDAT", zlibStream(filteredRows(image)));
    chunk(png, "IEND", "");
    return png;
}

std::string icoFile(const std::vector<Image>& images) {
    std::vector<std::string> data;
    for (const Image& image : images) {
        // Images of 256 pixels or more are stored as PNG, smaller ones as bitmaps.
        data.push_back(image.size >= 256 ? pngFile(image) : iconBitmap(image));
    }
    std::string out;
    put16(out, 0);
    put16(out, 1);  // icons
    put16(out, static_cast<uint32_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image; with 8 images,
    // the first lands at offset 134.
    size_t offset = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].size;
        // Width and height are single bytes, so 256 and above are written as 0.
        out += static_cast<char>(size >= 256 ? 0 : size);  // 0 stands for 256
        out += static_cast<char>(size >= 256 ? 0 : size);
        out += '\0';  // no palette
        out += '\0';
        put16(out, 1);   // planes
        put16(out, 32);  // bits per pixel
        put32(out, static_cast<uint32_t>(data[i].size()));
        put32(out, static_cast<uint32_t>(offset));
        offset += data[i].size();
    }
    for (const std::string& bytes : data) out += bytes;
    return out;
}

}  // namespace morvane::icongen
