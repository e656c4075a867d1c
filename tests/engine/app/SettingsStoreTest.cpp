#include "engine/app/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string MakeTempDir() {
    std::string pattern = (fs::path(testing::TempDir()) / "settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    return pattern;
}

// Direct SQLite access, to build files in layouts the store itself would not write.
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

int RawUserVersion(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
    int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return version;
}

void WriteBytes(const std::string& path, const std::string& bytes, std::streamoff offset = 0) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!f) f.open(path, std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class SettingsStoreTest : public ::testing::Test {
public:  // the damage cases below reach in from lambdas
    void SetUp() override { dir_ = MakeTempDir(); }
    void TearDown() override {
        store_.Close();
        fs::remove_all(dir_);
    }
    std::string DbPath() const { return dir_ + "/settings.db"; }
    // Open drops the in-memory copy and loads the file again.
    void Reopen() { ASSERT_TRUE(store_.Open(dir_)); }
    // Files that SetAside produced (the database itself, not its log).
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            if (name.rfind("settings.db.damaged-", 0) == 0 && !name.ends_with("-wal")) found.push_back(e.path().string());
        }
        return found;
    }

    std::string dir_;
    SettingsStore store_;
};

TEST_F(SettingsStoreTest, AbsentKeysReadTheDefaults) {
    Reopen();
    EXPECT_FALSE(store_.HasKey("PlayerCoins"));
    EXPECT_EQ(store_.GetInt("PlayerCoins"), 0);
    EXPECT_EQ(store_.GetFloat("BestDistance"), 0.0f);
    EXPECT_EQ(store_.GetString("SceneIndex"), "");
    EXPECT_EQ(store_.GetInt("PlayerCoins", 7), 7);
    EXPECT_EQ(store_.GetFloat("BestDistance", 1.5f), 1.5f);
    EXPECT_EQ(store_.GetString("SceneIndex", "Arena"), "Arena");
    EXPECT_TRUE(fs::exists(DbPath()));
}

TEST_F(SettingsStoreTest, WritesAndDeletesPersistAcrossReopen) {
    Reopen();
    store_.SetInt("PlayerCoins", 1250);
    store_.SetFloat("BestDistance", 12.34f);
    store_.SetString("SceneIndex", "Town_Highway_Night");
    store_.SetInt("OwnedCarIndex0", 1);
    store_.SetInt("OwnedCarIndex3", 0);  // presence is what counts, 0 included
    store_.SetInt("Changing", 5);
    store_.SetString("Changing", "now a string");  // the type follows the last write
    store_.SetInt("Gone", 9);
    store_.DeleteKey("Gone");
    Reopen();
    EXPECT_EQ(store_.GetInt("PlayerCoins"), 1250);
    EXPECT_EQ(store_.GetFloat("BestDistance"), 12.34f);
    EXPECT_EQ(store_.GetString("SceneIndex"), "Town_Highway_Night");
    EXPECT_TRUE(store_.HasKey("OwnedCarIndex3"));
    EXPECT_EQ(store_.GetString("Changing"), "now a string");
    EXPECT_EQ(store_.GetInt("Changing", -1), -1);
    EXPECT_FALSE(store_.HasKey("Gone"));

    store_.DeleteAll();
    Reopen();
    EXPECT_FALSE(store_.HasKey("PlayerCoins"));
    EXPECT_FALSE(store_.HasKey("SceneIndex"));
}

// The browser copies the save out of memory whenever this fires: it must fire for every
// change that reached the file, and never for one that did not.
TEST_F(SettingsStoreTest, TheCommitListenerHearsOfEveryWriteThatReachedTheFile) {
    int commits = 0;
    Reopen();
    store_.SetCommitListener([&] { ++commits; });
    store_.SetInt("PlayerCoins", 10);
    store_.SetInt("PlayerCoins", 10);  // unchanged: nothing written
    store_.SetFloat("BestDistance", 1.5f);
    store_.SetString("SceneIndex", "Arena");
    store_.DeleteKey("SceneIndex");
    store_.DeleteKey("SceneIndex");  // already gone
    EXPECT_EQ(commits, 4);
    EXPECT_TRUE(store_.Save());
    EXPECT_EQ(commits, 5);

    SettingsStore memoryOnly;  // never opened: writes stay in memory
    int memoryCommits = 0;
    memoryOnly.SetCommitListener([&] { ++memoryCommits; });
    memoryOnly.SetInt("PlayerCoins", 10);
    EXPECT_FALSE(memoryOnly.Save());
    EXPECT_EQ(memoryCommits, 0);
}

