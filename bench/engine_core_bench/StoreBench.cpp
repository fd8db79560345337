#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/storage/KeyValueStore.h"

namespace {

// One durable Save() of a changed 1 KB string in a file store: the cost the game pays on every
// progress write. Wall time, since it is mostly waiting for fsync.
void BM_StoreSave1KB(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "skystrike-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const fs::path dir = pattern;
    {
        auto store = engine::KeyValueStore::OpenFile(dir / "save.db");
        std::string value(1024, 'a');
        store->SetString("SaveData", value);
        store->Save();
        size_t i = 0;
        for (auto _ : state) {
            value[i++ % value.size()] ^= 1;  // a different value every time, so Save has work
            store->SetString("SaveData", value);
            if (!store->Save()) state.SkipWithError("Save failed");
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_StoreSave1KB)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
