// An AI controller for a character: it senses foes by sight and hearing, patrols, chases along
// the navigation mesh, circles, attacks, blocks, flees and goes back to its post, and acts only by
// writing the character's ControlIntent, so it fights with exactly the moves the player has.
// Enemies fight the player's side; companions (a Health on the player's team) follow their
// leader and fight the enemies. It needs a CharacterControl and a Health on its object.
// While it fights it keeps its body turned to where it aims, as lock-on does for the player.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "kits/controller/ai/ai_difficulty.h"
#include "kits/controller/ai/ai_path.h"
#include "kits/controller/control_intent.h"
#include "kits/controller/intent_reader.h"
#include "kits/controller/team.h"

namespace kits {

class AttackCoordinator;
class CharacterControl;
class Health;
struct HitInfo;

enum class AIState {
    Idle = 0,
    Patrol = 1,
    // Has just noticed a foe and turns to it; acts after its reaction time.
    Alert = 2,
    Chase = 3,
    // Within reach of the fight but waiting for a turn to attack: strafes around the target.
    Circle = 4,
    Attack = 5,
    Flee = 6,
    // Lost the target: goes to where it was last seen and looks around.
    Search = 7,
    // Walks back to its post (or its patrol).
    Return = 8,
    // A companion keeping near its leader.
    Follow = 9,
    Dead = 10,
};

class AIFighter : public engine::Component, public IntentReader {
  public:
    // --- Senses (the game's stealth zones write the first four) ---
    // Full angle of sight in degrees, centred on the way the character faces.
    float fieldOfView = 120;
    float maxDetectDistance = 15;
    // Foes this close are noticed whatever the angle (still not through walls).
    float minDetectDistance = 3;
    // A target farther than this is lost at once.
    float distanceToLostTarget = 25;
    // A foe sprinting this close is heard.
    float hearingDistance = 8;
    // Seconds a target may stay out of sight before it counts as lost.
    float loseSightTime = 3;
    // Seconds spent looking around where the target was last seen.
    float searchTime = 4;
    float eyeHeight = 1.6f;
    // Layers that block sight (walls, rocks, terrain).
    int sightBlockMask = 1 << 1;
    // Seconds between looks around; fighters start at different moments so a crowd spreads
    // its cost over frames.
    float senseInterval = 0.15f;

    // --- Behaviour ---
    // The patrol: objects walked to in order, then from the first again. Empty: holds its post.
    std::vector<engine::Ref<engine::Object>> waypoints;
    float waypointWait = 2;
    // Stick deflection (0..1) while patrolling and walking back.
    float walkSpeed = 0.5f;
    // Ground distance from which a swing reaches the target.
    float attackRange = 1.8f;
    // Distance kept from the target while waiting for a turn to attack.
    float circleDistance = 3.5f;
    // Beyond this distance a chase sprints.
    float chaseSprintDistance = 7;
    // Flees when its health falls to this share of its maximum (0: never), until it is this far
    // from the target.
    float fleeHealthFraction = 0.2f;
    float fleeDistance = 14;
    // Metres a foe that struck it recently counts as nearer when choosing a target, and how much
    // nearer another foe must be before it switches.
    float threatBonus = 4;
    float switchTargetMargin = 1.5f;
    // Companions: whom to keep near (empty: the object tagged "Player"), and how near.
    engine::Ref<engine::Object> leader;
    float followDistance = 3;
    // Archers keep their distance and shoot: aim held, fire pressed once drawn.
    bool archer = false;
    float shootRange = 15;
    float drawTime = 1.2f;
    // Weapon slot it draws as it first goes into a fight (the intent's numbering: 0 bare
    // hands, 1 axe ... 5 hammer, 6 bow); -1 keeps whatever it holds.
    int weaponSlot = -1;
    engine::AssetRef<AIDifficulty> difficulty;
    // The state it starts in, and the one it is in.
    AIState state = AIState::Idle;

    static void Reflect(engine::TypeBuilder<AIFighter>& t);

