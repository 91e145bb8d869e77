/*
 * Turns hits into lost health and runs the enemy's death once. Start fills the health and scales
 * the bars; ApplyDamage looks a blow up in the table, lowers currentHealth and calls Dead when
 * nothing is left. Dead stops the mover, adds time to the clock, plays the animation or swaps in
 * the posed ragdoll, and last tells the wave manager. The deadAnimation flag is what keeps a
 * second call from repeating all this.
 */
#include "game/gameplay/damage_manager.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/audio_manager.h"
#include "game/gameplay/defend_base_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/time_menu_manager.h"

namespace game {

namespace {

struct Blow {
    int healthLost = 0;
    bool crawl = false;
};

// The damage table: a giant shrugs off nothing but never crawls; a normal or running enemy
// loses half its default health to a leg blow and crawls on, and ignores unknown zones.
Blow BlowFor(DefendBaseEnemyType type, int suffix) {
    // Zone 0 costs a giant 150 and every other code 100, unknown ones included. A giant with
    // maxHealth 300 falls to two zone 0 blows: 300 - 150 - 150 = 0.
    if (type == DefendBaseEnemyType::GaintEnemy) return {suffix == 0 ? 150 : 100, false};
    switch (suffix) {
        case 0:
        case 1:
            return {100, false};
        case 2:
            return {50, true};
        default:
            return {0, false};
    }
}

void PlayZombieDeath() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->Play_ZombieDeath();
}

}  // namespace

void DamageManager::Reflect(engine::TypeBuilder<DamageManager>& t) {
    t.Field("currentHealth", &DamageManager::currentHealth);
    t.Field("maxHealth", &DamageManager::maxHealth);
    t.Field("healthCanvas", &DamageManager::healthCanvas);
    t.Field("subHealthSlider", &DamageManager::subHealthSlider);
    t.Field("healthSlider", &DamageManager::healthSlider);
    t.Field("initialHitPoints", &DamageManager::initialHitPoints);
    t.Field("mavMove", &DamageManager::mavMove);
    t.Field("deathType", &DamageManager::deathType);
    t.Field("enemyType", &DamageManager::enemyType);
    t.Field("increaseInTime", &DamageManager::increaseInTime);
    t.Field("_animator", &DamageManager::_animator);
    t.Field("deadbody", &DamageManager::deadbody);
    t.Field("deadBodyLifeTime", &DamageManager::deadBodyLifeTime);
    t.Field("deadAnimation", &DamageManager::deadAnimation);
    t.Method("ApplyDamage", &DamageManager::ApplyDamage);
    t.Method("Dead", &DamageManager::Dead);
}

void DamageManager::Start() {
    // The reflected currentHealth is overwritten here, so maxHealth alone decides what an enemy
    // starts with.
    currentHealth = maxHealth;
    // The health bar is optional dressing: an enemy without one fights the same.
    for (engine::Slider* slider : {subHealthSlider.Get(), healthSlider.Get()}) {
        if (slider == nullptr) continue;
        slider->SetMaxValue(static_cast<float>(currentHealth));
        slider->SetValue(static_cast<float>(currentHealth));
    }
    // On the enemy itself or on its figure.
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void DamageManager::ApplyDamage(int suffix) {
    PlayZombieDeath();
    // Negative health is normal after a strong blow (100 - 150 = -50), so this tests for zero or
    // less.
    if (currentHealth <= 0) return;
    const Blow blow = BlowFor(enemyType, suffix);
    currentHealth -= blow.healthLost;
    // At 100 health the first leg blow leaves 50 and a crawling enemy. The second brings it to 0:
    // StartCrawl is called again, but Dead then stops the mover.
    if (blow.crawl) {
        if (kits::WaypointMover* mover = mavMove.Get()) {
            mover->StartCrawl();
        } else {
            engine::LogWarning("{}: a leg hit cannot start the crawl: no mavMove", Describe());
        }
    }
    if (engine::Slider* slider = healthSlider.Get()) {
        slider->SetValue(static_cast<float>(currentHealth));
    }
    if (currentHealth <= 0) {
        if (engine::Object* canvas = healthCanvas.Get()) canvas->SetActive(false);
        Dead();
    }
}

void DamageManager::Dead() {
    PlayZombieDeath();
    // Dead can also be called by its reflected name, without ApplyDamage's health check. The flag
    // makes sure the time bonus, the ragdoll and the kill report come only once per enemy.
    if (deadAnimation) return;
    deadAnimation = true;
    engine::Object& enemy = GetGameObject();
    if (kits::WaypointMover* mover = mavMove.Get()) mover->Stop();

    if (HudMenuManager* hud = HudMenuManager::instance.Get(); hud && hud->timeMenu) {
        hud->timeMenu->AddTime(static_cast<float>(increaseInTime));
    }

    const float lifeTime = static_cast<float>(deadBodyLifeTime);
    if (deathType == DeathType::Ragdoll) {
        const glm::vec3 position = GetTransform().GetPosition();
        const glm::quat rotation = GetTransform().GetRotation();
        if (deadbody) {
            engine::Object& body = GetWorld().Instantiate(deadbody, position, rotation);
            // The pose is copied while the enemy is still active and in place; it is switched off
            // only after the body stands in for it.
            CopyTransformsRecurse(enemy, body);
            Destroy(body, lifeTime);
        } else {
            engine::LogWarning(
                "{}: ragdoll death without a deadbody template; the enemy just vanishes",
                Describe());
        }
        Destroy(enemy, lifeTime);
        enemy.SetActive(false);
    } else {
        // The figure has to stay visible for its death animation, so unlike the ragdoll branch
        // this one leaves the enemy active until the delayed removal.
        if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Death");
        Destroy(enemy, lifeTime);
    }

    if (DefendBaseManager* waves = DefendBaseManager::instance.Get()) {
        // The manager compares this pointer with the objects it created, so the kill counts only
        // if this component sits on the very object that Instantiate returned there.
        waves->EnemyKilled(&enemy);
    }
}

// Walks both trees from the top down, posing dst before its children so that a joint is not moved
// by its parent after it has been set.
void DamageManager::CopyTransformsRecurse(engine::Object& src, engine::Object& dst) {
    dst.GetTransform().SetRotation(src.GetTransform().GetRotation());
    dst.GetTransform().SetPosition(src.GetTransform().GetPosition());
    // Moving the effects under dst changes its child list, so walk the children it had.
    const std::vector<engine::Object*> children = dst.Children();
    for (engine::Object* child : children) {
        engine::Object* match = nullptr;
        for (engine::Object* candidate : src.Children()) {
            // The first child with the same name wins, so joint names should be unique among
            // siblings.
            if (candidate->GetName() == child->GetName()) {
                match = candidate;
                break;
            }
        }
        // A joint found only in the ragdoll keeps its template pose, and so does everything below
        // it.
        if (match == nullptr) continue;
        for (engine::Object* candidate : src.Children()) {
            if (candidate->GetName() == "FX") {
                // The loop must end right after this, because the move takes the child away from
                // src, whose children are being walked.
                candidate->SetParent(&dst, true);
                break;
            }
        }
        CopyTransformsRecurse(*match, *child);
    }
}

}  // namespace game
