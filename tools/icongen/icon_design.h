#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace morvane::icongen {

// An icon drawn from a description of shapes on a square grid, painted at each size it names.
//
// The description is text, one statement a line; '#' starts a comment:
//
//   grid 256                         the square the coordinates of the layers below are on
//   sizes 16 20 24 32 40 48 64 256   the sizes of the icon's images, in pixels
//   layer RRGGBB[AA] [for MIN-MAX]   a layer of one colour, painted over those before it; with
//                                    "for", only into images of MIN to MAX pixels
//   box X0 Y0 X1 Y1 [RADIUS]         a rectangle, its edges moved to the nearest whole pixel of
//                                    each image so that they stay sharp (from the nearer side
//                                    of the image, so that what is symmetric stays so); corners
//                                    rounded
//   disc X Y R                       a disc
//   capsule X0 Y0 X1 Y1 R            a line of width 2R with round ends
//   pins X0 Y0 X1 Y1 COUNT LENGTH WIDTH
//                                    COUNT pins on each side of the rectangle, LENGTH out from
//                                    it and WIDTH wide, spread evenly, each on whole pixels
//   cut SHAPE...                     the shape is taken out of the layer rather than added
//
// A shape belongs to the last layer above it. A sample of a pixel is in a layer when it is in
// one of the layer's shapes and in none of its cuts.
struct Shape {
    enum class Kind { Box, Disc, Capsule, Pins } kind = Kind::Box;
    bool cut = false;
    std::vector<double> numbers;  // as written, on the grid
};

struct Layer {
    double grid = 256;
    uint8_t red = 0, green = 0, blue = 0, alpha = 255;
    int minSize = 0, maxSize = 1 << 30;
    std::vector<Shape> shapes;
};

struct Design {
    std::vector<int> sizes;
    std::vector<Layer> layers;
};

// The design a description gives; throws std::runtime_error naming the line of a mistake.
Design parseDesign(std::istream& description);

// One image of the icon: size x size pixels, rows top first, each pixel red, green, blue and
// alpha (not premultiplied).
struct Image {
    int size = 0;
    std::vector<uint8_t> rgba;
};

// The design painted at `size` pixels, each pixel the mean of a grid of samples: the same
// description always gives the same bytes.
Image paint(const Design& design, int size);

}  // namespace morvane::icongen