TEST_F(SettingsStoreTest, NumbersConvertBetweenIntAndFloatAfterReopen) {
    struct Case {
        const char* key;
        std::function<void(SettingsStore&)> write;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"f2.9", [](SettingsStore& s) { s.SetFloat("f2.9", 2.9f); }, 2, 2.9f},           // truncates
        {"f-2.9", [](SettingsStore& s) { s.SetFloat("f-2.9", -2.9f); }, -2, -2.9f},      // toward zero
        {"f0.99", [](SettingsStore& s) { s.SetFloat("f0.99", 0.99f); }, 0, 0.99f},
        {"fbig", [](SettingsStore& s) { s.SetFloat("fbig", 3e9f); }, INT_MAX, 3e9f},      // clamped
        {"fsmall", [](SettingsStore& s) { s.SetFloat("fsmall", -3e9f); }, INT_MIN, -3e9f},
        {"i7", [](SettingsStore& s) { s.SetInt("i7", 7); }, 7, 7.0f},
        {"i-3", [](SettingsStore& s) { s.SetInt("i-3", -3); }, -3, -3.0f},
        {"iodd", [](SettingsStore& s) { s.SetInt("iodd", 16777217); }, 16777217, 16777216.0f},  // nearest float
        {"imax", [](SettingsStore& s) { s.SetInt("imax", INT_MAX); }, INT_MAX, 2147483648.0f},
    };
    Reopen();
    for (const Case& c : cases) c.write(store_);
    store_.SetFloat("nan", std::nanf(""));
    Reopen();  // the type travels with the value
    for (const Case& c : cases) {
        EXPECT_EQ(store_.GetInt(c.key), c.asInt) << c.key;
        EXPECT_EQ(store_.GetFloat(c.key), c.asFloat) << c.key;
    }
    EXPECT_TRUE(std::isnan(store_.GetFloat("nan")));
    EXPECT_EQ(store_.GetInt("nan", 42), 42);  // no integer for NaN: the default
}

TEST_F(SettingsStoreTest, AddIntSaturatesAtTheIntRangeAndPersists) {
    struct Case {
        const char* key;
        std::function<void(SettingsStore&)> seed;
        long long delta;
        int stored;
    };
    const Case cases[] = {
        {"absent", [](SettingsStore&) {}, 3, 3},                                            // missing counts as 0
        {"plays", [](SettingsStore& s) { s.SetInt("plays", 41); }, 1, 42},
        {"top", [](SettingsStore& s) { s.SetInt("top", INT_MAX - 1); }, 5, INT_MAX},          // clamped, not wrapped
        {"bottom", [](SettingsStore& s) { s.SetInt("bottom", INT_MIN + 1); }, -5, INT_MIN},
        {"huge", [](SettingsStore& s) { s.SetInt("huge", 10); }, LLONG_MAX, INT_MAX},         // no 64-bit overflow either
        {"hugeDown", [](SettingsStore& s) { s.SetInt("hugeDown", -10); }, LLONG_MIN, INT_MIN},
        {"float", [](SettingsStore& s) { s.SetFloat("float", 2.9f); }, 1, 3},                  // read as GetInt reads it
        {"text", [](SettingsStore& s) { s.SetString("text", "lots"); }, 1, 1},                 // a string is 0
    };
    Reopen();
    for (const Case& c : cases) {
        c.seed(store_);
        EXPECT_EQ(store_.AddInt(c.key, c.delta), c.stored) << c.key;
    }
    Reopen();
    for (const Case& c : cases) EXPECT_EQ(store_.GetInt(c.key, -7), c.stored) << c.key;
}

TEST_F(SettingsStoreTest, StringsAndNumbersDoNotConvert) {
    Reopen();
    store_.SetString("text", "42");
    store_.SetInt("int", 5);
    store_.SetFloat("float", 1.5f);
    Reopen();
    EXPECT_EQ(store_.GetInt("text", -1), -1);
    EXPECT_EQ(store_.GetFloat("text", -1.5f), -1.5f);
    EXPECT_EQ(store_.GetString("int", "none"), "none");
    EXPECT_EQ(store_.GetString("float", "none"), "none");
    EXPECT_EQ(store_.GetString("text"), "42");
}

