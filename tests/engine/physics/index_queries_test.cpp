// The index must answer every query exactly as a walk over all colliders would, through every
// kind of change a world goes through between and during steps.
#include <algorithm>
#include <random>

#include "engine/physics/overlap.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/shape_cast.h"
#include "tests/engine/physics/physics_world_fixture.h"

namespace engine {
namespace {

// One set of random query inputs, shared by the ray, cast and overlap checks so that each is
// compared under the same mask and trigger setting.
struct Probe {
    glm::vec3 origin;
    glm::vec3 direction;  // unit
    float reach;
    float radius;
    glm::vec3 along;  // capsule core from origin - along to origin + along
    int mask;
    bool triggers;
};

// The parameter seeds the generator that makes both the world and the probes. The colliders list
// mirrors the world by raw pointer, so a test that destroys objects has to drop their entries
// before the next comparison.
class IndexQueriesTest : public test::PhysicsWorldTest, public testing::WithParamInterface<int> {
  protected:
    IndexQueriesTest() : rng(static_cast<uint32_t>(GetParam())) {}

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::vec3 Point() { return {Uniform(-20, 20), Uniform(-3, 3), Uniform(-20, 20)}; }
    glm::vec3 Direction() {
        glm::vec3 d{Uniform(-1, 1), Uniform(-0.5f, 0.5f), Uniform(-1, 1)};
        // Very short vectors are replaced, since normalising one of zero length gives NaN.
        return glm::length(d) > 0.1f ? glm::normalize(d) : glm::vec3(1, 0, 0);
    }
    int AnyLayer() { return static_cast<int>(rng() % 4); }
    // A mask of some of the four layers used, sometimes all.
    int AnyMask() { return rng() % 3 == 0 ? kAllLayers : static_cast<int>(rng() % 16); }

    void AddRandomCollider(int index) {
        Object& o = Place("C" + std::to_string(index), Point(),
                          {Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)});
        Collider* c = nullptr;
        switch (rng() % 3) {
            case 0:
                c = &AddBox(o, {Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)});
                break;
            case 1:
                c = &AddSphere(o, Uniform(0.1f, 1.5f));
                break;
            default: {
                auto& capsule = o.AddComponent<CapsuleCollider>();
                capsule.radius = Uniform(0.1f, 0.8f);
                capsule.height = Uniform(0.5f, 4);
                capsule.direction = static_cast<int>(rng() % 3);
                c = &capsule;
            }
        }
        // Set after the component was added, so the index must not hold on to the values from that
        // moment. About a quarter are triggers and half are static.
        c->isTrigger = rng() % 4 == 0;
        c->isStatic = rng() % 2 == 0;
        c->layer = AnyLayer();
        colliders.push_back(c);
    }

    void Build(int count) {
        for (int i = 0; i < count; ++i) AddRandomCollider(i);
    }

    Probe RandomProbe() {
        // One probe in five has unlimited reach. The mask can come out as 0, and then each query
        // has to find nothing.
        return {Point(),
                Direction(),
                rng() % 5 == 0 ? PhysicsSystem::kUnlimited : Uniform(1, 30),
                Uniform(0.05f, 1.0f),
                Direction() * Uniform(0, 1),
                AnyMask(),
                rng() % 2 == 0};
    }

    // Colliders a query may see, straight from the components.
    std::vector<Collider*> Visible(const Probe& p) const {
        // Reads the flags as they are now, so disabled or deactivated colliders can stay in the
        // list and are simply skipped.
        std::vector<Collider*> out;
        for (Collider* c : colliders)
            if (c->IsActiveAndEnabled() && (p.triggers || !c->isTrigger) &&
                MaskHas(p.mask, c->layer))
                out.push_back(c);
        return out;
    }

