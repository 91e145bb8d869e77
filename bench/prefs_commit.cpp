// Cost of the end-of-frame preference commit against a real SQLite file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/prefs/sqlite_preference_store.h"

namespace {

class TempPrefsFile {
  public:
    TempPrefsFile()
        : dir_(std::filesystem::temp_directory_path() / fmt::format("bench_prefs_{}", ::getpid())) {
        std::filesystem::remove_all(dir_);
    }
    ~TempPrefsFile() { std::filesystem::remove_all(dir_); }
    std::filesystem::path File() const { return dir_ / "prefs.sqlite3"; }

  private:
    std::filesystem::path dir_;
};

// Each iteration changes `keys` keys (a new value each time, so none is skipped as unchanged)
// and commits them as one frame.
void BM_CommitFrame(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    TempPrefsFile temp;
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(temp.File(), &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::string> names;
    for (int k = 0; k < keys; ++k) names.push_back(fmt::format("key{}", k));
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& name : names) store->SetInt(name, frame);
        store->Commit();
    }
    if (!store->LastCommitError().empty()) state.SkipWithError(store->LastCommitError().c_str());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommitFrame)->Arg(0)->Arg(1)->Arg(100)->ArgName("keys");

}  // namespace

BENCHMARK_MAIN();
