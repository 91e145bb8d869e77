// Walks its object along a WaypointPath on the object's NavMeshAgent (which goes straight over
// the ground where there is no navigation mesh), or by stepping its transform itself:
// waypoint by waypoint, once or round and round, telling the figure's animator how fast it goes.
// A wave enemy's whole journey to the base is one of these, including the crawl it is reduced to
// by a blow to the legs.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"
#include "kits/waypoints/waypoint_animation_set.h"
#include "kits/waypoints/waypoint_path.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace kits {

class WaypointMover : public engine::Component {
  public:
    engine::Ref<WaypointPath> pathContainer;
    float speed = 2.0f;  // metres per second, handed to the agent while following
    // Back to the first waypoint after the last, for ever; otherwise stop at the last.
    bool loop = false;
    // A waypoint counts as reached this close (ground distance, or path left for the agent).
    float reachDistance = 0.5f;
    // Start following the path as soon as the mover starts (walkers placed in a level); wave
    // enemies are started by whoever chose their path.
    bool moveOnStart = false;
    // Step the transform straight from waypoint to waypoint at `speed` (keeping its height and
    // facing the way it walks) instead of handing the walk to a NavMeshAgent: nothing steers it
    // round walls or other walkers, and it needs no agent. For large crowds on open ground.
    bool stepDirectly = false;

    // The crawl after a blow to the legs: movement held for `crawlPause` seconds, and after
    // `crawlSwitchDelay` seconds the speed drops to `crawlSpeed` and the crawl set takes over.
    float crawlPause = 2.5f;
    float crawlSwitchDelay = 1.0f;
    float crawlSpeed = 0.6f;

    // Animator float written every frame with the ground speed (empty: none).
    std::string speedParameter = "speed";
    WaypointAnimationSet normalSet;
    WaypointAnimationSet hitReactionSet{"", 0.2f, "hit", ""};
    WaypointAnimationSet crawlSet{"", 0.2f, "", "crawl"};

    // Raised on reaching each waypoint (CurrentWaypoint() is the one just reached), and on
    // reaching the last one (each round, when looping).
    engine::EventList onWaypointReached;
    engine::EventList onPathEnd;

    static void Reflect(engine::TypeBuilder<WaypointMover>& t);

    // Stops any movement in progress and follows `pathContainer` from its first waypoint.
    void StartMove();
    // The same from waypoint `index` on (clamped to the path): a walker set down part-way along.
    void StartMoveFrom(int index);
    // Stops following and halts the agent where it is.
    void Stop();
    // Once per mover: the hit reaction, a pause, then crawling on along the path.
    void StartCrawl();

    bool IsMoving() const { return moving_; }
    bool IsPaused() const { return paused_; }
    bool HasCrawled() const { return crawlStarted_; }
    // Index of the waypoint being walked to (or last reached, once the path has ended).
    int CurrentWaypoint() const { return index_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine CrawlSwitch();
    // The agent the walk is handed to; null when stepping directly.
    engine::NavMeshAgent* Agent() const { return stepDirectly ? nullptr : agent_; }
    glm::vec3 GroundVelocity() const;
    void StepTowardTarget();
    void Hold(bool held);
    bool Reached(glm::vec3 waypoint) const;
    // Heads for the next live waypoint from `index_` on; false when the path has none left.
    bool HeadFor(int index);
    void Advance();
    void SwitchSet(const WaypointAnimationSet& set);
    engine::Animator* FindAnimator();

    engine::NavMeshAgent* agent_ = nullptr;
    engine::Animator* animator_ = nullptr;
    bool animatorSearched_ = false;
    const WaypointAnimationSet* currentSet_ = nullptr;
    glm::vec3 target_{0};
    glm::vec3 velocity_{0};  // of the last direct step
    int index_ = 0;
    bool moving_ = false;
    bool paused_ = false;
    double pauseEnds_ = 0;
    bool crawlStarted_ = false;
    engine::RoutineHandle crawlRoutine_;
    bool missingWaypointLogged_ = false;
    // Counts StartMove and Stop calls, so a walk ended from inside an event stays ended.
    uint32_t run_ = 0;
};

}  // namespace kits
