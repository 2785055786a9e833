#include "support/CrowdFloor.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench_support {

namespace {

constexpr float kSpacing = 3.0f;
constexpr float kSpeed = 4.0f;
constexpr float kRadius = 0.5f;      // controller
constexpr float kHalfHeight = 1.0f;  // controller, caps included
constexpr float kTriggerRadius = 0.6f;
constexpr float kTriggerHalfHeight = 1.1f;
constexpr float kOffset = 0.01f;  // the gap a controller keeps
constexpr float kTouch = 0.02f;   // solid pairs closer than this touch
constexpr float kGravity = -9.81f;
// The widest pair reach (two triggers) and a little more for the moves since the sort: every
// pair and push lies within the three by three cells round a zombie.
constexpr float kCell = 2.0f * kTriggerRadius + 0.1f;

struct V3 {
    float x, y, z;
};
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(V3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Squared distance between the segments [p0, p1] and [q0, q1], and the direction from the
// closest point of the second to that of the first: the test of two capsules.
float SegmentDistance2(V3 p0, V3 p1, V3 q0, V3 q1, V3& apart) {
    const V3 d1 = p1 - p0;
    const V3 d2 = q1 - q0;
    const V3 r = p0 - q0;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0.0f;
    } else if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > 1e-12f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.5f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    apart = (p0 + d1 * s) - (q0 + d2 * t);
    return Dot(apart, apart);
}

// The gap between a segment and the top of the ground box (x and z unbounded under the crowd):
// the nearer of its ends, clamped into the box.
float GapAboveGround(V3 p, V3 q) {
    return std::min(std::max(p.y, -1.0f), std::max(q.y, -1.0f));
}

}  // namespace

CrowdFloor::CrowdFloor(int count, uint32_t seed) {
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    _side = static_cast<float>(perRow) * kSpacing;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
    const auto n = static_cast<std::size_t>(count);
    for (std::vector<float>* list : {&_x, &_y, &_z, &_fall}) {
        list->resize(n, 0.0f);
    }
    for (std::vector<float>& list : _turn) {
        list.resize(n, 0.0f);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int column = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        _x[i] = (static_cast<float>(column) + 0.5f) * kSpacing + jitter(random);
        _z[i] = (static_cast<float>(row) + 0.5f) * kSpacing + jitter(random);
        _y[i] = kHalfHeight + 0.02f;
        _turn[3][i] = 1.0f;
    }
    _cellOf.resize(n);
    _entries.resize(n);
    _near.reserve(64);
    _pairs.reserve(3 * n);
    // The field, with room for a crowd that drifts: cells are made once.
    _originX = -_side;
    _originZ = -_side;
    _columns = static_cast<int>(std::ceil(3.0f * _side / kCell)) + 1;
    _rows = _columns;
    _cellStart.resize(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows) + 1);
}

void CrowdFloor::Frame(float deltaTime) {
    _angle += deltaTime * 0.31415927f;
    _pointX = _side * 0.5f + std::cos(_angle) * _side * 0.35f;
    _pointZ = _side * 0.5f + std::sin(_angle) * _side * 0.35f;
    SortIntoCells();
    for (std::size_t i = 0; i < _x.size(); ++i) {
        Move(i, deltaTime);
    }
    FindPairs();
}

void CrowdFloor::SortIntoCells() {
    std::fill(_cellStart.begin(), _cellStart.end(), 0u);
    const float inverse = 1.0f / kCell;
    for (std::size_t i = 0; i < _x.size(); ++i) {
        const int column =
            std::clamp(static_cast<int>((_x[i] - _originX) * inverse), 0, _columns - 1);
        const int row = std::clamp(static_cast<int>((_z[i] - _originZ) * inverse), 0, _rows - 1);
        _cellOf[i] = static_cast<uint32_t>(row * _columns + column);
        ++_cellStart[_cellOf[i]];
    }
    uint32_t end = 0;
    for (uint32_t& start : _cellStart) {
        end += start;
        start = end;
    }
    for (std::size_t i = _x.size(); i-- > 0;) {
        _entries[--_cellStart[_cellOf[i]]] = static_cast<uint32_t>(i);
    }
}