TEST_F(SettingsStoreTest, KeysAndValuesAreNeverReadAsSql) {
    const std::pair<std::string, std::string> entries[] = {
        {"x'); DROP TABLE settings;--", "'; DELETE FROM settings; --"},
        {"quote\"d 'key'", "value with \"quotes\" and 'apostrophes'"},
        {"", "empty key"},
        {"ünïcødé 鍵", "значение"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
    };
    Reopen();
    store_.SetInt("PlayerCoins", 3);
    for (const auto& [key, value] : entries) store_.SetString(key, value);
    Reopen();
    for (const auto& [key, value] : entries) EXPECT_EQ(store_.GetString(key, "<absent>"), value) << key;
    EXPECT_EQ(store_.GetInt("PlayerCoins"), 3);  // the table survived
    EXPECT_FALSE(store_.HasKey("nul"));
}

TEST_F(SettingsStoreTest, SaveFoldsTheLogIntoTheDatabaseFile) {
    Reopen();
    const std::string wal = DbPath() + "-wal";
    store_.SetInt("CamMode", 2);
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);  // the write is committed in the log...
    EXPECT_TRUE(store_.Save());
    EXPECT_EQ(fs::file_size(wal), 0u);  // ...and now in settings.db itself:
    fs::create_directory(dir_ + "/copy");
    fs::copy_file(DbPath(), dir_ + "/copy/settings.db");  // the main file alone, without its log
    SettingsStore copy;
    ASSERT_TRUE(copy.Open(dir_ + "/copy"));
    EXPECT_EQ(copy.GetInt("CamMode"), 2);
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndDefaultsUsed) {
    struct Case {
        const char* name;
        std::function<void(SettingsStoreTest&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](SettingsStoreTest& t) {
             WriteBytes(t.DbPath(), std::string(5000, '\x5a') + "not a database");
             WriteBytes(t.DbPath() + "-wal", std::string(900, '\x13'));
         }},
        {"page overwritten",
         [](SettingsStoreTest& t) {
             ASSERT_TRUE(t.store_.Open(t.dir_));
             for (int i = 0; i < 300; ++i) t.store_.SetString("key" + std::to_string(i), std::string(100, 'v'));
             t.store_.Close();  // closing folds the log into the file
             WriteBytes(t.DbPath(), std::string(4096, '\xab'), 4096);  // page 2, the table's root
         }},
        {"newer schema version",
         [](SettingsStoreTest& t) {
             ASSERT_TRUE(t.store_.Open(t.dir_));
             t.store_.Close();
             RawExec(t.DbPath(), "PRAGMA user_version = 9");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        ASSERT_TRUE(store_.Open(dir_));
        store_.SetInt("PlayerCoins", 500);  // must not survive: the file is not trusted
        store_.Close();
        c.damage(*this);
        const std::string before = ReadBytes(DbPath());
        const std::string beforeLog = ReadBytes(DbPath() + "-wal");

        LogCapture log;
        ASSERT_TRUE(store_.Open(dir_));
        EXPECT_EQ(log.Count(LogLevel::Warning, "damaged"), 1);
        EXPECT_FALSE(store_.HasKey("PlayerCoins"));
        std::vector<std::string> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), before);  // kept as it was, for inspection
        if (!beforeLog.empty()) {
            EXPECT_EQ(ReadBytes(aside[0] + "-wal"), beforeLog);  // its log went with it, untouched
        }

        store_.SetInt("PlayerCoins", 7);  // the fresh file works
        log.Clear();
        Reopen();
        EXPECT_EQ(store_.GetInt("PlayerCoins"), 7);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        store_.Close();
    }
}

