#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/detail/BodyTable.h"

namespace platform::detail {

// A uniform grid over the ground plane (x, z) that finds the bodies whose boxes may overlap a
// box: the broadphase of everything that moves every frame. It is rebuilt from the body table
// at every step, by a counting sort of the bodies into the cells of their boxes' centres, so
// that each cell's bodies lie together in one array. The cell size follows the bodies' sizes:
// bodies much wider than most (the ground, a long wall) are kept apart in a short list of large
// bodies that every query looks at.
//
// Each cell entry keeps the body's box at the rebuild with some room round it for the moves
// until the next one, so that a query tests the entries without reading the bodies. A body whose
// box outgrew that room (a teleport, a resize) is reported from a list of its own until the next
// rebuild. Queries report large and outgrown bodies and those whose room overlaps, in no set
// order; an outgrown body may be reported twice.
class BodyGrid {
public:
    void Rebuild(const std::vector<BodySlot>& slots);
    // Slot `index` has a new box since the rebuild.
    void Moved(std::size_t index, const btVector3& boxMin, const btVector3& boxMax);

    // Calls `report(index)` for every slot whose box may overlap [lo, hi] on the ground plane
    // (see above).
    template <class Report>
    void Query(const btVector3& lo, const btVector3& hi, Report&& report) const;

    bool IsLarge(std::size_t index) const { return _place[index].cell == kLarge; }
    const std::vector<uint32_t>& Large() const { return _large; }

private:
    static constexpr uint32_t kLarge = UINT32_MAX;
    static constexpr uint32_t kGone = UINT32_MAX - 1;   // left the world, or outgrown
    static constexpr uint32_t kSmall = UINT32_MAX - 2;  // during the rebuild, before its cell

    // A body in a cell, with the room its box has until the next rebuild.
    struct Entry {
        uint32_t index;
        float minX;
        float maxX;
        float minZ;
        float maxZ;
    };
    struct Place {
        uint32_t cell;  // or kLarge, kGone
        uint32_t entry;
    };

    // Where the small bodies' centres lie, and the widest of them.
    struct Extent {
        float minX = std::numeric_limits<float>::infinity();
        float minZ = std::numeric_limits<float>::infinity();
        float maxX = -std::numeric_limits<float>::infinity();
        float maxZ = -std::numeric_limits<float>::infinity();
        float widest = 0.0f;
    };

    // The steps of a rebuild: the half width above which a body is large (false when no body
    // is left), large and small bodies told apart, the cells laid out over the small ones, and
    // the small ones sorted into them.
    bool LargeAbove(const std::vector<BodySlot>& slots, float& largeAbove);
    uint32_t Classify(const std::vector<BodySlot>& slots, float largeAbove, Extent& extent);
    void LayOut(const Extent& extent, uint32_t small);
    void SortIntoCells(const std::vector<BodySlot>& slots, uint32_t small);

    // The cell column (row) of a coordinate, -1 before the first and `count` past the last.
    static int Cell(float at, float origin, float inverse, int count) {
        const float cell = (at - origin) * inverse;
        if (!(cell >= 0.0f)) {
            return -1;
        }
        // Not negative: the conversion rounds down.
        return cell < static_cast<float>(count) ? static_cast<int>(cell) : count;
    }
    int Column(float x) const { return Cell(x, _originX, _inverse, _columns); }
    int Row(float z) const { return Cell(z, _originZ, _inverse, _rows); }

    float _originX = 0.0f;
    float _originZ = 0.0f;
    float _inverse = 1.0f;  // cells per unit
    float _reach = 0.0f;    // how far from its centre at the rebuild a body's room reaches
    int _columns = 0;
    int _rows = 0;
    std::vector<uint32_t> _cellStart;  // per cell, and one past the last
    std::vector<Entry> _entries;       // cell by cell
    std::vector<Place> _place;         // per slot
    std::vector<uint32_t> _large;      // by index
    std::vector<uint32_t> _outgrown;
    std::vector<uint32_t> _sizeCounts;  // scratch of the rebuild
};

template <class Report>
void BodyGrid::Query(const btVector3& lo, const btVector3& hi, Report&& report) const {
    for (uint32_t index : _large) {
        report(index);
    }
    for (uint32_t index : _outgrown) {
        report(index);
    }
    if (_columns == 0) {
        return;
    }
    const int x0 = std::max(Column(lo.x() - _reach), 0);
    const int x1 = std::min(Column(hi.x() + _reach), _columns - 1);
    const int z0 = std::max(Row(lo.z() - _reach), 0);
    const int z1 = std::min(Row(hi.z() + _reach), _rows - 1);
    for (int z = z0; z <= z1; ++z) {
        const uint32_t row = static_cast<uint32_t>(z * _columns);
        const uint32_t begin = _cellStart[row + static_cast<uint32_t>(x0)];
        const uint32_t end = _cellStart[row + static_cast<uint32_t>(x1) + 1];
        for (uint32_t e = begin; e < end; ++e) {
            const Entry& entry = _entries[e];
            if (entry.minX <= hi.x() && entry.maxX >= lo.x() && entry.minZ <= hi.z() &&
                entry.maxZ >= lo.z()) {
                report(entry.index);
            }
        }
    }
}

}  // namespace platform::detail