    // Nearest first, with equal distances settled by collider address. The ray and cast results
    // are compared without sorting them, so the queries must return this same order.
    static void SortHits(std::vector<RaycastHit>& hits) {
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& l, const RaycastHit& r) {
            return l.distance != r.distance ? l.distance < r.distance : l.collider < r.collider;
        });
    }

    std::vector<RaycastHit> BruteRay(const Probe& p) const {
        // WorldShape is computed afresh for each collider, so a move counts at once, with no step
        // in between.
        std::vector<RaycastHit> hits;
        for (Collider* c : Visible(p))
            if (auto e = IntersectRay(c->WorldShape(), p.origin, p.direction, p.reach))
                hits.push_back({c, p.origin + p.direction * e->distance, e->normal, e->distance});
        SortHits(hits);
        return hits;
    }

    // Serves sphere casts too: a capsule whose two core ends coincide is a sphere.
    std::vector<RaycastHit> BruteCast(const Probe& p, const Capsule& mover) const {
        std::vector<RaycastHit> hits;
        for (Collider* c : Visible(p))
            if (auto e = CastCapsule(mover, p.direction, p.reach, c->WorldShape()))
                hits.push_back({c, e->point, e->normal, e->distance});
        SortHits(hits);
        return hits;
    }

    // Overlaps have no distance to order by, so both sides are sorted by address before they are
    // compared.
    std::vector<Collider*> BruteOverlap(const Probe& p, const Shape& probe) const {
        std::vector<Collider*> found;
        for (Collider* c : Visible(p))
            if (Overlaps(probe, c->WorldShape())) found.push_back(c);
        std::sort(found.begin(), found.end());
        return found;
    }

    static std::vector<Collider*> Sorted(std::vector<Collider*> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    static std::vector<Collider*> CollidersOf(const std::vector<RaycastHit>& hits) {
        std::vector<Collider*> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider);
        return out;
    }

    // Every query kind, many probes, against brute force.
    void ExpectQueriesMatch(const char* when) {
        SCOPED_TRACE(when);
        // A failure here skips the probes of this stage only, because ASSERT returns from the
        // helper and not from the test.
        ASSERT_TRUE(Physics().IndexValid());
        int nonEmpty = 0;
        for (int i = 0; i < 60; ++i) {
            const Probe p = RandomProbe();
            SCOPED_TRACE(i);

            auto rays = Physics().RaycastAll(p.origin, p.direction, p.reach, p.triggers, p.mask);
            auto bruteRays = BruteRay(p);
            EXPECT_EQ(CollidersOf(rays), CollidersOf(bruteRays));
            RaycastHit hit;
            EXPECT_EQ(Physics().Raycast(p.origin, p.direction, p.reach, hit, p.triggers, p.mask),
                      !bruteRays.empty());
            // The list is sorted, so its first entry is the hit the single-result query must pick.
            // The guard also keeps index 0 off an empty list.
            if (!bruteRays.empty()) {
                EXPECT_EQ(hit.collider, bruteRays[0].collider);
                // The tolerance grows with distance: 1e-5 up to 1 unit, 3e-4 at 30.
                EXPECT_NEAR(hit.distance, bruteRays[0].distance,
                            1e-5f * std::max(1.0f, hit.distance));
            }

            const Capsule sphere{p.origin, p.origin, p.radius};
            auto spheres = Physics().SphereCastAll(p.origin, p.radius, p.direction, p.reach,
                                                   p.triggers, p.mask);
            EXPECT_EQ(CollidersOf(spheres), CollidersOf(BruteCast(p, sphere)));

            const Capsule capsule{p.origin - p.along, p.origin + p.along, p.radius};
            auto capsules = Physics().CapsuleCastAll(capsule.a, capsule.b, p.radius, p.direction,
                                                     p.reach, p.triggers, p.mask);
            auto bruteCapsules = BruteCast(p, capsule);
            EXPECT_EQ(CollidersOf(capsules), CollidersOf(bruteCapsules));
            EXPECT_EQ(Physics().CapsuleCast(capsule.a, capsule.b, p.radius, p.direction, hit,
                                            p.reach, p.triggers, p.mask),
                      !bruteCapsules.empty());
            if (!bruteCapsules.empty()) {
                EXPECT_EQ(hit.collider, bruteCapsules[0].collider);
            }

            // Three times the probe radius, 0.15 to 3, so that overlaps catch more than a thin
            // cast would.
            const float r = p.radius * 3;
            EXPECT_EQ(Sorted(Physics().OverlapSphere(p.origin, r, p.triggers, p.mask)),
                      BruteOverlap(p, Sphere{p.origin, r}));
            const glm::quat turn = glm::quat(glm::radians(glm::vec3(30, 60, 10)));
            // Three different half extents, so swapped axes or a lost rotation would change the
            // result.
            const glm::vec3 half{r, r * 0.5f, r * 1.5f};
            EXPECT_EQ(Sorted(Physics().OverlapBox(p.origin, half, turn, p.triggers, p.mask)),
                      BruteOverlap(p, Obb{p.origin, glm::mat3_cast(turn), half}));
            EXPECT_EQ(Sorted(Physics().OverlapCapsule(capsule.a, capsule.b, r, p.triggers, p.mask)),
                      BruteOverlap(p, Capsule{capsule.a, capsule.b, r}));
            // Each probe adds up to 3, so 60 probes can reach 180. Overlap results are not
            // counted.
            nonEmpty += !rays.empty() + !spheres.empty() + !capsules.empty();
        }
        // The worlds are dense enough that a broken index could not pass by finding nothing.
        EXPECT_GT(nonEmpty, 10) << nonEmpty;
    }

    std::mt19937 rng;
    std::vector<Collider*> colliders;
};

