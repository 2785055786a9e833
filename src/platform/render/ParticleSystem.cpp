/*
 * Runs a particle effect on the CPU: its state is one vector of particles that Simulate ages,
 * moves and refills. Each call first handles the particles already out, then walks the emission
 * cycle, where EmitSegment turns time into a count and Emit places that many, and finally rebuilds
 * the world box. Play and Stop only change the emission state; particles come and go in Simulate,
 * Clear and OnDisable. Positions are kept in world or object space as the settings say, and are
 * converted when read.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

constexpr float Gravity = 9.81f;
constexpr float MinimumDuration = 0.05f;

// A unit direction within `angleDegrees` of +Z.
Vector3 ConeDirection(float angleDegrees) {
    // The tilt is drawn evenly by angle, not by area, so directions crowd towards the axis; a tilt
    // of 0 is exactly +Z.
    const float tilt = glm::radians(Random::Looks().Range(0.0f, angleDegrees));
    const float turn = Random::Looks().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
}

// A point of the disc of `radius` about the origin in the XY plane, every one equally likely.
Vector3 DiscPoint(float radius) {
    const float turn = Random::Looks().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root evens out the area: a draw of 0.25 lands at half the radius, and the disc
    // within that distance holds a quarter of the area.
    const float distance = radius * std::sqrt(Random::Looks().Value());
    return {distance * std::cos(turn), distance * std::sin(turn), 0.0f};
}

// A unit direction, every one equally likely.
Vector3 SphereDirection() {
    // An even z with an even turn covers the sphere evenly, since bands of equal height have equal
    // area.
    const float z = Random::Looks().Range(-1.0f, 1.0f);
    const float turn = Random::Looks().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(turn), ring * std::sin(turn), z};
}

}  // namespace

ParticleSystem::ParticleSystem() : Renderer(Kind::Particles) {}

ParticleSystem::ParticleSystem(Settings settings) : Renderer(Kind::Particles) {
    Configure(std::move(settings));
}

void ParticleSystem::Configure(Settings settings) {
    // Simulate takes one duration off the remaining time per lap, so a duration of 0 would keep
    // its loop from ending.
    settings.duration = std::max(settings.duration, MinimumDuration);
    settings.maxParticles = std::max(settings.maxParticles, 0);
    _settings = std::move(settings);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (!system._emitting) {
            system._emitting = true;
            system._time = 0.0f;
            system._emitDebt = 0.0f;
        }
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system._emitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_emitting || !_particles.empty()) {
        return true;
    }
    if (!withChildren) {
        return false;
    }
    // Children on inactive objects neither simulate nor draw, so they cannot keep it alive.
    for (const ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        if (child != this && (child->_emitting || !child->_particles.empty())) {
            return true;
        }
    }
    return false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return _settings.worldSpace ? particle.position : transform().TransformPoint(particle.position);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (_settings.playOnAwake) {
        // Children are left out: each system starts itself by its own playOnAwake.
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // A deactivated effect ends: it does not resume half-way when its object comes back.
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::Simulate(float deltaSeconds) {
    if (deltaSeconds > 0.0f && !_particles.empty()) {
        Vector3 gravity{0.0f, -Gravity * _settings.gravityModifier, 0.0f};
        if (!_settings.worldSpace) {
            // Local particles move along the object's axes, so world-down is turned into them; a
            // tilted object still drops its particles straight down.
            gravity = transform().InverseTransformDirection(gravity);
        }
        const Vector3 gravityStep = gravity * deltaSeconds;
        for (std::size_t i = 0; i < _particles.size();) {
            Particle& p = _particles[i];
            p.age += deltaSeconds;
            if (p.age >= p.lifetime) {
                // The last particle fills the gap, which avoids shifting the rest but changes
                // their order. `i` stays put so that the moved one is aged in this pass too.
                p = _particles.back();
                _particles.pop_back();
                continue;
            }
            p.velocity += gravityStep;
            p.position += p.velocity * deltaSeconds;
            ++i;
        }
    }
    if (_emitting && deltaSeconds >= 0.0f) {
        // Walk the cycle, wrapping at its end while looping; each stretch emits its share.
        const float duration = _settings.duration;
        float from = _time;
        float left = deltaSeconds;
        for (;;) {
            // With a duration of 5, a time of 4.9 and a step of 0.3, a looping system emits for
            // 4.9 to 5, wraps, emits for 0 to 0.2 and leaves the time at 0.2. Landing exactly on
            // the end wraps to 0 at once, and bursts at 0 wait for the next call.
            const float end = from + left;
            if (end < duration) {
                EmitSegment(from, end);
                _time = end;
                break;
            }
            EmitSegment(from, duration);
            if (!_settings.looping) {
                _time = duration;
                _emitting = false;
                break;
            }
            left = end - duration;
            from = 0.0f;
            _time = 0.0f;
            if (left <= 0.0f) {
                break;
            }
        }
    }
    UpdateBounds();
}

void ParticleSystem::EmitSegment(float from, float to) {
    int count = 0;
    for (const Burst& burst : _settings.bursts) {
        // Half-open, so a burst at the boundary of two frames fires once.
        if (burst.time >= from && burst.time < to) {
            count += std::max(burst.count, 0);
        }
    }
    // At 10 particles per second and frames of 0.016 s the debt grows by 0.16; the seventh frame
    // reaches 1.12, emits one particle and carries 0.12 on.
    _emitDebt += std::max(_settings.rateOverTime, 0.0f) * (to - from);
    const float whole = std::floor(_emitDebt);
    _emitDebt -= whole;
    count += static_cast<int>(whole);
    Emit(count);
}

void ParticleSystem::Emit(int count) {
    // Particles above the cap are dropped, not postponed, as their debt is already paid. The room
    // is negative after Configure lowers the cap below the current count, and then nothing is
    // emitted.
    count = std::min(count, _settings.maxParticles - ParticleCount());
    const Transform& t = transform();
    for (int i = 0; i < count; ++i) {
        Vector3 direction;
        Vector3 origin;
        if (_settings.shape == Shape::Sphere) {
            direction = SphereDirection();
            origin = direction * (_settings.radius * Random::Looks().Value());
        } else {
            direction = ConeDirection(_settings.coneAngle);
            origin = DiscPoint(_settings.radius);
        }
        Particle p;
        p.position = origin;
        p.velocity = direction * _settings.startSpeed;
        if (_settings.worldSpace) {
            p.position = t.TransformPoint(origin);
            p.velocity = t.TransformDirection(p.velocity);
        }
        p.lifetime = _settings.startLifetime;
        p.size = _settings.startSize;
        p.color = _settings.startColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::UpdateBounds() {
    if (_particles.empty()) {
        _worldBounds = {transform().Position(), Vec3::Zero};
        return;
    }
    const glm::mat4 toWorld =
        _settings.worldSpace ? glm::mat4(1.0f) : transform().LocalToWorldMatrix();
    // The box starts inside out, so the first particle sets both corners.
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};
    for (const Particle& p : _particles) {
        const Vector3 position = Vector3(toWorld * glm::vec4(p.position, 1.0f));
        const Vector3 half{p.size * 0.5f};
        min = glm::min(min, position - half);
        max = glm::max(max, position + half);
    }
    _worldBounds = Bounds::FromMinMax(min, max);
}

}  // namespace platform
