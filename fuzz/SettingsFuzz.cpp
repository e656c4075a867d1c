// Fuzzes opening the settings store on arbitrary files: the input is a settings.db and a
// settings.db-wal beside it (the first 4 bytes, little-endian, give the size of the database
// part; the rest is the log). Opening must not crash; when the store reports that it writes
// to the file, what is written must be there after a reopen.
//
// Seeds: OVERTAKE_FUZZ_MAKE_SEEDS=<folder> writes seed inputs made by the store itself (a
// database with a log of committed writes, an empty one, a checkpointed one) and exits.

#include "engine/app/SettingsStore.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path Folder() { return fuzz::Scratch() / "save"; }

std::string ReadAll(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteSeed(const fs::path& out, const std::string& name) {
    const std::string db = ReadAll(Folder() / "settings.db");
    const std::string wal = ReadAll(Folder() / "settings.db-wal");
    const uint32_t n = static_cast<uint32_t>(db.size());
    const uint8_t header[4] = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    std::ofstream f(out / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(header), 4);
    f << db << wal;
}

void MakeSeeds(const fs::path& out) {
    fs::create_directories(out);
    fs::remove_all(Folder());
    engine::SettingsStore store;
    store.Open(Folder().string());
    WriteSeed(out, "empty");
    store.SetInt("PlayerCoins", 1250);
    store.SetFloat("BestDistance", 12.5f);
    store.SetString("SceneIndex", "Town_Highway");
    store.SetInt("TotalHighwayPlays", 3);
    WriteSeed(out, "with-log");
    store.Save();
    WriteSeed(out, "checkpointed");
    store.Close();
    WriteSeed(out, "closed");
}

}  // namespace

void fuzz::SettingsInit() {
    fuzz::QuietLog();
    if (const char* seeds = std::getenv("OVERTAKE_FUZZ_MAKE_SEEDS")) {
        MakeSeeds(seeds);
        std::exit(0);
    }
}

void fuzz::SettingsOne(const uint8_t* data, size_t size) {
    uint32_t dbSize = 0;
    if (size >= 4) dbSize = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    const uint8_t* body = data + (size >= 4 ? 4 : size);
    const size_t bodySize = size >= 4 ? size - 4 : 0;
    if (dbSize > bodySize) dbSize = static_cast<uint32_t>(bodySize);

    fs::remove_all(Folder());
    fuzz::WriteFile(Folder() / "settings.db", body, dbSize);
    if (bodySize > dbSize) fuzz::WriteFile(Folder() / "settings.db-wal", body + dbSize, bodySize - dbSize);

    engine::SettingsStore store;
    store.Open(Folder().string());
    store.SetInt("PlayerCoins", 4242);
    store.SetString("SceneIndex", "Arena");
    store.SetFloat("BestDistance", 7.25f);
    store.AddInt("TotalHighwayPlays", 1);
    const int plays = store.GetInt("TotalHighwayPlays");
    const bool persisted = store.IsOpen() && store.Problem().empty();
    store.Close();
    if (!persisted) return;

    store.Open(Folder().string());
    if (store.GetInt("PlayerCoins") != 4242 || store.GetString("SceneIndex") != "Arena" ||
        store.GetFloat("BestDistance") != 7.25f || store.GetInt("TotalHighwayPlays") != plays)
        fuzz::Broken("a write the store reported as saved was not there after reopening: " + store.Problem());
    store.Close();
}

OVERTAKE_FUZZ_TARGET(fuzz::SettingsInit, fuzz::SettingsOne)
