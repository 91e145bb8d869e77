// The save path of the one-time guidance flags: encoding the record into its binary form (µs),
// and a durable save of it (temporary file, flush to disk, rename over the old file; ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/core/player_data_serializeable.h"
#include "game/core/save_file.h"

namespace {

game::PlayerDataSerializeable SomeFlagsSet() {
    game::PlayerDataSerializeable data;
    data.claimedFirstDailyReward = true;
    data.clickedCharacterSelection = true;
    return data;
}

void BM_EncodeSaveRecord(benchmark::State& state) {
    const game::PlayerDataSerializeable data = SomeFlagsSet();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = data.Serialize();
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeSaveRecord)->Unit(benchmark::kMicrosecond);

void BM_DurableSave(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("dunmarrow-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "GameState.Gd";
    game::PlayerDataSerializeable data = SomeFlagsSet();
    std::string error;
    for (auto _ : state) {
        data.usedMainMenuBefore = !data.usedMainMenuBefore;  // every save writes new bytes
        if (!game::WriteFileAtomically(file, data.Serialize(), &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
