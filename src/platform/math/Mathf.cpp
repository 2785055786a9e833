#include "platform/math/Mathf.h"

#include <glm/gtc/noise.hpp>

#include <algorithm>
#include <cmath>

namespace platform::Mathf {

float PerlinNoise(float x, float y) {
    // glm's gradient noise lies in about [-1, 1]; games expect a value around 0.5.
    return 0.5f + 0.5f * glm::perlin(glm::vec2{x, y});
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

}  // namespace platform::Mathf
