#include "platform/physics/detail/BodyGrid.h"

#include <cstring>
#include <limits>

namespace platform::detail {

namespace {

// Room round every box for the moves between two rebuilds (a walker covers a tenth of a unit
// in a frame); a body that goes further is reported from the outgrown list.
constexpr float kDrift = 0.25f;
// A body more than this many times as wide as nine bodies in ten is large.
constexpr float kLargeFactor = 4.0f;
constexpr float kSmallestCell = 0.05f;
// Not many more cells than bodies, so that a sparse world costs little memory.
constexpr double kCellsPerBody = 4.0;
constexpr double kFewestCells = 64.0;

// Size classes of non-negative floats, in order: the exponent and the top two bits of the
// mantissa, so that neighbouring classes differ by a fifth at most.
constexpr int kSizeClasses = 1024;
int SizeClass(float size) {
    uint32_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    return static_cast<int>(std::min<uint32_t>(bits >> 21, kSizeClasses - 1));
}
float ClassTop(int sizeClass) {
    const uint32_t bits = static_cast<uint32_t>(sizeClass + 1) << 21;
    float top = 0.0f;
    std::memcpy(&top, &bits, sizeof top);
    return top;
}

float HalfWidth(const BodySlot& slot) {
    return std::max(slot.boxMax.x() - slot.boxMin.x(), slot.boxMax.z() - slot.boxMin.z()) * 0.5f;
}

}  // namespace

void BodyGrid::Rebuild(const std::vector<BodySlot>& slots) {
    const std::size_t count = slots.size();
    _place.assign(count, Place{kOutgrown, 0.0f, 0.0f});  // bodies that left are never reported
    _large.clear();
    _outgrown.clear();
    _outgrown.reserve(count);
    _columns = 0;
    _rows = 0;

    // The width of nine bodies in ten.
    _sizeCounts.assign(kSizeClasses, 0);
    uint32_t live = 0;
    for (const BodySlot& slot : slots) {
        if (slot.body != nullptr) {
            const float half = HalfWidth(slot);
            ++_sizeCounts[SizeClass(half >= 0.0f ? half : 0.0f)];
            ++live;
        }
    }
    if (live == 0) {
        return;
    }
    uint32_t below = 0;
    int usual = 0;
    while (usual < kSizeClasses - 1 && (below += _sizeCounts[usual]) * 10 < live * 9) {
        ++usual;
    }
    const float largeAbove = kLargeFactor * ClassTop(usual);

    constexpr float kInf = std::numeric_limits<float>::infinity();
    float minX = kInf;
    float minZ = kInf;
    float maxX = -kInf;
    float maxZ = -kInf;
    float reach = 0.0f;
    uint32_t small = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const BodySlot& slot = slots[i];
        if (slot.body == nullptr) {
            continue;
        }
        const float x = (slot.boxMin.x() + slot.boxMax.x()) * 0.5f;
        const float z = (slot.boxMin.z() + slot.boxMax.z()) * 0.5f;
        const float half = HalfWidth(slot);
        // Far out or not finite: looked at by every query.
        if (!(half <= largeAbove) || !std::isfinite(x) || !std::isfinite(z)) {
            _place[i].cell = kLarge;
            _large.push_back(static_cast<uint32_t>(i));
            continue;
        }
        _place[i] = Place{kUnsorted, x, z};
        reach = std::max(reach, half);
        minX = std::min(minX, x);
        minZ = std::min(minZ, z);
        maxX = std::max(maxX, x);
        maxZ = std::max(maxZ, z);
        ++small;
    }
    if (small == 0) {
        return;
    }
    _reach = reach + kDrift;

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
    _columns = static_cast<int>(std::floor((maxX - minX) * _inverse)) + 1;
    _rows = static_cast<int>(std::floor((maxZ - minZ) * _inverse)) + 1;

    // Counting sort by cell; within a cell the bodies stay in table order.
    const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _cellStart.assign(cells + 1, 0);
    for (Place& place : _place) {
        if (place.cell == kUnsorted) {
            place.cell = static_cast<uint32_t>(Row(place.z) * _columns + Column(place.x));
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
        const uint32_t cell = _place[i].cell;
        if (cell != kLarge && cell != kOutgrown) {
            _entries[--_cellStart[cell]] = static_cast<uint32_t>(i);
        }
    }
}

void BodyGrid::Moved(std::size_t index, const btVector3& lo, const btVector3& hi) {
    if (index >= _place.size()) {
        return;
    }
    Place& place = _place[index];
    if (place.cell == kLarge || place.cell == kOutgrown) {
        return;
    }
    if (lo.x() < place.x - _reach || hi.x() > place.x + _reach || lo.z() < place.z - _reach ||
        hi.z() > place.z + _reach) {
        place.cell = kOutgrown;
        _outgrown.push_back(static_cast<uint32_t>(index));
    }
}

}  // namespace platform::detail
