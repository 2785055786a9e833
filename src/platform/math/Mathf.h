#pragma once

namespace platform::Mathf {

inline constexpr float Epsilon = 1.17549435e-38f;

// Two-dimensional Perlin noise, roughly in [0, 1] (it can stray slightly outside).
float PerlinNoise(float x, float y);

float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
bool Approximately(float a, float b);

}  // namespace platform::Mathf
