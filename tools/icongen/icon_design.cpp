/*
 * Turns a line-based text description of an icon into a Design, then paints it as a square RGBA
 * image of any requested size. parseDesign builds the layers, each with a colour, an optional size
 * range, the grid in force when it was declared, and the shapes that follow it. paint keeps the
 * layers whose range includes the size and maps their shapes from grid units to pixels with Snap
 * and place. It then supersamples every pixel, compositing the layers in order, and stores the
 * average coverage with un-premultiplied colour.
 */
#include "icon_design.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace morvane::icongen {

namespace {

// Every parse error goes out as a runtime_error reading "line N: what".
[[noreturn]] void fail(int line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// Digits are checked before stoi, so stoi only ever sees two valid hex digits; a short string
// gives fewer than two characters and fails.
uint8_t hexByte(const std::string& text, size_t at, int line) {
    const std::string digits = text.substr(at, 2);
    if (digits.size() != 2 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(line, "a colour is RRGGBB or RRGGBBAA in hexadecimal, not " + text);
    }
    return static_cast<uint8_t>(std::stoi(digits, nullptr, 16));
}

// How many numbers each shape takes: at least, at most.
std::pair<size_t, size_t> arity(Shape::Kind kind) {
    // Box: two corners and an optional corner radius; Disc: centre and radius; Capsule: two ends
    // and radius; Pins: rectangle, count, length and width.
    switch (kind) {
        case Shape::Kind::Box:
            return {4, 5};
        case Shape::Kind::Disc:
            return {3, 3};
        case Shape::Kind::Capsule:
            return {5, 5};
        case Shape::Kind::Pins:
            return {7, 7};
    }
    return {0, 0};
}

// Half-way cases go up, the same way on every machine.
double nearest(double value) { return std::floor(value + 0.5); }

// A shape on an image's pixels: rectangles from [x0, x1) x [y0, y1) with rounded corners, discs
// and capsules, in pixel units.
struct Placed {
    // There is no Pins kind here, because place turns each pin into a Box.
    enum class Kind { Box, Disc, Capsule } kind;
    // A cut shape removes coverage from its whole layer instead of adding it.
    bool cut;
    // For a Disc, x0 and y0 are the centre and x1 and y1 are unused; for a Capsule they are the
    // ends of its segment.
    double x0, y0, x1, y1, radius;
    // Bounds of what the shape covers.
    double left, top, right, bottom;

    // The half-open bounds test comes first. A Box point is inside when its distance to the
    // rectangle shrunk by radius is at most radius, so with radius 0 every point inside the bounds
    // counts.
    bool contains(double x, double y) const {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        switch (kind) {
            case Kind::Box: {
                const double dx = std::max({x0 + radius - x, x - (x1 - radius), 0.0});
                const double dy = std::max({y0 + radius - y, y - (y1 - radius), 0.0});
                return dx * dx + dy * dy <= radius * radius;
            }
            case Kind::Disc:
                return (x - x0) * (x - x0) + (y - y0) * (y - y0) <= radius * radius;
            case Kind::Capsule: {
                const double vx = x1 - x0, vy = y1 - y0;
                const double length2 = vx * vx + vy * vy;
                // t projects the point onto the segment; when both ends coincide t stays 0 and the
                // capsule acts as a disc.
                double t = length2 > 0 ? ((x - x0) * vx + (y - y0) * vy) / length2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const double dx = x - (x0 + t * vx), dy = y - (y0 + t * vy);
                return dx * dx + dy * dy <= radius * radius;
            }
        }
        return false;
    }
};

// The radius is capped at half the shorter side, so a 10 by 4 box with radius 5 gets radius 2 and
// fully round ends.
Placed box(bool cut, double x0, double y0, double x1, double y1, double radius) {
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    return {Placed::Kind::Box, cut, x0, y0, x1, y1, radius, x0, y0, x1, y1};
}

// A coordinate of the grid on the nearest whole pixel, rounded from the nearer side of the
// image: an edge and its mirror image land on mirrored pixels.
struct Snap {
    // grid is the design's size in its own units and size is the image's width in pixels.
    double grid, size;
    // Example, grid 256 and size 32: 4 gives nearest(0.5) = 1, and its mirror 252 gives 32 -
    // nearest(0.5) = 31. Rounding 31.5 directly would give 32 and break the symmetry.
    double operator()(double at) const {
        return at * 2 <= grid ? nearest(at * size / grid)
                              : size - nearest((grid - at) * size / grid);
    }
};

// A rectangle of the grid on whole pixels, at least one pixel wide and high.
void snap(const Snap& pixel, const std::vector<double>& n, double& x0, double& y0, double& x1,
          double& y1) {
    // Each far edge stays at least one pixel past the near one, so a thin rectangle never
    // vanishes.
    x0 = pixel(n[0]);
    y0 = pixel(n[1]);
    x1 = std::max(x0 + 1, pixel(n[2]));
    y1 = std::max(y0 + 1, pixel(n[3]));
}

// Where `count` pins of `width` pixels start along [from, to), spread evenly and placed
// symmetrically.
std::vector<double> pinStarts(double from, double to, int count, double width) {
    // The first half of the pins, and any middle pin, are centred in equal slots and rounded; the
    // rest mirror them. For example, 0 to 10 with 2 pins of width 2 gives starts 2 and 6.
    std::vector<double> starts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int mirror = count - 1 - i;
        if (mirror < i) {
            starts[static_cast<size_t>(i)] =
                from + to - width - starts[static_cast<size_t>(mirror)];
        } else {
            const double centre = from + (to - from) * (i + 0.5) / count;
            starts[static_cast<size_t>(i)] = nearest(centre - width / 2);
        }
    }
    return starts;
}

void place(const Shape& shape, const Snap& pixel, std::vector<Placed>& out) {
    // Pixels per grid unit. Only box edges are snapped; discs, capsules and corner radii use plain
    // scaled values and rely on supersampling.
    const double scale = pixel.size / pixel.grid;
    const std::vector<double>& n = shape.numbers;
    switch (shape.kind) {
        case Shape::Kind::Box: {
            double x0, y0, x1, y1;
            snap(pixel, n, x0, y0, x1, y1);
            out.push_back(box(shape.cut, x0, y0, x1, y1, n.size() > 4 ? n[4] * scale : 0));
            return;
        }
        case Shape::Kind::Disc: {
            // A disc's bounds are the square around it.
            const double r = n[2] * scale;
            out.push_back({Placed::Kind::Disc, shape.cut, n[0] * scale, n[1] * scale, 0, 0, r,
                           n[0] * scale - r, n[1] * scale - r, n[0] * scale + r, n[1] * scale + r});
            return;
        }
        case Shape::Kind::Capsule: {
            const double r = n[4] * scale;
            const double x0 = n[0] * scale, y0 = n[1] * scale, x1 = n[2] * scale, y1 = n[3] * scale;
            out.push_back({Placed::Kind::Capsule, shape.cut, x0, y0, x1, y1, r,
                           std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r,
                           std::max(y0, y1) + r});
            return;
        }
        case Shape::Kind::Pins: {
            double x0, y0, x1, y1;
            snap(pixel, n, x0, y0, x1, y1);
            // The count is truncated toward zero, so 2.7 gives 2 pins.
            const int count = static_cast<int>(n[4]);
            // Pins stick out at least one pixel.
            const double length = std::max(1.0, nearest(n[5] * scale));
            // A middle pin is centred only when it leaves as many pixels on either side: its
            // width is made one pixel narrower or wider, whichever is nearer the design.
            const auto widthAlong = [&](double side) {
                double width = std::max(1.0, nearest(n[6] * scale));
                // An odd count with an odd leftover leaves the middle pin off-centre. Example:
                // side 10, design width 2.6 rounds to 3, and 10 - 3 = 7 is odd. Since 3 is above
                // 2.6 the width becomes 2, leaving 4 pixels on either side.
                if (count % 2 == 1 && static_cast<long>(side - width) % 2 != 0) {
                    width += width > 1 && width > n[6] * scale ? -1 : 1;
                }
                return width;
            };
            // Pins on the top and bottom edges are spread along the width, and pins on the left
            // and right edges along the height.
            const double across = widthAlong(x1 - x0), down = widthAlong(y1 - y0);
            for (double at : pinStarts(x0, x1, count, across)) {
                // Pins lie outside the rectangle, one above and one below each start; the
                // rectangle itself is not drawn.
                out.push_back(box(shape.cut, at, y0 - length, at + across, y0, 0));
                out.push_back(box(shape.cut, at, y1, at + across, y1 + length, 0));
            }
            for (double at : pinStarts(y0, y1, count, down)) {
                out.push_back(box(shape.cut, x0 - length, at, x0, at + down, 0));
                out.push_back(box(shape.cut, x1, at, x1 + length, at + down, 0));
            }
            return;
        }
    }
}

// The bounds start inverted, so a layer with no uncut shapes contains no point.
struct PlacedLayer {
    double red, green, blue, alpha;  // 0 to 1
    std::vector<Placed> shapes;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;