TEST_F(SettingsStoreTest, LegacyLayoutWithoutTypesIsMigrated) {
    RawExec(DbPath(),
            "CREATE TABLE settings(key TEXT PRIMARY KEY, value);"
            "INSERT INTO settings VALUES('PlayerCoins', 250), ('BestDistance', 12.5),"
            "  ('SceneIndex', 'Town_Highway'), ('Numberish', '42'), ('Nothing', NULL);");
    ASSERT_EQ(RawUserVersion(DbPath()), 0);

    LogCapture log;
    Reopen();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(RawUserVersion(DbPath()), SettingsStore::SchemaVersion);
    for (int pass = 0; pass < 2; ++pass) {  // as migrated, then as read back by a later launch
        SCOPED_TRACE(pass);
        EXPECT_EQ(store_.GetInt("PlayerCoins"), 250);
        EXPECT_EQ(store_.GetFloat("BestDistance"), 12.5f);
        EXPECT_EQ(store_.GetInt("BestDistance"), 12);  // stored as a float
        EXPECT_EQ(store_.GetString("SceneIndex"), "Town_Highway");
        EXPECT_EQ(store_.GetString("Numberish"), "42");
        EXPECT_EQ(store_.GetInt("Numberish", -1), -1);  // text stays text
        EXPECT_FALSE(store_.HasKey("Nothing"));
        Reopen();
    }
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SettingsStoreTest, WithoutAFileValuesLiveInMemoryWithOneWarning) {
    WriteBytes(dir_ + "/blocker", "a file, not a folder");
    const std::string unusable[] = {"", dir_ + "/blocker/sub"};  // "": never opened
    for (const std::string& folder : unusable) {
        SCOPED_TRACE(folder);
        LogCapture log;
        SettingsStore store;
        if (!folder.empty()) {
            EXPECT_FALSE(store.Open(folder));
        }
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.GetInt("PlayerCoins", 3), 3);
        store.SetInt("PlayerCoins", 40);
        store.SetString("SceneIndex", "Arena");
        store.DeleteKey("PlayerCoins");
        store.SetInt("PlayerCoins", 41);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetInt("PlayerCoins"), 41);
        EXPECT_EQ(store.GetString("SceneIndex"), "Arena");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

// A save made read-only once (a restore from a read-only backup, a packager's mistake) and
// writable again. Returns "" when every step held, else what went wrong.
std::string ReadOnlyThenWritable(const std::string& dir) {
    const std::string db = dir + "/settings.db", shm = db + "-shm";
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    {
        SettingsStore store;
        if (!store.Open(dir)) return "first open failed";
        store.SetInt("PlayerCoins", 10);
    }
    fs::permissions(db, readOnly);
    {
        SettingsStore store;
        if (store.Open(dir)) return "a read-only file was taken as writable";
        if (store.Problem().find("read-only") == std::string::npos) return "problem: " + store.Problem();
    }
    // What SQLite leaves behind once a WAL file was used read-only: an index nobody may write.
    fs::permissions(db, fs::perms::owner_write, fs::perm_options::add);
    std::ofstream(shm) << std::string(32768, '\0');
    fs::permissions(shm, readOnly);
    SettingsStore store;
    if (!store.Open(dir)) return "reopen failed: " + store.Problem();
    if (store.GetInt("PlayerCoins") != 10) return "the balance was lost";
    store.SetInt("PlayerCoins", 11);
    if (!store.Problem().empty()) return "write after repair failed: " + store.Problem();
    if (!store.Open(dir) || store.GetInt("PlayerCoins") != 11) return "the write after repair did not stick";
    return "";
}

