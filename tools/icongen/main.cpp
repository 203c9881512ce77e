// Paints the program's icon from its description and writes the .ico file, or checks that a
// written one is still what the description gives.
//
// icongen DESCRIPTION ICO [PNG_FOLDER]   writes ICO, and with PNG_FOLDER each image as SIZE.png
// icongen --check DESCRIPTION ICO        fails when ICO differs from what DESCRIPTION gives
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "icon_design.h"
#include "image_files.h"

namespace {

using namespace morvane::icongen;

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::cerr << "icongen: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    const std::vector<std::string> args(argv + 1 + (check ? 1 : 0), argv + argc);
    if (args.size() < 2 || args.size() > (check ? 2u : 3u)) {
        std::cerr << "usage: icongen DESCRIPTION ICO [PNG_FOLDER]\n"
                     "       icongen --check DESCRIPTION ICO\n";
        return 2;
    }
    std::ifstream description(args[0]);
    if (!description) {
        std::cerr << "icongen: cannot read " << args[0] << "\n";
        return 1;
    }
    std::vector<Image> images;
    try {
        const Design design = parseDesign(description);
        for (int size : design.sizes) images.push_back(paint(design, size));
    } catch (const std::exception& error) {
        std::cerr << "icongen: " << args[0] << ": " << error.what() << "\n";
        return 1;
    }
    const std::string ico = icoFile(images);

    if (check) {
        std::ifstream in(args[1], std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        if (written == ico) return 0;
        std::cerr << args[1] << " is not what " << args[0]
                  << " gives; \"make icon\" writes it anew.\n";
        return 1;
    }
    if (!writeFile(args[1], ico)) return 1;
    if (args.size() == 3) {
        for (const Image& image : images) {
            if (!writeFile(args[2] + "/" + std::to_string(image.size) + ".png", pngFile(image))) {
                return 1;
            }
        }
    }
    return 0;
}
