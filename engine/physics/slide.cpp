#include "engine/physics/slide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/penetration.h"

namespace engine {

namespace {

constexpr int kMaxPieces = 256;
constexpr int kResolvePasses = 4;

class Mover {
  public:
    // `bounds` holds the bounds of each of `shapes`, so most obstacles are passed over cheaply.
    Mover(const Capsule& start, std::span<const Shape> shapes, std::span<const Aabb> bounds,
          std::span<const Triangle> ground, float minGroundY, float edgeReach)
        : capsule_(start),
          shapes_(shapes),
          bounds_(bounds),
          ground_(ground),
          minGroundY_(minGroundY),
          stepTop_(std::min(start.a.y, start.b.y) - start.radius + edgeReach) {}

    // Moves by `motion` in short pieces, resolving contacts after each piece.
    void Move(glm::vec3 motion) {
        float length = glm::length(motion);
        if (length <= 0.0f) return;
        Gather(motion, length);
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
            const Aabb reach = BoundsOf(capsule_);
            auto offer = [&](uint32_t i) {
                if (bounds_[i].Overlaps(reach))
                    pushed |= Push(CapsulePenetration(capsule_, shapes_[i]));
            };
            if (nearCount_ <= kNearSlots) {
                for (size_t k = 0; k < nearCount_; ++k) offer(near_[k]);
            } else {
                for (uint32_t i = 0; i < shapes_.size(); ++i) offer(i);
            }
            for (const Triangle& face : ground_)
                if (BoundsOf(face).Overlaps(reach))
                    pushed |= Push(CapsulePenetration(capsule_, face));
            if (!pushed) return;
        }
    }

    float Height() const { return capsule_.a.y; }
    int Flags() const { return flags_; }
    glm::vec3 GroundNormal() const { return groundNormal_; }
    void ClearFlags() { flags_ = kCollidedNone; }
    glm::vec3 Offset(const Capsule& from) const { return capsule_.a - from.a; }

  private:
    static constexpr size_t kNearSlots = 32;

    // Picks the shapes a move could reach: those meeting the box it sweeps, grown by the motion
    // again for the sliding that pushes add. The rest are not looked at piece by piece.
    void Gather(glm::vec3 motion, float length) {
        Aabb swept = BoundsOf(capsule_);
        swept = {glm::min(swept.min, swept.min + motion), glm::max(swept.max, swept.max + motion)};
        swept = swept.Expanded(length + 1e-3f);
        nearCount_ = 0;
        for (uint32_t i = 0; i < shapes_.size(); ++i) {
            if (!bounds_[i].Overlaps(swept)) continue;
            if (nearCount_ < kNearSlots) near_[nearCount_] = i;
            ++nearCount_;
        }
    }

    bool Push(const std::optional<Penetration>& pen) {
        if (!pen) return false;
        const glm::vec3 n = pen->normal;
        if (std::optional<float> lift = StandingLift(*pen)) {
            Translate({0.0f, *lift, 0.0f});
            flags_ |= kCollidedBelow;
            groundNormal_ = pen->surface;
            return true;
        }
        Translate(PushOut(*pen));
        if (n.y >= minGroundY_) {
            flags_ |= kCollidedBelow;
            groundNormal_ = n;
        } else {
            flags_ |= n.y <= -minGroundY_ ? kCollidedAbove : kCollidedSides;
        }
        return true;
    }

    // Ground it can stand on is resolved straight up, so it does not slide down walkable
    // slopes, and the rounded bottom resting on the edge of a step no higher than the step
    // offset stands on the step's top rather than being pushed off it. Returns how far to rise
    // for the bottom to just touch the contact point; empty for anything else.
    std::optional<float> StandingLift(const Penetration& pen) const {
        if (pen.surface.y < minGroundY_ || pen.normal.y <= 0.0f) return std::nullopt;
        const glm::vec3 bottom = capsule_.a.y <= capsule_.b.y ? capsule_.a : capsule_.b;
        const float r = capsule_.radius;
        const bool onFace = pen.normal.y >= minGroundY_;
        if (!onFace && pen.point.y > stepTop_) return std::nullopt;
        const float dx = pen.point.x - bottom.x, dz = pen.point.z - bottom.z;
        const float across = dx * dx + dz * dz;
        if (across >= r * r) return std::nullopt;
        const float lift = pen.point.y - bottom.y + std::sqrt(r * r - across);
        if (!(lift > 0.0f)) return std::nullopt;
        return lift;
    }

