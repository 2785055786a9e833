#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

// Emits particles from its object and moves them each frame (in the render phase, by the
// frame's scaled delta time); drawn as quads facing the camera, unlit, tinted by the material's
// main colour over its main texture (a soft round dot when the material has none), blended over
// the scene by alpha, or added to it when the material's blend is Additive (fire, sparks). Emission
// runs in cycles of `duration` seconds: a steady rate plus bursts at set times of the cycle;
// a looping system starts the next cycle, a one-shot system stops emitting after one.
// Directions are drawn from the looks stream of platform::Random: a run with the same seed
// repeats exactly, and more or fewer particles never change a draw of play.
class ParticleSystem final : public Renderer {
public:
    enum class Shape : int {
        Cone,    // directions within `coneAngle` of the object's +Z axis, from a disc of `radius`
        Sphere,  // directions all round, from a ball of `radius`
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 0;
    };
    struct Settings {
        float duration = 5.0f;  // seconds of one emission cycle (at least 0.05)
        bool looping = true;
        bool playOnAwake = true;  // starts playing whenever the component becomes enabled
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        float gravityModifier = 0.0f;  // times 9.81 units/s² downwards (world -Y)
        int maxParticles = 1000;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
        Shape shape = Shape::Cone;
        float coneAngle = 25.0f;  // degrees
        float radius = 0.0f;
        // True: particles stay where they were emitted when the object moves. False: they move
        // with the object.
        bool worldSpace = false;
    };
    struct Particle {
        Vector3 position{0.0f};  // in world space or the object's space (Settings::worldSpace)
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 0.0f;
        float size = 0.0f;
        Color color;
    };

    ParticleSystem();
    explicit ParticleSystem(Settings settings);

    const Settings& GetSettings() const { return _settings; }
    // Replaces the settings; particles already out keep their own values.
    void Configure(Settings settings);

    // Starts emitting from the start of a cycle; does nothing while already emitting.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live out their lifetime.
    void Stop(bool withChildren = true);
    // Removes every particle at once.
    void Clear(bool withChildren = true);

    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // True while it emits or still has particles; with children, also while any particle
    // system on an active descendant object is alive.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current emission cycle.
    float Time() const { return _time; }

    const std::vector<Particle>& Particles() const { return _particles; }
    // Where a particle is in the world.
    Vector3 WorldPosition(const Particle& particle) const;
    // The box around every particle in the world, quad size included; meaningless at count 0.
    const Bounds& WorldBounds() const { return _worldBounds; }

    // Advances the simulation by `deltaSeconds`: ages and moves the particles, then emits.
    // The render system calls it once per frame for every enabled system.
    void Simulate(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitSegment(float from, float to);
    void Emit(int count);
    void UpdateBounds();
    template <class F>
    void ForEachSystem(bool withChildren, F action);

    Settings _settings;
    std::vector<Particle> _particles;
    Bounds _worldBounds;
    bool _emitting = false;
    float _time = 0.0f;
    float _emitDebt = 0.0f;  // fraction of a particle owed by the rate, carried between frames
};

}  // namespace platform