TEST_P(IndexQueriesTest, MatchesBruteForceOnARandomWorld) {
    Build(300);
    // No step has run yet, so the queries themselves must take in the new colliders.
    ExpectQueriesMatch("right after creation, before any step");
    Settle();
    ExpectQueriesMatch("after steps");
}

TEST_P(IndexQueriesTest, FollowsMovesDisablesReenablesAndDestroys) {
    Build(200);
    // Gets the colliders indexed at their first places, so that the moves below leave old entries
    // to be corrected.
    Settle();
    // Moving colliders moved between steps, far and near, are seen where they are now.
    for (Collider* c : colliders)
        if (!c->isStatic && rng() % 2 == 0)
            c->GetTransform().SetPosition(c->GetTransform().GetPosition() +
                                          (rng() % 3 == 0 ? Point() : Direction() * 0.3f));
    // Static colliders were left alone above: the index keeps them where they were indexed, while
    // brute force would use their new place.
    ExpectQueriesMatch("moved without a step");

    for (Collider* c : colliders)
        if (rng() % 4 == 0) c->SetEnabled(false);
    // Switches off the object rather than the component, at indices 0, 7, 14 and so on, which
    // overlaps at random with the colliders disabled above.
    for (size_t i = 0; i < colliders.size(); i += 7) colliders[i]->GetGameObject().SetActive(false);
    ExpectQueriesMatch("disabled and deactivated");

    for (Collider* c : colliders)
        if (rng() % 2 == 0) c->SetEnabled(true);
    // Wakes every second one of those objects. Those at 7, 21 and so on stay inactive, so their
    // colliders remain hidden even where they were enabled again above.
    for (size_t i = 0; i < colliders.size(); i += 14) colliders[i]->GetGameObject().SetActive(true);
    ExpectQueriesMatch("some switched back on");

    // Takes 40 of the 200 objects. Their pointers dangle from here on, so the list is rebuilt
    // before anything walks it.
    for (size_t i = 0; i < colliders.size(); i += 5)
        world.DestroyImmediate(colliders[i]->GetGameObject());
    std::vector<Collider*> alive;
    // Chooses by index alone, without touching a destroyed collider.
    for (size_t i = 0; i < colliders.size(); ++i)
        if (i % 5 != 0) alive.push_back(colliders[i]);
    colliders = alive;
    ExpectQueriesMatch("destroyed");

    // A moved parent carries its collider children along.
    Object& carrier = Place("Carrier", {0, 0, 0});
    Object& child = world.CreateObject("Carried", &carrier);
    child.GetTransform().localPosition = {1, 0, 0};
    colliders.push_back(&AddBox(child, {2, 2, 2}));
    // Indexes the child at {1, 0, 0} first; otherwise the query below would meet it as a new
    // collider and prove nothing about moves.
    Settle();
    // The child ends up at {6, 1, -5} although its own local position was never written.
    carrier.GetTransform().SetPosition({5, 1, -5});
    ExpectQueriesMatch("parent moved");
    Settle();
    ExpectQueriesMatch("after steps again");
}

// Both parameterised tests run once for each seed, and a failing seed can be rerun alone by its
// name.
INSTANTIATE_TEST_SUITE_P(Seeds, IndexQueriesTest, testing::Values(1, 2, 3, 4));

class MovedInTheSameFrameTest : public test::PhysicsWorldTest {};

TEST_F(MovedInTheSameFrameTest, AQueryRightAfterAMoveFindsTheColliderWhereItIsNow) {
    Object& mover = Place("Mover", {0, 0, 10});
    AddBox(mover, {1, 1, 1});
    Settle();
    mover.GetTransform().SetPosition({30, 0, 10});
    RaycastHit hit;
    // The old place must be empty, and the next ray must hit at the new one. A stale entry would
    // fail the first check, a missing one the second.
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    ASSERT_TRUE(Physics().Raycast({30, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Mover");

    // Writing the local fields directly is seen once the change is marked.
    mover.GetTransform().localPosition = {-30, 0, 10};
    // A direct write to the field bypasses SetPosition, so the change has to be announced by hand
    // before the query.
    mover.GetTransform().MarkChanged();
    ASSERT_TRUE(Physics().Raycast({-30, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Mover");
}

TEST_F(MovedInTheSameFrameTest, AStaticColliderIsFoundWhereItWasIndexed) {
    Object& wall = Place("Wall", {0, 0, 10});
    // Set before the first Settle, so the wall is already static when that step runs.
    AddBox(wall, {1, 1, 1}).isStatic = true;
    Settle();
    wall.GetTransform().SetPosition({30, 0, 10});
    Settle();
    RaycastHit hit;
    // The wall now stands at x = 30, yet the ray along x = 0 still hits, even after another
    // Settle. Anything that moves during play therefore must not be marked static.
    EXPECT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
}

}  // namespace
}  // namespace engine
