#include "engine/physics/slide.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/penetration.h"

namespace engine {

namespace {

// A contact normal this close to vertical counts as ground (or ceiling): slopes up to ~45 deg.
constexpr float kGroundNormalY = 0.7f;
constexpr int kMaxPieces = 256;
constexpr int kResolvePasses = 4;

class Mover {
  public:
    Mover(const Capsule& start, std::span<const Shape> obstacles)
        : capsule_(start), obstacles_(obstacles) {}

    // Moves by `motion` in short pieces, resolving contacts after each piece.
    void Move(glm::vec3 motion) {
        float length = glm::length(motion);
        if (length <= 0.0f) return;
        float piece = std::max(capsule_.radius * 0.25f, 1e-4f);
        int pieces = std::clamp(static_cast<int>(std::ceil(length / piece)), 1, kMaxPieces);
        glm::vec3 delta = motion / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            Translate(delta);
            Resolve();
        }
    }

    void Resolve() {
        for (int pass = 0; pass < kResolvePasses; ++pass) {
            bool pushed = false;
            for (const Shape& obstacle : obstacles_) {
                auto pen = CapsulePenetration(capsule_, obstacle);
                if (!pen) continue;
                Translate(PushOut(*pen));
                flags_ |= pen->normal.y >= kGroundNormalY    ? kCollidedBelow
                          : pen->normal.y <= -kGroundNormalY ? kCollidedAbove
                                                             : kCollidedSides;
                pushed = true;
            }
            if (!pushed) return;
        }
    }

    float Height() const { return capsule_.a.y; }
    int Flags() const { return flags_; }
    void ClearFlags() { flags_ = kCollidedNone; }
    glm::vec3 Offset(const Capsule& from) const { return capsule_.a - from.a; }

  private:
    // Anything too steep to stand on is a wall and pushes only sideways; otherwise the rounded
    // bottom would ride up over any ledge lower than the radius. The sideways push never
    // overshoots the surface; what is left is taken out by the next resolve pass.
    static glm::vec3 PushOut(const Penetration& pen) {
        glm::vec3 n = pen.normal;
        if (n.y <= 0.0f || n.y >= kGroundNormalY) return n * pen.depth;
        return glm::normalize(glm::vec3(n.x, 0.0f, n.z)) * pen.depth;
    }

    void Translate(glm::vec3 d) {
        capsule_.a += d;
        capsule_.b += d;
    }

    Capsule capsule_;
    std::span<const Shape> obstacles_;
    int flags_ = kCollidedNone;
};

}  // namespace

SlideResult SlideCapsule(const Capsule& start, glm::vec3 motion, std::span<const Shape> obstacles,
                         const SlideSettings& settings) {
    Mover mover(start, obstacles);
    glm::vec3 sideways{motion.x, 0.0f, motion.z};
    bool stepping =
        settings.grounded && settings.stepOffset > 0.0f && glm::dot(sideways, sideways) > 0.0f;
    if (stepping) {
        // Lift, move sideways, then come down again by the lift plus the vertical motion: a
        // ledge lower than the lift is crossed, anything higher still blocks the sideways move.
        float before = mover.Height();
        mover.Move({0.0f, settings.stepOffset, 0.0f});
        // A ceiling met while lifting only limits the lift; it is not part of the requested move.
        float lifted = mover.Height() - before;
        mover.ClearFlags();
        mover.Move(sideways);
        mover.Move({0.0f, motion.y - lifted, 0.0f});
    } else {
        mover.Move(motion);
    }
    return {mover.Offset(start), mover.Flags()};
}

}  // namespace engine
