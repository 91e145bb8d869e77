// The world's referee of a fight: it knows every fighter that can be targeted, passes on the
// noise of combat to the AI fighters within earshot, and hands out attack tokens so that only a
// few AI fighters swing at one target at a time while the others circle and wait their turn.
// One per world; AI fighters find it, or make one with the default values when a scene has none.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "kits/controller/team.h"

namespace engine {
class World;
}

namespace kits {

class AIFighter;
class Health;

class AttackCoordinator : public engine::Component {
  public:
    // Fighters that may attack one target at the same time.
    int maxAttackersPerTarget = 2;
    // Seconds a fighter keeps its turn while others are waiting for one.
    float tokenHoldTime = 4;
    // Seconds a fighter that gave up its turn waits before asking again.
    float tokenCooldown = 1.5f;
    // Metres around a struck fighter within which AI fighters hear the blow.
    float combatNoiseRadius = 12;

    static void Reflect(engine::TypeBuilder<AttackCoordinator>& t);

    // The world's coordinator: the first active one, else a new one on its own object.
    static AttackCoordinator& For(engine::World& world);

    // Whether `fighter` may attack `target` now: it keeps a token it already holds for that
    // target (until its hold time runs out while others wait), or takes a free one. Asking for
    // another target gives up the token held for the old one.
    bool RequestToken(const engine::Object& target, AIFighter& fighter);
    // Gives up the fighter's token, if it holds one; it rests `tokenCooldown` seconds only when
    // `rest` is set (its turn was used, not cut short).
    void ReleaseToken(AIFighter& fighter, bool rest = false);
    bool HoldsToken(const AIFighter& fighter) const;
    // Fighters holding a token for `target` now.
    int AttackersOf(const engine::Object& target) const;

    // Every live Health on an active object, gathered once per frame.
    const std::vector<Health*>& Fighters();
    // Tells the AI fighters within `radius` of `position` that `source` (of `sourceTeam`) made
    // a noise there; those on the other side turn to it.
    void MakeNoise(glm::vec3 position, float radius, Team sourceTeam, engine::Object* source);

    void Enlist(AIFighter& fighter);
    void Dismiss(AIFighter& fighter);
    const std::vector<AIFighter*>& AIFighters() const { return aiFighters_; }

  private:
    struct Grant {
        engine::Ref<engine::Object> target;
        engine::Ref<AIFighter> holder;
        double since;
    };
    struct Rest {
        engine::Ref<AIFighter> fighter;
        double until;
    };

    void Prune();
    double Now() const;

    std::vector<Grant> grants_;
    std::vector<Rest> resting_;
    // Targets someone was refused a token for, with when, so holders know others are waiting.
    std::vector<std::pair<engine::Ref<engine::Object>, double>> refused_;
    std::vector<AIFighter*> aiFighters_;
    std::vector<Health*> fighters_;
    int fightersFrame_ = -1;
};

}  // namespace kits
