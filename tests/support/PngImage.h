#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A decoded PNG as RGBA bytes, top row first. Empty (0 × 0) when the file could not be read.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Red, green and blue of the pixel at column x, row yFromTop.
    std::vector<int> RgbAt(int x, int yFromTop) const;
};

PngImage LoadPng(const std::string& path);

}  // namespace testing_support
