// What a fight sounds like: each weapon swings with its own sound, each blow rings with what it
// struck, and drawing, loosing and equipping are heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "kits/controller/hit_surface.h"
#include "kits/controller/surface_kind.h"
#include "tests/kits/controller/combat_fixture.h"

namespace kits::test {
namespace {

// Every test reads the sounds started in the world's headless audio backend. The history fills
// until Heard() empties it, so a test splits a fight into stages by when it calls Heard(); a call
// whose result is dropped throws away the sounds of setting up.
class CombatSoundsTest : public CombatWorldTest {
  protected:
    // The clips started since the last call, by file name ("hit_flesh").
    std::vector<std::string> Heard() {
        auto* backend = world.GetSystem<engine::AudioSystem>()->GetHeadlessBackend();
        std::vector<std::string> names;
        for (const engine::HeadlessVoice& voice : backend->StartedVoices()) {
            // Cuts away the folders and then the extension: "a/b/hit_flesh.wav" becomes
            // "hit_flesh". A path without a slash is kept whole, because npos + 1 wraps to 0.
            std::string name = voice.clipPath.substr(voice.clipPath.rfind('/') + 1);
            names.push_back(name.substr(0, name.rfind('.')));
        }
        // Without this, a clip from an earlier stage, such as the "equip" of the weapon before,
        // would satisfy a later check.
        backend->ClearHistory();
        return names;
    }
    static bool Has(const std::vector<std::string>& heard, const std::string& name) {
        return std::find(heard.begin(), heard.end(), name) != heard.end();
    }
    Fighter hero = SpawnFighter("Hero", {0, 0, 0}, 0, Team::Player);
};

TEST_F(CombatSoundsTest, EachWeaponSwingsWithItsOwnSoundAndABlowOnFleshSoundsLikeFlesh) {
    struct Case {
        int slot;
        const char* swing;
    };
    Target foe = SpawnTarget("Foe", {0, 0, 1.0f}, Team::Enemy);
    // One foe serves for all five weapons, so it needs health enough not to die partway through
    // the loop.
    foe.health->maxHealth = 10000;
    for (Case c : {Case{1, "swing_axe"}, Case{2, "swing_club"}, Case{3, "swing_mace"},
                   Case{4, "swing_sword"}, Case{5, "swing_hammer"}}) {
        SCOPED_TRACE(c.slot);
        Arm(hero, c.slot);
        // This read also empties the history, so the list taken after the blow holds nothing from
        // the arming.
        EXPECT_TRUE(Has(Heard(), "equip"));
        Press(hero, &ControlIntent::lightAttack);
        Seconds(1.6);
        std::vector<std::string> heard = Heard();
        EXPECT_TRUE(Has(heard, c.swing));
        EXPECT_TRUE(Has(heard, "hit_flesh"));
        EXPECT_FALSE(Has(heard, "hit_wood"));
    }
    // The hero still holds the weapon of the last pass, slot 5, so this is the hammer's heavy
    // swing.
    Press(hero, &ControlIntent::heavyAttack);
    Seconds(2);
    EXPECT_TRUE(Has(Heard(), "swing_heavy"));
}

TEST_F(CombatSoundsTest, ABlowOnARaisedShieldBoomsAndOneOnMetalRings) {
    // Yaw 180 turns the guard to face the hero, which puts the raised shield between them. Slot 1
    // is a weapon that brings a shield with it.
    Fighter guard = SpawnFighter("Guard", {0, 0, 1.1f}, 180, Team::Enemy);
    ControlIntent raise;
    raise.equipSlot = 1;
    raise.block = true;
    guard.control->Write(raise);
    Arm(hero, 4);
    // Drops the sounds of both fighters arming, so that what follows comes from the swing.
    Heard();
    Press(hero, &ControlIntent::lightAttack);
    Seconds(1.6);
    std::vector<std::string> heard = Heard();
    EXPECT_TRUE(Has(heard, "hit_shield"));
    EXPECT_FALSE(Has(heard, "hit_flesh"));

    // The guard must be gone before the next swing, or the blow could land on the shield again
    // instead of the anvil.
    world.DestroyImmediate(*guard.root);
    engine::Object& anvil = world.CreateObject("Anvil");
    // Centred 1 m up and 0.6 m on a side, the anvil spans heights 0.7 to 1.3 and its near face is
    // at z = 0.7, within the reach of a swing from the origin.
    anvil.GetTransform().SetPosition({0, 1, 1.0f});
    anvil.AddComponent<engine::BoxCollider>().size = {0.6f, 0.6f, 0.6f};
    anvil.AddComponent<HitRecorder>();
    anvil.AddComponent<HitSurface>().material = StruckMaterial::Metal;
    Press(hero, &ControlIntent::lightAttack);
    Seconds(1.6);
    EXPECT_TRUE(Has(Heard(), "hit_metal"));
}

TEST_F(CombatSoundsTest, TheBowIsHeardDrawingLoosingAndTheArrowStriking) {
    Arm(hero, 6);
    engine::Object& wall = world.CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 8});
    // The near face is at 8 - 0.2 = 7.8 m. The wall carries no SurfaceKind, and the hit_wood
    // expected below is the sound of such an unmarked collider.
    wall.AddComponent<engine::BoxCollider>().size = {6, 4, 0.4f};
    Heard();
    ControlIntent aim;
    aim.aim = true;
    hero.control->Write(aim);
    Seconds(1);
    EXPECT_TRUE(Has(Heard(), "bow_draw"));
    // Aim stays set in the same intent while fire is added, so the shot comes from a bow already
    // drawn for a second.
    aim.fire = true;
    hero.control->Write(aim);
    Seconds(0.6);
    std::vector<std::string> heard = Heard();
    // All four sounds must fall within 0.6 s, so the arrow has to cover nearly 7.8 m in that time,
    // an average of about 13 m/s.
    for (const char* name : {"bow_release", "arrow_flight", "arrow_impact", "hit_wood"}) {
        EXPECT_TRUE(Has(heard, name)) << name;
    }
}

TEST_F(CombatSoundsTest, AnArrowOnStoneRingsAndSparks) {
    Arm(hero, 6);
    engine::Object& wall = world.CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 8});
    wall.AddComponent<engine::BoxCollider>().size = {6, 4, 0.4f};
    // The one difference from the wall of the test before: the stone surface turns the wooden
    // knock into a metal ring.
    wall.AddComponent<SurfaceKind>().surface = Surface::Stone;
    ControlIntent aim;
    aim.aim = true;
    hero.control->Write(aim);
    Seconds(1);
    Heard();
    aim.fire = true;
    hero.control->Write(aim);
    Seconds(0.6);
    EXPECT_TRUE(Has(Heard(), "hit_metal"));
    // The sparks are found as a particle system, which must still exist when the 0.6 s are over.
    EXPECT_FALSE(world.FindObjectsOfType<engine::ParticleSystem>().empty());
}

// Both calls empty the hand, but only UnequipItem with its second argument true is heard;
// UnEquip_Custom stays silent. The weapon is armed again in between so that the second call has
// something to put away.
TEST_F(CombatSoundsTest, PuttingAWeaponAwayIsHeardOnlyWithItsAnimation) {
    Arm(hero, 3);
    Heard();
    hero.items->UnEquip_Custom();
    world.RunFrames(2);
    EXPECT_FALSE(Has(Heard(), "unequip"));
    Arm(hero, 3);
    Heard();
    hero.items->UnequipItem(ItemManager::kHandArea, true);
    world.RunFrames(2);
    EXPECT_TRUE(Has(Heard(), "unequip"));
}

}  // namespace
}  // namespace kits::test
