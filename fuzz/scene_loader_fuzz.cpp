// Scene files are edited by hand and may be damaged or tampered with: whatever text a scene file
// holds, loading it must end in a built scene plus LoadErrors, never a crash, and the frames that
// follow must run. The input becomes scenes/Fuzz.scene.json of a scratch assets folder and is
// loaded by name, as the game loads scenes. Through the probe's asset fields the same file also
// serves as a prefab ("prefab": "scenes/Fuzz.scene.json") and as a data asset, so one input
// reaches all three loaders.

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/registry.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

enum class Mood { Calm = 0, Angry = 1, Gone = 7 };

struct Loot {
    int gold = 0;
    float weight = 1;
    std::string label;
    Mood mood = Mood::Calm;
    std::vector<int> ids;

    static void Reflect(TypeBuilder<Loot>& t) {
        t.Field("gold", &Loot::gold)
            .Field("weight", &Loot::weight)
            .Field("label", &Loot::label)
            .Field("mood", &Loot::mood)
            .Field("ids", &Loot::ids);
    }
};

// Prefab copies made by probes for the current input; a prefab that spawns itself would
// otherwise grow the world every frame.
int spawnsLeft = 0;

class FuzzMark : public Component {
  public:
    int hits = 0;
    Ref<Object> owner;
    void OnTriggerEnter(Collider&) override { ++hits; }
    void OnCollisionEnter(Collider&) override { ++hits; }

    static void Reflect(TypeBuilder<FuzzMark>& t) {
        t.Field("hits", &FuzzMark::hits).Field("owner", &FuzzMark::owner);
    }
};

// Every kind of field scene data can set, and operations that change the world from event lists
// the way game code does.
class FuzzProbe : public Component {
  public:
    int count = 0;
    float speed = 1;
    double precise = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<Mood> moods;
    Loot loot;
    std::vector<Loot> loots;
    Ref<Object> target;
    Ref<FuzzProbe> peer;
    Ref<FuzzMark> mark;
    std::vector<Ref<Object>> targets;
    AssetRef<Prefab> spawn;
    AssetRef<Loot> data;
    EventList onUpdate;

    void Start() override {
        if (flag) Spawn();
    }
    void Update() override {
        if (const Loot* loaded = data.Get()) count += loaded->gold;
        onUpdate.Invoke();
    }

    void Ping() { ++count; }
    void Add(int n) { count += n; }
    void Scale(float s) { speed *= s; }
    void Say(const std::string& text) { label = text; }
    void Feel(Mood m) { mood = m; }
    void Follow(Object* o) { target = Ref<Object>(o); }
    void Meet(Ref<FuzzProbe> other) { peer = other; }
    void Hide() { GetGameObject().SetActive(false); }
    void Kill() { Destroy(*target); }
    void KillNow() { GetWorld().DestroyImmediate(*target); }
    void Spawn() {
        if (spawnsLeft <= 0) return;
        --spawnsLeft;
        GetWorld().Instantiate(spawn, offset, turn, target.Get());
    }
    void Load(const std::string& scene) { GetWorld().GetScenes().LoadSceneAsync(scene); }

    static void Reflect(TypeBuilder<FuzzProbe>& t) {
        t.Field("count", &FuzzProbe::count)
            .Field("speed", &FuzzProbe::speed)
            .Field("precise", &FuzzProbe::precise)
            .Field("flag", &FuzzProbe::flag)
            .Field("label", &FuzzProbe::label)
            .Field("mood", &FuzzProbe::mood)
            .Field("offset", &FuzzProbe::offset)
            .Field("turn", &FuzzProbe::turn)
            .Field("tint", &FuzzProbe::tint)
            .Field("numbers", &FuzzProbe::numbers)
            .Field("words", &FuzzProbe::words)
            .Field("moods", &FuzzProbe::moods)
            .Field("loot", &FuzzProbe::loot)
            .Field("loots", &FuzzProbe::loots)
            .Field("target", &FuzzProbe::target)
            .Field("peer", &FuzzProbe::peer)
            .Field("mark", &FuzzProbe::mark)
            .Field("targets", &FuzzProbe::targets)
            .Field("spawn", &FuzzProbe::spawn)
            .Field("data", &FuzzProbe::data)
            .Field("onUpdate", &FuzzProbe::onUpdate);
        t.Method("Ping", &FuzzProbe::Ping)
            .Method("Add", &FuzzProbe::Add)
            .Method("Scale", &FuzzProbe::Scale)
            .Method("Say", &FuzzProbe::Say)
            .Method("Feel", &FuzzProbe::Feel)
            .Method("Follow", &FuzzProbe::Follow)
            .Method("Meet", &FuzzProbe::Meet)
            .Method("Hide", &FuzzProbe::Hide)
            .Method("Kill", &FuzzProbe::Kill)
            .Method("KillNow", &FuzzProbe::KillNow)
            .Method("Spawn", &FuzzProbe::Spawn)
            .Method("Load", &FuzzProbe::Load);
    }
};

