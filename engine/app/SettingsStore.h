#pragma once
// The persistent settings store: typed integer, float and string values by string key, kept
// in an SQLite database "settings.db" in the per-user data folder.
//
// - Reads come from an in-memory copy loaded at Open; they never touch the disk.
// - Every Set/Delete is written at once as its own committed transaction (WAL journal), so a
//   crash or kill of the process at any moment leaves each key with its old or its new value.
// - Save() (and OnAppBackground()) folds the write-ahead log into the main file and syncs it.
// - A damaged or unreadable file, or one written by a newer schema, is renamed aside to
//   "settings.db.damaged-<YYYYMMDD-HHMMSS>" and the store starts from defaults with a warning.
// - A file whose schema is not exactly ours (extra tables, views, triggers, indexes, other
//   columns) is set aside the same way: a trigger could silently undo every write.
// - One copy of the game owns a save folder at a time (a process lock on "settings.db.lock",
//   held while open): a second copy started on the same folder plays on with its values in
//   memory, says so, and never overwrites what the first one banks. Where copies share no
//   file locks (tabs of a browser, each with its own in-memory files) the platform tells the
//   store instead, through SetOwnershipCheck.
// - Without a usable file (never opened, folder not writable, owned by another copy, writes
//   failing) reads return what was written this session and writes are kept in memory, with
//   one warning; Problem() says why, for the player's notice and the headless summary.
// Main thread only: there is no locking inside the process.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
public:
    /// File name of the database inside the folder given to Open.
    static constexpr const char* FileName = "settings.db";
    /// Layout version written to the file (PRAGMA user_version). Older files are migrated.
    static constexpr int SchemaVersion = 1;

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The store the running game uses; the app opens it on Platform::UserDataDirectory().
    static SettingsStore& Main();
    /// Makes Main() answer with another store until unbound (nullptr): a second world works on
    /// a copy in memory, so the player's save is never written by it. Returns the store bound
    /// before (nullptr: the app's own).
    static SettingsStore* BindMain(SettingsStore* store);

    /// A check run on the loaded values after every Open that found a usable file, before
    /// anything reads them: the game registers one (from a static initialiser) to repair what
    /// it cannot use. Checks run in the order they were added.
    using OpenCheck = void (*)(SettingsStore&);
    static void AddOpenCheck(OpenCheck check);

    /// Opens or creates <directory>/settings.db (creating the folder) and loads every key.
    /// Closes any file opened before. Returns false when no file could be used: the store then
    /// runs in memory only.
    bool Open(const std::string& directory);
    /// Closes the file (SQLite folds the log into the main file); later writes stay in memory.
    void Close();
    bool IsOpen() const;
    /// Path of the database file of the last Open ("" before).
    const std::string& FilePath() const { return filePath_; }
    /// Why changes are not reaching the disk ("" while every write is committed to the file).
    const std::string& Problem() const { return problem_; }

    bool HasKey(const std::string& key) const;
    enum class ValueType { None, Int, Float, String };
    /// The type of the key's value as last written (None when absent).
    ValueType TypeOf(const std::string& key) const;
    /// Reads convert between the numeric types: a float read as an integer truncates toward
    /// zero (clamped to the int range, NaN gives the default); an integer read as a float
    /// converts to the nearest float. A string read as a number, or a number read as a
    /// string, returns the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    /// Writes replace the key's value and type. Rewriting an identical value costs no disk write.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    /// Adds delta to the key's integer (read as GetInt reads it; a missing or string key counts
    /// as 0) and writes the sum clamped to the int range, so a balance or counter never wraps.
    /// Returns the value stored.
    int AddInt(const std::string& key, long long delta);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Checkpoints the write-ahead log into settings.db (durable even across power loss).
    /// Returns false when not open or the checkpoint could not complete.
    bool Save();
    /// The app is going to the background (it may be killed there without notice): Save().
    bool OnAppBackground() { return Save(); }

    /// Called after every write that reached the file (each Set/Delete and each Save), for a
    /// platform whose files live in memory until copied out (the browser copies them to
    /// IndexedDB). Empty: nothing is called.
    void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }
    /// For a platform whose copies of the game share no file locks: asked at Open whether this
    /// copy owns the save; false is handled as a folder locked by another copy (the store runs
    /// in memory, Problem() says so). Empty: the file lock alone decides.
    void SetOwnershipCheck(std::function<bool()> ownsSave) { ownershipCheck_ = std::move(ownsSave); }

private:
    using Value = std::variant<int, float, std::string>;
    struct Connection;  // the SQLite handle, kept out of this header

    enum class OpenStatus { Ok, Damaged, Unavailable };
    struct OpenResult {
        OpenStatus status;
        std::string reason;
    };
    OpenResult TryOpen();
    void SetAside(const std::string& reason);
    void Write(const std::string& key, Value value);
    void Persist(const char* sql, const std::string* key, const Value* value);
    void WarnOnce(const std::string& text);
    bool LockFolder(const std::string& directory);
    void RefuseOwnedElsewhere();
    void UnlockFolder();
    static std::vector<OpenCheck>& OpenChecks();

    std::unique_ptr<Connection> connection_;
    std::unordered_map<std::string, Value> values_;
    std::string filePath_;
    bool warned_ = false;  // the single "not persisted" warning has been logged
    std::string problem_;  // why writes are not persisted, "" while they are
    int lockFd_ = -1;      // the folder's lock file while this store owns the folder
    std::function<void()> commitListener_;
    std::function<bool()> ownershipCheck_;
};

}  // namespace engine
