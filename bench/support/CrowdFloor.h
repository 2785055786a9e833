#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench_support {

// The least work a frame of the crowd benchmark needs, written as tightly as we know how on one
// thread, to measure the engine against: the same zombies (controller radius 0.5 and height 2,
// trigger radius 0.6 and height 2.2, speed 4, on a jittered grid three units apart, walking
// towards a point that circles the field) over the same ground, with none of the engine's
// objects, transforms, components or contact events. Each frame
//   1. sorts the zombies into a uniform grid by counting (cells a little wider than two
//      triggers side by side),
//   2. moves each zombie in turn towards the point, pushes it out of the controllers in the
//      three by three cells round it (those moved before it where they now stand), probes the
//      ground below it and snaps onto it, and turns it towards the point,
//   3. writes the trigger and collision pairs (the ground's with every zombie, and those of
//      neighbours) in the order of the colliders' serials.
// Zombie i has serials 2i + 1 (controller) and 2i + 2 (trigger); the ground has serial 0.
class CrowdFloor {
public:
    CrowdFloor(int count, uint32_t seed);

    void Frame(float deltaTime);
    // Pairs written by the last frame.
    std::size_t PairCount() const { return _pairs.size(); }

private:
    struct Pair {
        uint32_t a;
        uint32_t b;
    };

    void SortIntoCells();
    void Move(std::size_t i, float deltaTime);
    void FindPairs();

    float _side;
    float _angle = 0.0f;
    float _pointX = 0.0f;
    float _pointZ = 0.0f;
    std::vector<float> _x;
    std::vector<float> _y;
    std::vector<float> _z;
    std::vector<float> _fall;     // vertical speed built up while not on the ground
    std::vector<float> _turn[4];  // rotation quaternion x, y, z, w
    // The grid: cell of each zombie, first entry of each cell, zombies cell by cell.
    float _originX = 0.0f;
    float _originZ = 0.0f;
    int _columns = 0;
    int _rows = 0;
    std::vector<uint32_t> _cellOf;
    std::vector<uint32_t> _cellStart;
    std::vector<uint32_t> _entries;
    std::vector<uint32_t> _near;  // scratch: a zombie's neighbours after it
    std::vector<Pair> _pairs;
};

}  // namespace bench_support
