// The icon painter: what it keeps sharp and symmetric at every size, and how it reads a
// description.
#include "icon_design.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace morvane::icongen {
namespace {

Design parse(const std::string& text) {
    std::istringstream in(text);
    return parseDesign(in);
}

uint8_t alphaAt(const Image& image, int x, int y) {
    return image.rgba[(static_cast<size_t>(y) * image.size + x) * 4 + 3];
}

// A chip as the program's icon draws it, without the curves: pins of every count around a body
// with a rim.
const char* const kChip = R"(
sizes 16
grid 256
layer B9C3CD for 1-64
pins 48 48 208 208 3 32 24
layer B9C3CD for 65-256
pins 48 48 208 208 5 32 16
layer 4A5D73
box 48 48 208 208
layer 1E2935
box 56 56 200 200
)";

// Pins and rectangles land on whole pixels, at any size: every pixel is either all the shape or
// none of it, and a symmetric design stays symmetric, whichever way its edges round.
TEST(IconDesign, RectanglesAndPinsStaySharpAndSymmetricAtEverySize) {
    const Design design = parse(kChip);
    for (int size : {8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                     21, 22, 23, 24, 25, 31, 32, 33, 40, 47, 48, 64, 256}) {
        SCOPED_TRACE(size);
        const Image image = paint(design, size);
        ASSERT_EQ(image.rgba.size(), static_cast<size_t>(size) * size * 4);
        int covered = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const uint8_t alpha = alphaAt(image, x, y);
                ASSERT_TRUE(alpha == 0 || alpha == 255) << x << "," << y;
                covered += alpha != 0;
                for (const auto& [mx, my] :
                     {std::pair{size - 1 - x, y}, std::pair{x, size - 1 - y}, std::pair{y, x}}) {
                    for (int channel = 0; channel < 4; ++channel) {
                        ASSERT_EQ(image.rgba[(static_cast<size_t>(y) * size + x) * 4 + channel],
                                  image.rgba[(static_cast<size_t>(my) * size + mx) * 4 + channel])
                            << x << "," << y << " against " << mx << "," << my;
                    }
                }
            }
        }
        EXPECT_GT(covered, size * size / 3);
    }
}

// A curve is smooth: its edge pixels are partly covered, in proportion.
TEST(IconDesign, CurvesAreSmoothedAndCutsTakeAway) {
    const Design design = parse(
        "sizes 32\n"
        "layer 000000\n"
        "disc 128 128 96\n"
        "cut disc 128 128 48\n");
    const Image image = paint(design, 32);
    int partial = 0;
    double area = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint8_t alpha = alphaAt(image, x, y);
            partial += alpha != 0 && alpha != 255;
            area += alpha / 255.0;
        }
    }
    EXPECT_GT(partial, 0);
    EXPECT_EQ(alphaAt(image, 16, 16), 0) << "the cut";
    EXPECT_EQ(alphaAt(image, 16, 5), 255) << "the ring";
    // A ring of radii 12 and 6 pixels.
    EXPECT_NEAR(area, 3.14159265 * (12 * 12 - 6 * 6), 2.0);
}

TEST(IconDesign, ALayerForSomeSizesIsPaintedIntoThoseOnly) {
    const Design design = parse(
        "sizes 16 32\n"
        "layer FF0000 for 1-16\n"
        "box 0 0 256 256\n"
        "layer 0000FF80 for 17-32\n"
        "box 0 0 256 256\n");
    const Image small = paint(design, 16), large = paint(design, 32);
    EXPECT_EQ(std::vector<uint8_t>(small.rgba.begin(), small.rgba.begin() + 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(large.rgba.begin(), large.rgba.begin() + 4),
              (std::vector<uint8_t>{0, 0, 255, 128}));
}

TEST(IconDesign, AMistakeInTheDescriptionNamesItsLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"sizes 16\nlayer 12345\n",
         "line 2: a colour is RRGGBB or RRGGBBAA in hexadecimal, not 12345"},
        {"sizes 16\nlayer GG0000\n",
         "line 2: a colour is RRGGBB or RRGGBBAA in hexadecimal, not GG0000"},
        {"sizes 16\nlayer 000000 for 16\n", "line 2: a layer is limited by \"for MIN-MAX\""},
        {"sizes 16\nbox 0 0 8 8\n", "line 2: a shape belongs to a layer above it"},
        {"sizes 16\nlayer 000000\nbox 0 0 8\n", "line 3: box takes 4 or 5 numbers"},
        {"sizes 16\nlayer 000000\ndisc 1 2 x\n", "line 3: a shape takes numbers only"},
        {"sizes 16\nlayer 000000\npins 0 0 8 8 0 1 1\n",
         "line 3: pins takes a count of at least 1"},
        {"sizes 16\nlayer 000000\ncut\n", "line 3: cut takes a shape"},
        {"sizes 16\nellipse 1 2 3\n", "line 2: unknown statement ellipse"},
        {"sizes 0\n", "line 1: an icon image is 1 to 256 pixels"},
        {"# no sizes\ngrid 16\n", "the description names no sizes"},
        {"grid -1\n", "line 1: grid takes a size"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
}

}  // namespace
}  // namespace morvane::icongen