    // A cut anywhere in the layer wins over every uncut shape, whatever their order. After the
    // first uncut hit, only the cuts are still tested.
    bool contains(double x, double y) const {
        if (x < left || x >= right || y < top || y >= bottom) return false;
        bool in = false;
        for (const Placed& shape : shapes) {
            if (shape.cut) {
                if (shape.contains(x, y)) return false;
            } else if (!in) {
                in = shape.contains(x, y);
            }
        }
        return in;
    }
};

}  // namespace

// The grid defaults to 256 and applies to the layers declared after it. Text after '#' is dropped
// and blank lines are skipped.
Design parseDesign(std::istream& description) {
    Design design;
    double grid = 256;
    std::string text;
    int line = 0;
    while (std::getline(description, text)) {
        ++line;
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "grid") {
            // A grid of zero or less is rejected, since Snap divides by it.
            if (!(words >> grid) || grid <= 0) fail(line, "grid takes a size");
        } else if (word == "sizes") {
            int size;
            // Integers are read while they parse. Repeated sizes statements append, and duplicates
            // are kept.
            while (words >> size) {
                if (size < 1 || size > 256) fail(line, "an icon image is 1 to 256 pixels");
                design.sizes.push_back(size);
            }
            if (design.sizes.empty()) fail(line, "sizes takes the sizes of the images");
        } else if (word == "layer") {
            Layer layer;
            layer.grid = grid;
            std::string colour;
            // A missing colour is empty and fails the length check. With six digits, alpha keeps
            // the Layer default.
            words >> colour;
            if (colour.size() != 6 && colour.size() != 8) {
                fail(line, "a colour is RRGGBB or RRGGBBAA in hexadecimal, not " + colour);
            }
            layer.red = hexByte(colour, 0, line);
            layer.green = hexByte(colour, 2, line);
            layer.blue = hexByte(colour, 4, line);
            if (colour.size() == 8) layer.alpha = hexByte(colour, 6, line);
            // "for 16-32" reads 16, the dash, then 32; the range is inclusive in paint.
            if (words >> word) {
                char dash = 0;
                if (word != "for" || !(words >> layer.minSize >> dash >> layer.maxSize) ||
                    dash != '-') {
                    fail(line, "a layer is limited by \"for MIN-MAX\"");
                }
            }
            design.layers.push_back(layer);
        } else {
            Shape shape;
            if (word == "cut") {
                shape.cut = true;
                if (!(words >> word)) fail(line, "cut takes a shape");
            }
            if (word == "box") {
                shape.kind = Shape::Kind::Box;
            } else if (word == "disc") {
                shape.kind = Shape::Kind::Disc;
            } else if (word == "capsule") {
                shape.kind = Shape::Kind::Capsule;
            } else if (word == "pins") {
                shape.kind = Shape::Kind::Pins;
            } else {
                fail(line, "unknown statement " + word);
            }
            double number;
            while (words >> number) shape.numbers.push_back(number);
            // The number loop also stops at a word, so only a stop at the end of the line is
            // accepted: "box 0 0 10 x" fails.
            if (!words.eof()) fail(line, "a shape takes numbers only");
            const auto [least, most] = arity(shape.kind);
            if (shape.numbers.size() < least || shape.numbers.size() > most) {
                fail(line, word + " takes " + std::to_string(least) +
                               (least == most ? "" : " or " + std::to_string(most)) + " numbers");
            }
            // A count below 1 is rejected.
            if (shape.kind == Shape::Kind::Pins && shape.numbers[4] < 1) {
                fail(line, "pins takes a count of at least 1");
            }
            // A shape joins the most recent layer.
            if (design.layers.empty()) fail(line, "a shape belongs to a layer above it");
            design.layers.back().shapes.push_back(shape);
        }
    }
    // A description needs at least one size statement to be valid.
    if (design.sizes.empty()) throw std::runtime_error("the description names no sizes");
    return design;
}

