#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/path/EndOfPathInstruction.h"

namespace platform {

// A chain of cubic Bézier segments, each starting where the previous one ends, queried by arc
// length: the point at distance d lies d units along the curve from the start, whatever the
// spacing of the control points. A runner that adds speed × delta time to its distance each frame
// therefore moves at that speed on straight and curved stretches alike.
//
// The arc length of every segment is tabulated once when the segment is added (adaptive
// Gauss-Legendre quadrature, relative error below 1e-7). A query finds its stretch of the table
// by binary search and solves for the curve parameter inside it; it allocates nothing.
//
// A path without segments, or whose segments all collapse to their start point, has length 0:
// every query answers the start point.
class BezierPath {
public:
    // An anchor of the path with its two control handles, all in path (world) coordinates.
    // The curve leaves `position` towards `outControl` and arrives at it from `inControl`.
    struct Anchor {
        glm::vec3 position{0.0f};
        glm::vec3 inControl{0.0f};   // ignored on the first anchor
        glm::vec3 outControl{0.0f};  // ignored on the last anchor
    };

    BezierPath() : BezierPath(glm::vec3(0.0f)) {}  // a single point at the origin
    explicit BezierPath(const glm::vec3& start);   // a single point; add segments to extend it

    // One segment between each pair of consecutive anchors. No anchors: a point at the origin.
    static BezierPath FromAnchors(std::span<const Anchor> anchors);

    // Appends a cubic segment from the current end point through the two control points to `end`.
    // All points must be finite.
    void AddSegment(const glm::vec3& control1, const glm::vec3& control2, const glm::vec3& end);

    float Length() const { return static_cast<float>(_length); }  // total arc length
    std::size_t SegmentCount() const { return _segments.size(); }
    glm::vec3 StartPoint() const { return _start; }
    glm::vec3 EndPoint() const { return _end; }

    // The point `distance` units along the path. Out-of-range distances follow `instruction`;
    // a distance that is not a number counts as 0.
    glm::vec3 GetPointAtDistance(float distance, EndOfPathInstruction instruction) const;
    // The unit direction of travel at `distance`: the curve's tangent, turned round while
    // Reverse walks the path backwards. A path of length 0 answers +Z (world forward).
    glm::vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction instruction) const;
    // The point at fraction `time` of the length (0 start, 1 end); the same rules as above.
    glm::vec3 GetPointAtTime(float time, EndOfPathInstruction instruction) const;

private:
    struct Segment {
        glm::dvec3 p0, p1, p2, p3;
        double polygonLength;  // length of the control polygon: the scale of the segment
    };
    // A stretch of one segment's parameter range with the path distances at its ends.
    struct Span {
        uint32_t segment;
        double t0, t1;
        double s0, s1;
    };
    // Where a distance lands: a segment, a parameter in it, and whether Reverse is on its way back.
    struct Location {
        const Segment* segment;
        double t;
        bool backwards;
    };

    double ResolveDistance(double distance, EndOfPathInstruction instruction,
                           bool& backwards) const;
    Location Locate(double distance, EndOfPathInstruction instruction) const;
    void Tabulate(uint32_t segmentIndex, double t0, double t1, double length, double tolerance,
                  int depth);

    static glm::dvec3 PointOn(const Segment& segment, double t);
    static glm::dvec3 DerivativeOn(const Segment& segment, double t);
    static double ArcLength(const Segment& segment, double t0, double t1);
    static double ParameterAt(const Segment& segment, const Span& span, double distance);

    glm::vec3 _start;
    glm::vec3 _end;
    double _length = 0.0;
    std::vector<Segment> _segments;
    std::vector<Span> _spans;  // in path order; s0 of each span is s1 of the one before
};

}  // namespace platform