// Runs `body` in a child process (another copy of the game, or another user) and returns
// what it reported, or a description of how the child failed.
std::string InChildProcess(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        std::string report = body();
        if (write(fds[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child failed)";
    return report;
}

TEST_F(SettingsStoreTest, AFileOnceReadOnlyTakesWritesAgainOnceWritable) {
    if (::geteuid() != 0) {
        EXPECT_EQ(ReadOnlyThenWritable(dir_), "");
        return;
    }
    // Root writes read-only files anyway: play the part of a normal user in a child process.
    EXPECT_EQ(InChildProcess([&] {
                  return chown(dir_.c_str(), 65534, 65534) == 0 && setgid(65534) == 0 && setuid(65534) == 0
                             ? ReadOnlyThenWritable(dir_)
                             : std::string("cannot become an ordinary user");
              }),
              "");
}

TEST_F(SettingsStoreTest, AFileWhoseSchemaIsNotOursIsSetAside) {
    // Each addition would change what a write does (or hide what it did) without an error.
    const char* additions[] = {
        "CREATE TRIGGER eat AFTER INSERT ON settings BEGIN DELETE FROM settings; END;",
        "CREATE VIEW coins AS SELECT * FROM settings;",
        "CREATE TABLE extra(x);",
        "CREATE INDEX by_value ON settings(value);",
    };
    for (const char* sql : additions) {
        SCOPED_TRACE(sql);
        Reopen();
        store_.SetInt("PlayerCoins", 500);
        store_.Close();
        RawExec(DbPath(), sql);
        LogCapture log;
        Reopen();
        EXPECT_EQ(log.Count(LogLevel::Warning, "set aside"), 1);
        EXPECT_FALSE(store_.HasKey("PlayerCoins"));  // defaults, the odd file kept aside
        store_.SetInt("PlayerCoins", 7);
        Reopen();
        EXPECT_EQ(store_.GetInt("PlayerCoins"), 7);  // writes stick in the fresh file
        store_.Close();
        for (const std::string& aside : AsideFiles()) fs::remove(aside);
    }
}

TEST_F(SettingsStoreTest, ASecondCopyOnTheSameSavePlaysOnWithoutOverwritingIt) {
    Reopen();
    store_.SetInt("PlayerCoins", 100);
    // A second copy of the game (another process) starts on the same save and banks a run from
    // the balance it read; the first copy then banks its own run.
    std::string report = InChildProcess([&] {
        SettingsStore second;
        bool opened = second.Open(dir_);
        second.SetInt("PlayerCoins", second.GetInt("PlayerCoins") + 5);
        return (opened ? "opened|" : "refused|") + second.Problem();
    });
    EXPECT_EQ(report, "refused|another copy of the game is using this save");
    store_.SetInt("PlayerCoins", 250);
    Reopen();
    EXPECT_EQ(store_.GetInt("PlayerCoins"), 250);  // the first copy's run is kept
}

// A browser tab that did not get the page's save lock: the platform says so, and the store
// behaves as for a folder locked by another process, although no file lock stands in the way.
TEST_F(SettingsStoreTest, ASaveOwnedByAnotherTabIsNotWritten) {
    Reopen();
    store_.SetInt("PlayerCoins", 100);
    store_.Close();
    SettingsStore tab;
    tab.SetOwnershipCheck([] { return false; });
    EXPECT_FALSE(tab.Open(dir_));
    EXPECT_EQ(tab.Problem(), "another copy of the game is using this save");
    tab.SetInt("PlayerCoins", 5);
    EXPECT_EQ(tab.GetInt("PlayerCoins"), 5);  // it plays on in memory
    Reopen();
    EXPECT_EQ(store_.GetInt("PlayerCoins"), 100);
}

// ---- Kill test ------------------------------------------------------------------------------
// A child process writes an endless sequence and is killed at a random moment. Write w
// (1-based) belongs to round r = (w - 1) / kSlots + 1 and sets slot (w - 1) % kSlots to that
// round's value. Since every write is its own committed transaction, after the kill the file
// must hold exactly the first n writes for some n (each key its old or new value, no gaps),
// and n must be the last write the child reported as returned, or at most one more.

constexpr int kSlots = 12;  // k0..k9, a float and a string

std::string SlotKey(int slot) {
    return slot < 10 ? "k" + std::to_string(slot) : slot == 10 ? "f" : "s";
}
// Long enough to span database pages, so a torn write could not pass for a real one.
std::string RoundText(long round) { return "round " + std::to_string(round) + std::string(600, '#'); }

void WriteNumber(SettingsStore& store, long w) {
    int slot = static_cast<int>((w - 1) % kSlots);
    int round = static_cast<int>((w - 1) / kSlots + 1);
    if (slot < 10) store.SetInt(SlotKey(slot), round);
    else if (slot == 10) store.SetFloat("f", round + 0.5f);
    else store.SetString("s", RoundText(round));
}

// Whether the store holds exactly the first n writes.
bool HoldsFirstWrites(const SettingsStore& store, long n) {
    for (int slot = 0; slot < kSlots; ++slot) {
        long round = n > slot ? (n - slot - 1) / kSlots + 1 : 0;  // writes of this slot among the n
        const std::string key = SlotKey(slot);
        if (round == 0) {
            if (store.HasKey(key)) return false;
        } else if (slot < 10 ? store.GetInt(key, -1) != round
                   : slot == 10 ? store.GetFloat(key, -1) != round + 0.5f
                                : store.GetString(key) != RoundText(round)) {
            return false;
        }
    }
    return true;
}

// The n for which the store holds exactly the first n writes, or -1 when no n fits.
long WritesHeld(const SettingsStore& store) {
    long round = store.GetInt("k0", 0);  // k0 is the first slot of each round
    for (long n = round == 0 ? 0 : (round - 1) * kSlots + 1; n <= round * kSlots; ++n)
        if (HoldsFirstWrites(store, n)) return n;
    return -1;
}

[[noreturn]] void RunWriter(const std::string& dir, long done, std::atomic<long>* acknowledged) {
    SettingsStore store;
    if (!store.Open(dir)) _exit(2);
    for (long w = done + 1;; ++w) {
        WriteNumber(store, w);
        acknowledged->store(w);
        if (w % (25 * kSlots) == 0) store.Save();  // a few kills land inside a checkpoint (it syncs: slow)
    }
}

TEST_F(SettingsStoreTest, KillAtAnyMomentKeepsEveryReturnedWrite) {
    void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* acknowledged = new (shared) std::atomic<long>(0);
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayMicroseconds(0, 12000);  // 0: die during Open

    long held = 0;
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        acknowledged->store(held);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWriter(dir_, held, acknowledged);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit code " << WEXITSTATUS(status);
        const long returned = acknowledged->load();

        LogCapture log;
        SettingsStore reader;
        ASSERT_TRUE(reader.Open(dir_));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        const long now = WritesHeld(reader);
        ASSERT_GE(now, 0) << "the file is not the result of a prefix of the writes";
        ASSERT_TRUE(now == returned || now == returned + 1)
            << "holds " << now << " writes, the writer had returned from " << returned;
        held = now;
    }
    EXPECT_GT(held, 0);
    munmap(shared, sizeof(std::atomic<long>));
}


// ---- Grouped writes, ownership, files that are not ours -----------------------------------

TEST_F(SettingsStoreTest, ATransactionIsSeenOnlyOnceCommittedAndAFailedOneChangesNothing) {
    Reopen();
    store_.SetInt("PlayerCoins", 100);
    for (int point = 0; point <= 4; ++point) {  // 0: no fault; 1..4: BEGIN, two writes, COMMIT
        SCOPED_TRACE(point);
        store_.SetFaultPoint(point, SettingsStore::Fault::DiskFull);
        SettingsStore::Transaction t(store_);
        t.SetInt("OwnedCarIndex4", 1);
        EXPECT_EQ(t.AddInt("PlayerCoins", -60), 40);
        EXPECT_EQ(t.GetInt("PlayerCoins"), 40);
        EXPECT_FALSE(store_.HasKey("OwnedCarIndex4"));  // not before the commit
        EXPECT_EQ(store_.GetInt("PlayerCoins"), 100);
        const bool committed = t.Commit();
        EXPECT_EQ(committed, point == 0);
        SettingsStore disk;
        ASSERT_TRUE(disk.Open(dir_));
        for (const SettingsStore* s : {&store_, &disk}) {
            EXPECT_EQ(s->HasKey("OwnedCarIndex4"), committed);
            EXPECT_EQ(s->GetInt("PlayerCoins"), committed ? 40 : 100);
        }
        disk.Close();
        if (committed) {  // undo for the next round
            store_.DeleteKey("OwnedCarIndex4");
            store_.SetInt("PlayerCoins", 100);
        }
    }
}

// A lock file that cannot be opened (here a directory in its place; a read-only folder does the
// same) must not let this copy write beside another: it plays on, says why, writes nothing,
// and shows the save it found.
TEST_F(SettingsStoreTest, ASaveWhoseLockCannotBeTakenIsShownAndNeverWritten) {
    Reopen();
    store_.SetInt("PlayerCoins", 777);
    store_.Close();
    fs::remove(DbPath() + ".lock");
    fs::create_directory(DbPath() + ".lock");
    const std::string before = ReadBytes(DbPath());
    LogCapture log;
    SettingsStore copy;
    EXPECT_FALSE(copy.Open(dir_));
    EXPECT_NE(copy.Problem(), "");
    EXPECT_EQ(copy.GetInt("PlayerCoins"), 777);
    copy.SetInt("PlayerCoins", 5);
    EXPECT_EQ(copy.GetInt("PlayerCoins"), 5);  // in memory
    EXPECT_FALSE(copy.Save());
    copy.Close();
    EXPECT_EQ(ReadBytes(DbPath()), before);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A browser tab frozen past the owner's heartbeat wakes up after another tab took the save
// over: the check before each write sees it and the tab stops saving at once.
TEST_F(SettingsStoreTest, ACopyThatLosesOwnershipStopsWritingBeforeItsNextWrite) {
    bool owns = true;
    store_.SetWriteOwnershipCheck([&] { return owns; });
    Reopen();
    store_.SetInt("PlayerCoins", 100);
    owns = false;  // the new owner's writes ...
    {
        SettingsStore newOwner;
        ASSERT_TRUE(newOwner.Open(dir_));
        newOwner.SetInt("PlayerCoins", 300);
    }
    store_.SetInt("PlayerCoins", 150);  // ... are not overwritten by the old one
    SettingsStore::Transaction purchase(store_);
    purchase.SetInt("OwnedCarIndex2", 1);
    EXPECT_TRUE(purchase.Commit());  // it plays on in memory
    EXPECT_EQ(store_.Problem(), "another copy of the game is using this save");
    EXPECT_TRUE(store_.HasKey("OwnedCarIndex2"));
    store_.SetWriteOwnershipCheck(nullptr);
    Reopen();
    EXPECT_EQ(store_.GetInt("PlayerCoins"), 300);
    EXPECT_FALSE(store_.HasKey("OwnedCarIndex2"));
}

// A file of another layout is checked before anything is written to it: it is set aside
// byte for byte as it was, never migrated or switched to a write-ahead log first.
TEST_F(SettingsStoreTest, AFileThatIsNotOursIsSetAsideUnmodified) {
    RawExec(DbPath(), "CREATE TABLE settings(key TEXT PRIMARY KEY, value); CREATE TABLE other(x);"
                      "INSERT INTO settings VALUES('PlayerCoins', 5);");
    const std::string before = ReadBytes(DbPath());
    Reopen();
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(ReadBytes(AsideFiles()[0]), before);
    EXPECT_FALSE(store_.HasKey("PlayerCoins"));
    EXPECT_NE(store_.Notice().find("kept aside as settings.db.damaged-"), std::string::npos) << store_.Notice();
}

// A kill at any step of setting a damaged file aside keeps the file and its log together (the
// commits a player may want back): a log left alone beside a new file would be lost to it.
TEST_F(SettingsStoreTest, AKillWhileSettingADamagedFileAsideKeepsTheFileAndItsLog) {
    for (int point = 1; point <= 2; ++point) {  // the log's rename, the file's rename
        SCOPED_TRACE(point);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        // A file that is not a database, and the log beside it.
        WriteBytes(DbPath(), std::string(5000, '\x5a') + "not a database");
        WriteBytes(DbPath() + "-wal", std::string(900, '\x13'));
        const std::string file = ReadBytes(DbPath()), log = ReadBytes(DbPath() + "-wal");

        SettingsStore dying;
        dying.SetFaultPoint(point, SettingsStore::Fault::Kill);
        EXPECT_FALSE(dying.Open(dir_));
        Reopen();  // the next start finishes the job: file and log aside, under one name
        ASSERT_EQ(AsideFiles().size(), 1u);
        EXPECT_EQ(ReadBytes(AsideFiles()[0]), file);
        EXPECT_EQ(ReadBytes(AsideFiles()[0] + "-wal"), log);
        store_.Close();
    }
}

TEST_F(SettingsStoreTest, ALogLeftByAKilledCopyIsAppliedAndSaidAndACleanCloseLeavesNone) {
    std::string report = InChildProcess([&] {
        SettingsStore writer;
        if (!writer.Open(dir_)) return std::string("no open");
        writer.SetInt("PlayerCoins", 640);
        _exit(0);  // killed: no close
    });
    ASSERT_GT(ReadBytes(DbPath() + "-wal").size(), 0u) << report;
    LogCapture log;
    Reopen();
    EXPECT_EQ(store_.GetInt("PlayerCoins"), 640);
    EXPECT_EQ(log.Count(LogLevel::Info, "applied the log left beside"), 1);
    store_.SetInt("PlayerCoins", 641);
    store_.Close();
    EXPECT_FALSE(fs::exists(DbPath() + "-wal") && fs::file_size(DbPath() + "-wal") > 0);
}

}  // namespace
}  // namespace engine