Image paint(const Design& design, int size) {
    std::vector<PlacedLayer> layers;
    for (const Layer& layer : design.layers) {
        if (size < layer.minSize || size > layer.maxSize) continue;
        PlacedLayer placed{
            layer.red / 255.0, layer.green / 255.0, layer.blue / 255.0, layer.alpha / 255.0, {}};
        for (const Shape& shape : layer.shapes) {
            // Each layer uses its own grid, so layers declared under different grid statements
            // still line up in pixels.
            place(shape, Snap{layer.grid, static_cast<double>(size)}, placed.shapes);
        }
        // Only uncut shapes widen the bounds, because cuts can only remove coverage.
        for (const Placed& shape : placed.shapes) {
            if (shape.cut) continue;
            placed.left = std::min(placed.left, shape.left);
            placed.top = std::min(placed.top, shape.top);
            placed.right = std::max(placed.right, shape.right);
            placed.bottom = std::max(placed.bottom, shape.bottom);
        }
        layers.push_back(std::move(placed));
    }

    // Each sample takes the colour of the layers over it, so shapes that meet leave no seam.
    const int samples = size <= 64 ? 16 : 8;
    // The buffer is zero-filled, so uncovered pixels stay transparent black.
    Image image{size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double red = 0, green = 0, blue = 0, alpha = 0;  // premultiplied sums
            // That is 256 samples per pixel up to 64 pixels and 64 above, taken at the centres of
            // an even sub-grid.
            for (int sy = 0; sy < samples; ++sy) {
                const double y = py + (sy + 0.5) / samples;
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = px + (sx + 0.5) / samples;
                    double r = 0, g = 0, b = 0, a = 0;
                    for (const PlacedLayer& layer : layers) {
                        if (!layer.contains(x, y)) continue;
                        // This is the premultiplied "over" operation. For example, opaque red
                        // followed by blue at half alpha gives r 0.5, b 0.5 and a 1.
                        r = layer.red * layer.alpha + r * (1 - layer.alpha);
                        g = layer.green * layer.alpha + g * (1 - layer.alpha);
                        b = layer.blue * layer.alpha + b * (1 - layer.alpha);
                        a = layer.alpha + a * (1 - layer.alpha);
                    }
                    red += r;
                    green += g;
                    blue += b;
                    alpha += a;
                }
            }
            uint8_t* pixel = &image.rgba[(static_cast<size_t>(py) * size + px) * 4];
            // A pixel with no coverage keeps its zeros.
            if (alpha <= 0) continue;
            const double count = static_cast<double>(samples) * samples;
            pixel[3] = static_cast<uint8_t>(nearest(alpha / count * 255));
            // When the coverage rounds to 0, the colour stays 0 as well.
            if (pixel[3] == 0) continue;
            // Dividing the premultiplied sums by the alpha sum un-premultiplies the colour; min
            // keeps any rounding above 1 in range.
            pixel[0] = static_cast<uint8_t>(nearest(std::min(1.0, red / alpha) * 255));
            pixel[1] = static_cast<uint8_t>(nearest(std::min(1.0, green / alpha) * 255));
            pixel[2] = static_cast<uint8_t>(nearest(std::min(1.0, blue / alpha) * 255));
        }
    }
    return image;
}

}  // namespace morvane::icongen