    // Anything too steep to stand on is a wall and pushes only sideways; otherwise the rounded
    // bottom would ride up over any ledge lower than the radius, and up any slope. The sideways
    // push never overshoots the surface; what is left is taken out by the next resolve pass.
    glm::vec3 PushOut(const Penetration& pen) const {
        glm::vec3 n = pen.normal;
        if (n.y <= 0.0f || n.y >= minGroundY_) return n * pen.depth;
        glm::vec3 flat{n.x, 0.0f, n.z};
        if (glm::dot(flat, flat) <= 1e-12f) return n * pen.depth;
        return glm::normalize(flat) * pen.depth;
    }

    void Translate(glm::vec3 d) {
        capsule_.a += d;
        capsule_.b += d;
    }

    Capsule capsule_;
    std::span<const Shape> shapes_;
    std::span<const Aabb> bounds_;
    std::span<const Triangle> ground_;
    std::array<uint32_t, kNearSlots> near_;
    size_t nearCount_ = 0;  // more than kNearSlots: every shape is looked at
    float minGroundY_;
    float stepTop_;  // edges up to the starting foot height plus the edge reach are stood on
    int flags_ = kCollidedNone;
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
};

}  // namespace

SlideResult SlideCapsule(const Capsule& start, glm::vec3 motion, std::span<const Shape> obstacles,
                         const SlideSettings& settings, std::span<const Triangle> ground) {
    // Ground flatter than the walls' limit only; a limit of 90 degrees or more still leaves
    // vertical faces as walls.
    const float minGroundY = std::max(settings.minGroundNormalY, 1e-3f);
    // Small worlds of obstacles are the rule (what is near one character); a fixed buffer keeps
    // the move free of allocation, and longer lists fall back to the heap.
    constexpr size_t kInline = 64;
    std::array<Aabb, kInline> inlineBounds;
    std::vector<Aabb> heapBounds;
    std::span<Aabb> bounds(inlineBounds.data(), std::min(obstacles.size(), kInline));
    if (obstacles.size() > kInline) {
        heapBounds.resize(obstacles.size());
        bounds = heapBounds;
    }
    for (size_t i = 0; i < obstacles.size(); ++i) bounds[i] = BoundsOf(obstacles[i]);
    // In mid-air no edge is climbed: only edges under the feet are stood on (landing on them).
    const float edgeReach = settings.grounded ? std::max(settings.stepOffset, 0.0f) : 0.0f;
    Mover mover(start, obstacles, bounds, ground, minGroundY, edgeReach);
    glm::vec3 sideways{motion.x, 0.0f, motion.z};
    const bool canStep = settings.grounded && settings.stepOffset > 0.0f;
    if (canStep && glm::dot(sideways, sideways) > 0.0f) {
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
    if (canStep && motion.y <= 0.0f && !(mover.Flags() & kCollidedBelow)) {
        // Walked off a stair or over the crest of a slope: follow the ground down if it is
        // within a step, else keep the move as it was (the fall starts here).
        Mover probe = mover;
        probe.Move({0.0f, -settings.stepOffset, 0.0f});
        if (probe.Flags() & kCollidedBelow) mover = probe;
    }
    const bool grounded = (mover.Flags() & kCollidedBelow) != 0;
    return {mover.Offset(start), mover.Flags(),
            grounded ? mover.GroundNormal() : glm::vec3(0.0f, 1.0f, 0.0f)};
}

}  // namespace engine
