#include "platform/path/BezierPath.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <iterator>

namespace platform {

namespace {

// Five-point Gauss-Legendre rule on [-1, 1]: exact for polynomials up to degree 9, so a handful of
// evaluations of the (smooth) speed of a cubic integrate a short stretch almost exactly.
constexpr std::array<double, 5> kGaussNodes = {-0.9061798459386640, -0.5384693101056831, 0.0,
                                               0.5384693101056831, 0.9061798459386640};
constexpr std::array<double, 5> kGaussWeights = {0.2369268850561891, 0.4786286704993665,
                                                 0.5688888888888889, 0.4786286704993665,
                                                 0.2369268850561891};

// Arc-length table: each segment is halved until the halves' lengths agree with the whole to
// this fraction of the segment's size. At least 2^kMinDepth spans per segment keep the
// parameter solve's first guess close; kMaxDepth bounds the work at cusps, where the speed has a
// kink and the quadrature converges slowly.
constexpr double kRelativeTolerance = 1e-8;
constexpr int kMinDepth = 3;
constexpr int kMaxDepth = 18;

// Parameter solve: Newton's method, kept inside a shrinking bracket.
constexpr double kSolveTolerance = 1e-10;  // fraction of the segment's size
constexpr int kMaxSolveSteps = 24;

// Below this fraction of the segment's size the tangent is taken as vanished (a handle on its
// anchor); the chord across kChordStep of parameter then gives the direction.
constexpr double kStationary = 1e-9;
constexpr double kChordStep = 1e-4;

const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

[[maybe_unused]] bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

BezierPath::BezierPath(const glm::vec3& start) : _start(start), _end(start) {}

BezierPath BezierPath::FromAnchors(std::span<const Anchor> anchors) {
    if (anchors.empty()) {
        return BezierPath();
    }
    BezierPath path(anchors.front().position);
    path._segments.reserve(anchors.size() - 1);
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        path.AddSegment(anchors[i - 1].outControl, anchors[i].inControl, anchors[i].position);
    }
    return path;
}

void BezierPath::AddSegment(const glm::vec3& control1, const glm::vec3& control2,
                            const glm::vec3& end) {
    assert(IsFinite(control1) && IsFinite(control2) && IsFinite(end) &&
           "BezierPath::AddSegment: every point must be finite");
    Segment segment{glm::dvec3(_end), glm::dvec3(control1), glm::dvec3(control2), glm::dvec3(end),
                    0.0};
    segment.polygonLength = glm::length(segment.p1 - segment.p0) +
                            glm::length(segment.p2 - segment.p1) +
                            glm::length(segment.p3 - segment.p2);
    _segments.push_back(segment);
    const auto index = static_cast<uint32_t>(_segments.size() - 1);

    if (segment.polygonLength > 0.0) {
        Tabulate(index, 0.0, 1.0, ArcLength(segment, 0.0, 1.0),
                 kRelativeTolerance * segment.polygonLength, 0);
    } else {
        // All four points coincide: one empty span keeps the segment in the table.
        _spans.push_back({index, 0.0, 1.0, _length, _length});
    }
    _length = _spans.back().s1;
    _end = end;
}

glm::vec3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction instruction) const {
    const Location at = Locate(distance, instruction);
    return at.segment != nullptr ? glm::vec3(PointOn(*at.segment, at.t)) : _start;
}

glm::vec3 BezierPath::GetDirectionAtDistance(float distance,
                                             EndOfPathInstruction instruction) const {
    const Location at = Locate(distance, instruction);
    if (at.segment == nullptr) {
        return kForward;
    }
    const Segment& segment = *at.segment;
    glm::dvec3 direction = DerivativeOn(segment, at.t);
    if (glm::length(direction) <= kStationary * segment.polygonLength) {
        direction = PointOn(segment, std::min(at.t + kChordStep, 1.0)) -
                    PointOn(segment, std::max(at.t - kChordStep, 0.0));
    }
    const double length = glm::length(direction);
    if (!(length > 0.0)) {
        return kForward;
    }
    return glm::vec3((at.backwards ? -direction : direction) / length);
}

glm::vec3 BezierPath::GetPointAtTime(float time, EndOfPathInstruction instruction) const {
    const Location at = Locate(static_cast<double>(time) * _length, instruction);
    return at.segment != nullptr ? glm::vec3(PointOn(*at.segment, at.t)) : _start;
}