// A prefab beside the input, so instances and spawns have a well-formed template too.
constexpr const char* kProbePrefab = R"({
  "root": {
    "name": "Probe",
    "components": [
      { "type": "FuzzProbe", "target": "Probe/Mark", "mark": "Probe/Mark", "peer": "Probe",
        "data": "data/Loot.json",
        "onUpdate": [ { "target": "Probe", "method": "Add", "arg": 1 } ] },
      { "type": "BoxCollider", "isTrigger": true }
    ],
    "children": [ { "name": "Mark", "components": [ { "type": "FuzzMark" },
                                                    { "type": "SphereCollider" } ] } ]
  }
})";
constexpr const char* kLootData = R"({ "type": "Loot", "gold": 2, "ids": [1, 2], "mood": "Gone" })";

void WriteFile(const std::filesystem::path& file, const char* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

// The scratch assets folder, in memory when the machine has /dev/shm; removed at exit.
struct Scratch {
    std::filesystem::path dir;

    Scratch() {
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "dunmarrow-scene-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        for (const char* sub : {"scenes", "prefabs", "data", "save"}) {
            std::filesystem::create_directory(dir / sub);
        }
        WriteFile(dir / "prefabs/Probe.prefab.json", kProbePrefab, std::strlen(kProbePrefab));
        WriteFile(dir / "data/Loot.json", kLootData, std::strlen(kLootData));
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const Scratch& Setup() {
    static const Scratch scratch = [] {
        // Every input logs its problems; above Error nothing reaches stderr.
        Log::SetStderrLevel(static_cast<LogLevel>(static_cast<int>(LogLevel::Error) + 1));
        RegisterEngineTypes();
        RegisterEnum<Mood>("Mood", {{"Calm", 0}, {"Angry", 1}, {"Gone", 7}});
        RegisterStruct<Loot>("Loot");
        RegisterComponent<FuzzMark>("FuzzMark");
        RegisterComponent<FuzzProbe>("FuzzProbe");
        return Scratch();
    }();
    return scratch;
}

void PokeUi(World& world) {
    auto* ui = world.GetSystem<UiSystem>();
    if (!ui) std::abort();
    ui->Click(640, 360);
    ui->PointerDown(960, 540);
    ui->Drag(100, 100);
    ui->PointerUp(100, 100);
    ui->Scroll(640, 360, {0, 120});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& scratch = Setup();
    WriteFile(scratch.dir / "scenes/Fuzz.scene.json", reinterpret_cast<const char*>(data), size);
    spawnsLeft = 16;

    WorldOptions options;
    options.assetsDir = scratch.dir;
    options.dataDir = scratch.dir / "save";
    options.seed = 1;
    World world(std::move(options));
    AddDefaultSystems(world);
    SceneManager& scenes = world.GetScenes();

    // A scene that cannot be read says why and leaves nothing half built.
    if (!scenes.LoadSceneNow("Fuzz")) {
        if (scenes.LastErrors().empty() || !world.RootObjects().empty()) std::abort();
        return 0;
    }
    world.RunFrames(2);
    PokeUi(world);
    world.RunFrames(2);

    // Again, asynchronously, in small slices, replacing the scene just built; a load still
    // running at teardown must end cleanly too.
    scenes.SetWorkPerFrame(32);
    scenes.LoadSceneAsync("Fuzz");
    for (int frame = 0; frame < 8 && scenes.IsLoading(); ++frame) world.Step();
    world.RunFrames(2);
    world.Shutdown();
    return 0;
}
