#include "platform/physics/detail/BodyGrid.h"

#include <cstring>
#include <limits>

namespace platform::detail {

namespace {

// Room round every box for the moves between two rebuilds (a walker covers a tenth of a unit
// in a frame); a body that goes further is reported from the outgrown list.
constexpr float kDrift = 0.25f;
// A body more than this many times as wide as nine bodies in ten is large (within a factor
// of two: see SizeClass).
constexpr float kLargeFactor = 4.0f;
constexpr float kSmallestCell = 0.05f;
// Not many more cells than bodies, so that a sparse world costs little memory.
constexpr double kCellsPerBody = 4.0;
constexpr double kFewestCells = 64.0;

// Size classes of non-negative floats, in order: their exponents, so that neighbouring classes
// differ by a factor of two.
constexpr int kSizeClasses = 256;
int SizeClass(float size) {
    uint32_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    return static_cast<int>(std::min<uint32_t>(bits >> 23, kSizeClasses - 1));
}
// The least float above the class (infinity above the largest ones).
float ClassTop(int sizeClass) {
    const uint32_t bits = static_cast<uint32_t>(std::min(sizeClass + 1, kSizeClasses - 1)) << 23;
    float top = 0.0f;
    std::memcpy(&top, &bits, sizeof top);
    return top;
}

float Centre(float lo, float hi) {
    return (lo + hi) * 0.5f;
}

float HalfWidth(const BodySlot& slot) {
    return std::max(slot.boxMax.x() - slot.boxMin.x(), slot.boxMax.z() - slot.boxMin.z()) * 0.5f;
}

}  // namespace

void BodyGrid::Rebuild(const std::vector<BodySlot>& slots) {
    const std::size_t count = slots.size();
    _place.assign(count, Place{kGone, 0});  // bodies that left are never reported
    _large.clear();
    _outgrown.clear();
    _outgrown.reserve(count);
    _columns = 0;
    _rows = 0;

    // The width of nine bodies in ten.
    _sizeCounts.assign(kSizeClasses, 0);
    uint32_t live = 0;
    int usual = kSizeClasses - 1;  // the smallest class first, then counted up
    for (const BodySlot& slot : slots) {
        if (slot.body != nullptr) {
            const float half = HalfWidth(slot);
            const int sizeClass = SizeClass(half >= 0.0f ? half : 0.0f);
            ++_sizeCounts[sizeClass];
            usual = std::min(usual, sizeClass);
            ++live;
        }
    }
    if (live == 0) {
        return;
    }
    uint32_t below = 0;
    while (usual < kSizeClasses - 1 && (below += _sizeCounts[usual]) * 10 < live * 9) {
        ++usual;
    }
    const float largeAbove = kLargeFactor * ClassTop(usual);

    constexpr float kInf = std::numeric_limits<float>::infinity();
    float minX = kInf;
    float minZ = kInf;
    float maxX = -kInf;
    float maxZ = -kInf;
    float widest = 0.0f;
    uint32_t small = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const BodySlot& slot = slots[i];
        if (slot.body == nullptr) {
            continue;
        }
        const float x = Centre(slot.boxMin.x(), slot.boxMax.x());
        const float z = Centre(slot.boxMin.z(), slot.boxMax.z());
        const float half = HalfWidth(slot);
        // Far out or not finite: looked at by every query.
        if (!(half <= largeAbove) || !std::isfinite(x) || !std::isfinite(z)) {
            _place[i].cell = kLarge;
            _large.push_back(static_cast<uint32_t>(i));
            continue;
        }
        _place[i].cell = kSmall;
        widest = std::max(widest, half);
        minX = std::min(minX, x);
        minZ = std::min(minZ, z);
        maxX = std::max(maxX, x);
        maxZ = std::max(maxZ, z);
        ++small;
    }
    if (small == 0) {
        return;
    }
    // A room reaches no further from its box's centre than this, with an allowance for the
    // rounding of centres and cells far from the origin.
    const float farthest =
        std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minZ), std::fabs(maxZ), 1.0f});
    _reach = widest + kDrift + farthest * 1e-4f;

    // Cells as wide as the reach: a query looks at a few short rows of cells, and most of the
    // bodies it is shown are near it.
    float size = std::max(_reach, kSmallestCell);
    const double most = kCellsPerBody * small + kFewestCells;
    while ((static_cast<double>(maxX - minX) / size + 1.0) *
               (static_cast<double>(maxZ - minZ) / size + 1.0) >
           most) {
        size *= 2.0f;
    }
    _originX = minX;
    _originZ = minZ;
    _inverse = 1.0f / size;
    _columns = static_cast<int>((maxX - minX) * _inverse) + 1;
    _rows = static_cast<int>((maxZ - minZ) * _inverse) + 1;

    // Counting sort by cell; within a cell the bodies stay in table order.
    const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    if (_cellStart.capacity() < cells + 1) {
        // Room to spare: a crowd spreading out a little must not make a steady frame allocate.
        _cellStart.reserve((cells + 1) * 5 / 4);
    }
    _cellStart.assign(cells + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        Place& place = _place[i];
        if (place.cell == kSmall) {
            const BodySlot& slot = slots[i];
            const int column = Column(Centre(slot.boxMin.x(), slot.boxMax.x()));
            const int row = Row(Centre(slot.boxMin.z(), slot.boxMax.z()));
            place.cell = static_cast<uint32_t>(row * _columns + column);
            ++_cellStart[place.cell];
        }
    }
    uint32_t end = 0;
    for (std::size_t c = 0; c <= cells; ++c) {
        end += _cellStart[c];
        _cellStart[c] = end;
    }
    _entries.resize(small);
    for (std::size_t i = count; i-- > 0;) {
        Place& place = _place[i];
        if (place.cell == kLarge || place.cell == kGone) {
            continue;
        }
        const BodySlot& slot = slots[i];
        place.entry = --_cellStart[place.cell];
        _entries[place.entry] =
            Entry{static_cast<uint32_t>(i), slot.boxMin.x() - kDrift, slot.boxMax.x() + kDrift,
                  slot.boxMin.z() - kDrift, slot.boxMax.z() + kDrift};
    }
}

void BodyGrid::Moved(std::size_t index, const btVector3& lo, const btVector3& hi) {
    if (index >= _place.size()) {
        return;
    }
    Place& place = _place[index];
    if (place.cell == kLarge || place.cell == kGone) {
        return;
    }
    const Entry& room = _entries[place.entry];
    if (lo.x() < room.minX || hi.x() > room.maxX || lo.z() < room.minZ || hi.z() > room.maxZ) {
        place.cell = kGone;
        _outgrown.push_back(static_cast<uint32_t>(index));
    }
}

}  // namespace platform::detail