double BezierPath::ResolveDistance(double distance, EndOfPathInstruction instruction,
                                   bool& backwards) const {
    backwards = false;
    if (!(_length > 0.0) || std::isnan(distance)) {
        return 0.0;
    }
    switch (instruction) {
        case EndOfPathInstruction::Stop:
            return std::clamp(distance, 0.0, _length);
        case EndOfPathInstruction::Loop: {
            if (!std::isfinite(distance)) {
                return 0.0;
            }
            double wrapped = std::fmod(distance, _length);
            if (wrapped < 0.0) {
                wrapped += _length;
            }
            return std::min(wrapped, _length);
        }
        case EndOfPathInstruction::Reverse: {
            if (!std::isfinite(distance)) {
                return 0.0;
            }
            const double period = 2.0 * _length;
            double phase = std::fmod(distance, period);
            if (phase < 0.0) {
                phase += period;
            }
            if (phase > _length) {
                backwards = true;
                return std::max(period - phase, 0.0);
            }
            return phase;
        }
    }
    return 0.0;
}

BezierPath::Location BezierPath::Locate(double distance, EndOfPathInstruction instruction) const {
    bool backwards = false;
    const double s = ResolveDistance(distance, instruction, backwards);
    if (!(_length > 0.0)) {
        return {nullptr, 0.0, false};
    }
    // The span holding s is the first whose far end lies beyond it; this skips the empty spans
    // of collapsed segments and puts a joint at the start of the segment that leaves it. The end
    // of the path belongs to the first span that reaches it.
    auto span = s < _length
                    ? std::upper_bound(
                          _spans.begin(), _spans.end(), s,
                          [](double value, const Span& candidate) { return value < candidate.s1; })
                    : std::lower_bound(
                          _spans.begin(), _spans.end(), _length,
                          [](const Span& candidate, double value) { return candidate.s1 < value; });
    if (span == _spans.end()) {
        span = std::prev(_spans.end());
    }
    const Segment& segment = _segments[span->segment];
    return {&segment, ParameterAt(segment, *span, s), backwards};
}

void BezierPath::Tabulate(uint32_t segmentIndex, double t0, double t1, double length,
                          double tolerance, int depth) {
    const Segment& segment = _segments[segmentIndex];
    const double middle = 0.5 * (t0 + t1);
    const double left = ArcLength(segment, t0, middle);
    const double right = ArcLength(segment, middle, t1);
    const bool settled = depth >= kMinDepth && std::abs(left + right - length) <= tolerance;
    if (settled || depth >= kMaxDepth) {
        // The span keeps the length of the same quadrature that ParameterAt runs inside it, so
        // solving for the span's far end lands exactly on t1.
        const double s0 = _spans.empty() ? 0.0 : _spans.back().s1;
        _spans.push_back({segmentIndex, t0, t1, s0, s0 + length});
        return;
    }
    Tabulate(segmentIndex, t0, middle, left, 0.5 * tolerance, depth + 1);
    Tabulate(segmentIndex, middle, t1, right, 0.5 * tolerance, depth + 1);
}

glm::dvec3 BezierPath::PointOn(const Segment& segment, double t) {
    const double u = 1.0 - t;
    return (u * u * u) * segment.p0 + (3.0 * u * u * t) * segment.p1 +
           (3.0 * u * t * t) * segment.p2 + (t * t * t) * segment.p3;
}

glm::dvec3 BezierPath::DerivativeOn(const Segment& segment, double t) {
    const double u = 1.0 - t;
    return (3.0 * u * u) * (segment.p1 - segment.p0) + (6.0 * u * t) * (segment.p2 - segment.p1) +
           (3.0 * t * t) * (segment.p3 - segment.p2);
}

double BezierPath::ArcLength(const Segment& segment, double t0, double t1) {
    const double half = 0.5 * (t1 - t0);
    const double centre = 0.5 * (t0 + t1);
    double sum = 0.0;
    for (std::size_t i = 0; i < kGaussNodes.size(); ++i) {
        sum +=
            kGaussWeights[i] * glm::length(DerivativeOn(segment, centre + half * kGaussNodes[i]));
    }
    return half * sum;
}

double BezierPath::ParameterAt(const Segment& segment, const Span& span, double distance) {
    const double spanLength = span.s1 - span.s0;
    const double target = distance - span.s0;
    if (!(target > 0.0)) {
        return span.t0;
    }
    if (target >= spanLength) {
        return span.t1;
    }
    // Arc length grows monotonically with t, so the root stays bracketed; a Newton step that
    // would leave the bracket (near a vanishing tangent) is replaced by bisection.
    const double tolerance = kSolveTolerance * segment.polygonLength;
    double low = span.t0;
    double high = span.t1;
    double t = span.t0 + (span.t1 - span.t0) * (target / spanLength);
    for (int step = 0; step < kMaxSolveSteps; ++step) {
        const double error = ArcLength(segment, span.t0, t) - target;
        if (std::abs(error) <= tolerance) {
            break;
        }
        (error < 0.0 ? low : high) = t;
        const double speed = glm::length(DerivativeOn(segment, t));
        double next = speed > 0.0 ? t - error / speed : low;
        if (!(next > low && next < high)) {
            next = 0.5 * (low + high);
        }
        t = next;
    }
    return t;
}

}  // namespace platform
