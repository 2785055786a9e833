/*
 * Decodes an image file with stb_image into packed RGBA bytes, and reads single pixels back from
 * them as colour triples.
 */
#include "support/PngImage.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace testing_support {

std::vector<int> PngImage::RgbAt(int x, int yFromTop) const {
    const uint8_t* p = rgba.data() + (static_cast<std::size_t>(yFromTop) * width + x) * 4;
    return {p[0], p[1], p[2]};
}

PngImage LoadPng(const std::string& path) {
    PngImage image;
    int channels = 0;
    // The last argument makes stb deliver four bytes per pixel whatever the file holds, as the
    // size and index sums here require.
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (data == nullptr) {
        return {};
    }
    image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace testing_support
