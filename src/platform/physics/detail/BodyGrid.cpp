#include "platform/physics/detail/BodyGrid.h"

#include <cstring>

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
    _place.assign(slots.size(), Place{kGone, 0});  // bodies that left are never reported
    _large.clear();
    _outgrown.clear();
    _outgrown.reserve(slots.size());
    _columns = 0;
    _rows = 0;
    float largeAbove = 0.0f;
    if (!LargeAbove(slots, largeAbove)) {
        return;
    }
    Extent extent;
    const uint32_t small = Classify(slots, largeAbove, extent);
    if (small == 0) {
        return;
    }
    LayOut(extent, small);
    SortIntoCells(slots, small);
}

bool BodyGrid::LargeAbove(const std::vector<BodySlot>& slots, float& largeAbove) {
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
    // The width of nine bodies in ten.
    uint32_t below = 0;
    while (usual < kSizeClasses - 1 && (below += _sizeCounts[usual]) * 10 < live * 9) {
        ++usual;
    }
    largeAbove = kLargeFactor * ClassTop(usual);
    return live > 0;
}

uint32_t BodyGrid::Classify(const std::vector<BodySlot>& slots, float largeAbove, Extent& extent) {
    uint32_t small = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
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
        extent.widest = std::max(extent.widest, half);
        extent.minX = std::min(extent.minX, x);
        extent.minZ = std::min(extent.minZ, z);
        extent.maxX = std::max(extent.maxX, x);
        extent.maxZ = std::max(extent.maxZ, z);
        ++small;
    }
    return small;
}

void BodyGrid::LayOut(const Extent& extent, uint32_t small) {
    // A room reaches no further from its box's centre than this, with an allowance for the
    // rounding of centres and cells far from the origin.
    const float farthest = std::max({std::fabs(extent.minX), std::fabs(extent.maxX),
                                     std::fabs(extent.minZ), std::fabs(extent.maxZ), 1.0f});
    _reach = extent.widest + kDrift + farthest * 1e-4f;

    // Cells as wide as the reach: a query looks at a few short rows of cells, and most of the
    // bodies it is shown are near it.
    float size = std::max(_reach, kSmallestCell);
    const double most = kCellsPerBody * small + kFewestCells;
    while ((static_cast<double>(extent.maxX - extent.minX) / size + 1.0) *
               (static_cast<double>(extent.maxZ - extent.minZ) / size + 1.0) >
           most) {
        size *= 2.0f;
    }
    _originX = extent.minX;
    _originZ = extent.minZ;
    _inverse = 1.0f / size;
    _columns = static_cast<int>((extent.maxX - extent.minX) * _inverse) + 1;
    _rows = static_cast<int>((extent.maxZ - extent.minZ) * _inverse) + 1;
}

void BodyGrid::SortIntoCells(const std::vector<BodySlot>& slots, uint32_t small) {
    // Counting sort by cell; within a cell the bodies stay in table order.
    const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    if (_cellStart.capacity() < cells + 1) {
        // Room to spare: a crowd spreading out a little must not make a steady frame allocate.
        _cellStart.reserve((cells + 1) * 5 / 4);
    }
    _cellStart.assign(cells + 1, 0);
    for (std::size_t i = 0; i < slots.size(); ++i) {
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
    for (std::size_t i = slots.size(); i-- > 0;) {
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
