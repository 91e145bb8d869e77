// Components and data types the scene and reflection tests build scenes from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/world.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/registry.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_module.h"

namespace scene_test {

// Bow is 4, not 2, so a value's number differs from its position in the list. Code that mixes up
// the two gives a wrong result for Bow.
enum class Weapon { Axe = 0, Club = 1, Bow = 4 };

// Serves both as a data asset loaded from its own file and as a struct nested in Holder, alone and
// in a list.
struct Stats {
    int level = 1;
    float speed = 2.5f;
    std::string title = "none";
    Weapon weapon = Weapon::Axe;

    // The strings are the names used in the files and in error paths such as "Stats.level", so
    // renaming one breaks the fixtures and the expected messages.
    static void Reflect(engine::TypeBuilder<Stats>& t) {
        t.Field("level", &Stats::level);
        t.Field("speed", &Stats::speed);
        t.Field("title", &Stats::title);
        t.Field("weapon", &Stats::weapon);
    }
};

// Lifecycle calls of every Tracker, in order: "Name.Awake", "Name.Start".
inline std::vector<std::string>& Journal() {
    // A static in an inline function is one object for the whole program, so entries last from
    // test to test until someone clears them.
    static std::vector<std::string> journal;
    return journal;
}

class Tracker : public engine::Component {
  public:
    int count = 0;
    void Awake() override { Journal().push_back(GetGameObject().GetName() + ".Awake"); }
    void Start() override { Journal().push_back(GetGameObject().GetName() + ".Start"); }

    static void Reflect(engine::TypeBuilder<Tracker>& t) { t.Field("count", &Tracker::count); }
};

// Carries a field for each kind of value the tests read from files: numbers, text, enums, vectors,
// structs, lists, references, assets and events. Its methods take different argument types, so
// event lists can be tried with each of them.
class Holder : public engine::Component {
  public:
    int count = 0;
    double precise = 0;
    float speed = 1;
    bool flag = false;
    std::string label;
    Weapon weapon = Weapon::Axe;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 box{0};
    // The real part comes first in this constructor, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    engine::Color tint;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<Weapon> weapons;
    Stats stats;
    std::vector<Stats> levels;
    engine::Ref<engine::Object> target;
    engine::Ref<Tracker> tracker;
    std::vector<engine::Ref<engine::Object>> targets;
    engine::AssetRef<engine::Prefab> spawn;
    engine::EventList onFire;

    // Records the operations that ran, in order. It is not listed in Reflect, so it is no field
    // that a scene file can set.
    std::vector<std::string> calls;
    void Fire() { calls.push_back("Fire"); }
    void SetCount(int n) {
        count = n;
        calls.push_back("SetCount " + std::to_string(n));
    }
    // Leaves no entry in calls, so its effect shows only in speed.
    void SetSpeed(float s) { speed = s; }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    // Logs the enum's number and not its name, so picking Bow gives "Pick 4".
    void Pick(Weapon w) {
        weapon = w;
        calls.push_back("Pick " + std::to_string(int(w)));
    }
    // Accepts a null object and then logs "Follow null".
    void Follow(engine::Object* o) { calls.push_back("Follow " + (o ? o->GetName() : "null")); }
    void Watch(engine::Ref<Tracker> t) { calls.push_back("Watch " + std::to_string(t->count)); }
    // Throws so that tests can see what happens when an operation fails.
    void Fail() { throw engine::SetupError("boom"); }

    static void Reflect(engine::TypeBuilder<Holder>& t) {
        t.Field("count", &Holder::count)
            .Field("precise", &Holder::precise)
            .Field("speed", &Holder::speed)
            .Field("flag", &Holder::flag)
            .Field("label", &Holder::label)
            .Field("weapon", &Holder::weapon)
            .Field("size", &Holder::size)
            .Field("offset", &Holder::offset)
            .Field("box", &Holder::box)
            .Field("turn", &Holder::turn)
            .Field("tint", &Holder::tint)
            .Field("numbers", &Holder::numbers)
            .Field("words", &Holder::words)
            .Field("weapons", &Holder::weapons)
            .Field("stats", &Holder::stats)
            .Field("levels", &Holder::levels)
            .Field("target", &Holder::target)
            .Field("tracker", &Holder::tracker)
            .Field("targets", &Holder::targets)
            .Field("spawn", &Holder::spawn)
            .Field("onFire", &Holder::onFire);
        // Event lists find operations by these names. A method that is not registered here is
        // reported as "no operation", as a scene error test expects for "Foo".
        t.Method("Fire", &Holder::Fire)
            .Method("SetCount", &Holder::SetCount)
            .Method("SetSpeed", &Holder::SetSpeed)
            .Method("Say", &Holder::Say)
            .Method("Pick", &Holder::Pick)
            .Method("Follow", &Holder::Follow)
            .Method("Watch", &Holder::Watch)
            .Method("Fail", &Holder::Fail);
    }
};

// A Tracker that also has the Holder's base-class behaviour: fields inherited through the base.
class SpecialTracker : public Tracker {
  public:
    bool special = true;
    // Adds only its own field. The inherited count comes from Tracker, which RegisterTestTypes
    // names as the base.
    static void Reflect(engine::TypeBuilder<SpecialTracker>& t) {
        t.Field("special", &SpecialTracker::special);
    }
};

// Runs once for each FixtureOptions call, so many times in one test process. Whatever is added
// here must cope with being registered again.
inline void RegisterTestTypes() {
    engine::RegisterEngineTypes();
    // The numbers repeat those of the enum by hand, so a change to Weapon has to be made here too.
    engine::RegisterEnum<Weapon>("Weapon", {{"Axe", 0}, {"Club", 1}, {"Bow", 4}});
    engine::RegisterStruct<Stats>("Stats");
    engine::RegisterComponent<Tracker>("Tracker");
    engine::RegisterComponent<SpecialTracker, Tracker>("SpecialTracker");
    engine::RegisterComponent<Holder>("Holder");
}

// FixtureDir("good") gives the source folder followed by "tests/engine/scene/fixtures/good". The
// source folder is a macro that must be defined when this is compiled.
inline std::filesystem::path FixtureDir(const std::string& name) {
    return std::filesystem::path(DUNMARROW_SOURCE_DIR) / "tests/engine/scene/fixtures" / name;
}

// A headless world over a fixture assets folder, with scenes and assets installed.
inline engine::WorldOptions FixtureOptions(const std::string& name) {
    // Registering here means the types are known before the world is constructed from the returned
    // options, even where the world is a member initialised in a fixture class.
    RegisterTestTypes();
    engine::WorldOptions options;
    options.assetsDir = FixtureDir(name);
    return options;
}

}  // namespace scene_test