void CrowdFloor::Move(std::size_t i, float deltaTime) {
    V3 towards{_pointX - _x[i], 0.0f, _pointZ - _z[i]};
    const float length = std::sqrt(Dot(towards, towards));
    towards = length > 1e-3f ? towards * (1.0f / length) : V3{0.0f, 0.0f, 0.0f};
    _fall[i] += kGravity * deltaTime;
    V3 at = V3{_x[i], _y[i], _z[i]} + towards * (kSpeed * deltaTime);
    at.y += _fall[i] * deltaTime;

    // Out of the controllers round it, where those moved before it now stand: capsule against
    // capsule, pushed apart along the line between their cores.
    const V3 core{0.0f, kHalfHeight - kRadius, 0.0f};
    const int column = static_cast<int>(_cellOf[i] % static_cast<uint32_t>(_columns));
    const int row = static_cast<int>(_cellOf[i] / static_cast<uint32_t>(_columns));
    constexpr float kApart = 2.0f * kRadius + kOffset;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, _rows - 1); ++r) {
        const auto first = static_cast<uint32_t>(r * _columns + std::max(column - 1, 0));
        const auto last = static_cast<uint32_t>(r * _columns + std::min(column + 1, _columns - 1));
        for (uint32_t e = _cellStart[first]; e < _cellStart[last + 1]; ++e) {
            const uint32_t j = _entries[e];
            if (j == i) {
                continue;
            }
            const V3 other{_x[j], _y[j], _z[j]};
            V3 apart;
            const float distance2 =
                SegmentDistance2(at - core, at + core, other - core, other + core, apart);
            if (distance2 < kApart * kApart && distance2 > 1e-12f) {
                const float distance = std::sqrt(distance2);
                at = at + apart * ((kApart - distance) / distance);
            }
        }
    }

    // The ground probe: a controller within twice its offset of the ground snaps onto it.
    const float gap = GapAboveGround(at - core, at + core) - kRadius;
    if (gap <= 3.0f * kOffset) {
        at.y += kOffset - gap;
        _fall[i] = 0.0f;
    }
    _x[i] = at.x;
    _y[i] = at.y;
    _z[i] = at.z;

    // Turned towards the point: the rotation whose forward is `towards` and whose up is as
    // near the world's up as it can be, as a quaternion.
    if (length > 1e-3f) {
        const V3 up{0.0f, 1.0f, 0.0f};
        V3 right = Cross(up, towards);
        right = right * (1.0f / std::sqrt(Dot(right, right)));
        const V3 newUp = Cross(towards, right);
        const float trace = right.x + newUp.y + towards.z;
        const float w = 0.5f * std::sqrt(std::max(1.0f + trace, 1e-12f));
        const float quarter = 0.25f / w;
        _turn[0][i] = (newUp.z - towards.y) * quarter;
        _turn[1][i] = (towards.x - right.z) * quarter;
        _turn[2][i] = (right.y - newUp.x) * quarter;
        _turn[3][i] = w;
    }
}

void CrowdFloor::FindPairs() {
    _pairs.clear();
    const std::size_t n = _x.size();
    const V3 core{0.0f, kHalfHeight - kRadius, 0.0f};
    const V3 triggerCore{0.0f, kTriggerHalfHeight - kTriggerRadius, 0.0f};
    // The ground (serial 0) with every controller touching it and every trigger through it.
    for (std::size_t i = 0; i < n; ++i) {
        const V3 at{_x[i], _y[i], _z[i]};
        const auto controller = static_cast<uint32_t>(2 * i + 1);
        if (GapAboveGround(at - core, at + core) - kRadius < kTouch) {
            _pairs.push_back({0, controller});
        }
        if (GapAboveGround(at - triggerCore, at + triggerCore) - kTriggerRadius < 0.0f) {
            _pairs.push_back({0, controller + 1});
        }
    }
    // The neighbours after each zombie, by serial: its controller's pairs, then its trigger's.
    for (std::size_t i = 0; i < n; ++i) {
        _near.clear();
        const int column = static_cast<int>(_cellOf[i] % static_cast<uint32_t>(_columns));
        const int row = static_cast<int>(_cellOf[i] / static_cast<uint32_t>(_columns));
        for (int r = std::max(row - 1, 0); r <= std::min(row + 1, _rows - 1); ++r) {
            const auto first = static_cast<uint32_t>(r * _columns + std::max(column - 1, 0));
            const auto last =
                static_cast<uint32_t>(r * _columns + std::min(column + 1, _columns - 1));
            for (uint32_t e = _cellStart[first]; e < _cellStart[last + 1]; ++e) {
                if (_entries[e] > i) {
                    _near.push_back(_entries[e]);
                }
            }
        }
        std::sort(_near.begin(), _near.end());
        const V3 at{_x[i], _y[i], _z[i]};
        const auto controller = static_cast<uint32_t>(2 * i + 1);
        for (uint32_t own = 0; own < 2; ++own) {
            const V3 ownCore = own == 0 ? core : triggerCore;
            const float ownRadius = own == 0 ? kRadius : kTriggerRadius;
            for (uint32_t j : _near) {
                const V3 other{_x[j], _y[j], _z[j]};
                const auto otherController = static_cast<uint32_t>(2 * j + 1);
                V3 apart;
                // Two controllers pair when touching; a trigger with anything it overlaps.
                const float reach = std::sqrt(SegmentDistance2(at - ownCore, at + ownCore,
                                                               other - core, other + core, apart));
                if (own == 0 ? reach - 2.0f * kRadius < kTouch : reach < ownRadius + kRadius) {
                    _pairs.push_back({controller + own, otherController});
                }
                const float triggerReach = std::sqrt(SegmentDistance2(
                    at - ownCore, at + ownCore, other - triggerCore, other + triggerCore, apart));
                if (triggerReach < ownRadius + kTriggerRadius) {
                    _pairs.push_back({controller + own, otherController + 1});
                }
            }
        }
    }
}

}  // namespace bench_support