    // Notices the nearest living foe at once, whatever its senses say (a hidden enemy springing
    // out, a scripted ambush). Does nothing with no foe about.
    void WakeUp();
    // Turns to `source` when it is a foe, else goes to look at `position`.
    void HearNoise(glm::vec3 position, engine::Object* source);
    // Fights `target` from now on (a script's or an ally's call).
    void SetTarget(engine::Object* target);

    AIState GetState() const { return state; }
    engine::Object* GetTarget() const { return target_.Get(); }
    bool TargetInSight() const { return targetVisible_; }
    glm::vec3 LastKnownPosition() const { return lastKnown_; }
    Team GetTeam() const;
    // Dead, or without the parts it needs.
    bool IsDown() const;
    // What it wrote last, for tests and debug views.
    const ControlIntent& LastIntent() const { return lastIntent_; }
    // Whether it would see `other` now: in range, in its field of view (or within
    // minDetectDistance) and not behind anything on sightBlockMask.
    bool CanSee(const engine::Object& other) const;

    // Turns the body toward the intent's aim while it has one (circling, swinging, looking
    // around), before the movement carries out the step.
    int StepOrder() const override { return kShapesStep; }
    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float dt) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    struct Perceived {
        Health* foe = nullptr;
        float score = 0;  // effective distance: lower is a better target
        bool seen = false;
    };

    const AIDifficulty& Tuning() const;
    double Now() const;
    AttackCoordinator* Coordinator();
    void OnHit(const HitInfo& hit);

    void Sense();
    Perceived Judge(Health& foe) const;
    bool Hears(Health& foe, float distance) const;
    void Acquire(engine::Object& foe);
    void LoseTarget();
    void Enter(AIState next);

    void Think(ControlIntent& intent);
    void Fight(ControlIntent& intent);
    void FightMelee(ControlIntent& intent, float distance);
    void FightArcher(ControlIntent& intent, float distance);
    void Press(ControlIntent& intent);
    void ConsiderBlock(ControlIntent& intent, float distance);
    void Patrol(ControlIntent& intent);
    void FollowLeader(ControlIntent& intent);
    void Search(ControlIntent& intent);
    void Return(ControlIntent& intent);
    void Flee(ControlIntent& intent);
    void Circle(ControlIntent& intent, float distance);

    // Steers along a path to `destination`, planned again when the destination has moved.
    // False once within `arriveRadius`.
    bool WalkTo(ControlIntent& intent, glm::vec3 destination, float speed, float arriveRadius);
    // Pushes apart from allies standing too close, so a crowd does not stack on one spot.
    glm::vec2 Separation() const;
    void Face(ControlIntent& intent, glm::vec3 point) const;
    float HealthShare() const;
    engine::Object* Leader() const;

    CharacterControl* control_ = nullptr;
    Health* health_ = nullptr;
    engine::Ref<AttackCoordinator> coordinator_;
    AIDifficulty fallbackTuning_;

    engine::Ref<engine::Object> target_;
    bool targetVisible_ = false;
    glm::vec3 lastKnown_{0.0f};
    double lastSeen_ = 0;
    double nextSense_ = 0;
    double stateSince_ = 0;

    glm::vec3 post_{0.0f};
    glm::vec3 postForward_{0, 0, 1};
    size_t waypoint_ = 0;
    double waitUntil_ = -1;

    AIPath path_;
    double nextPlan_ = 0;

    float circleSign_ = 1;
    double nextCircleFlip_ = 0;
    int comboLeft_ = 0;
    double nextPress_ = 0;
    double nextAttack_ = 0;
    double aimSince_ = -1;
    glm::vec3 aimError_{0.0f};
    double blockFrom_ = -1;
    double blockUntil_ = -1;
    uint64_t swingJudged_ = 0;

    bool started_ = false;
    bool armed_ = false;
    engine::Ref<engine::Object> struckBy_;
    double struckAt_ = -1e9;

    ControlIntent lastIntent_;
};

}  // namespace kits
