#pragma once
// The persistent settings store: typed integer, float and string values by string key, kept
// in an SQLite database "settings.db" in the per-user data folder.
//
// - Reads come from an in-memory copy loaded at Open; they never touch the disk.
// - Every Set/Delete is written at once as its own committed transaction (WAL journal), so a
//   crash or kill of the process at any moment leaves each key with its old or its new value.
//   Writes that belong together (a purchase: the car and its price) go through a Transaction:
//   one commit, so the file holds all of them or none.
// - Save() (and OnAppBackground()) folds the write-ahead log into the main file and syncs it.
// - A damaged or unreadable file, or one written by a newer schema, is renamed aside to
//   "settings.db.damaged-<YYYYMMDD-HHMMSS>" (its log with it) and the store starts from
//   defaults with a warning and a Notice() for the player.
// - A file whose schema is not exactly ours (extra tables, views, triggers, indexes, other
//   columns) is set aside the same way, before anything is written to it: a trigger could
//   silently undo every write.
// - A log left beside the file by a copy that did not close (killed, crashed) is applied at
//   Open and folded into the file, with a log line; closing folds the log too, so a clean
//   exit leaves one file.
// - One copy of the game owns a save folder at a time (a process lock on "settings.db.lock",
//   held while open): a second copy started on the same folder plays on with its values in
//   memory, says so, and never overwrites what the first one banks. A folder where the lock
//   cannot be taken at all (read-only, the lock file a directory) is handled the same way,
//   except that the save found there is read (without writing) and shown. Where copies share no
//   file locks (tabs of a browser, each with its own in-memory files) the platform tells the
//   store instead, through SetOwnershipCheck.
// - Without a usable file (never opened, folder not writable, owned by another copy, writes
//   failing) reads return what was written this session and writes are kept in memory, with
//   one warning; Problem() says why, for the player's notice and the headless summary.
// Main thread only: there is no locking inside the process.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
    using Value = std::variant<int, float, std::string>;

public:
    /// A group of writes that reach the file together or not at all (a purchase: the car and
    /// the coins). Reads through the store see none of it until Commit(). Main thread only;
    /// the store must outlive it.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store) : store_(store) {}
        void SetInt(const std::string& key, int value) { Stage(key, value); }
        void SetFloat(const std::string& key, float value) { Stage(key, value); }
        void SetString(const std::string& key, const std::string& value) { Stage(key, value); }
        void DeleteKey(const std::string& key) { Stage(key, std::nullopt); }
        /// SettingsStore::AddInt on the value this group would leave; returns the sum it stages.
        int AddInt(const std::string& key, long long delta);
        /// The integer the key would read after Commit (with GetInt's conversions).
        int GetInt(const std::string& key, int defaultValue = 0) const;
        /// One SQLite transaction. True when every write is in the file, or in memory for a
        /// store that has no usable file (then nothing is saved, as for single writes). False
        /// when the file refused it (full disk, I/O error): neither the file nor memory holds
        /// any of it. The group is empty afterwards.
        bool Commit();

    private:
        void Stage(const std::string& key, std::optional<Value> value);
        SettingsStore& store_;
        std::vector<std::pair<std::string, std::optional<Value>>> writes_;  ///< nullopt deletes; one entry per key
    };

    /// Test hook for the failure paths of everything that writes: a chosen disk write fails.
    enum class Fault {
        DiskFull,  ///< it fails as on a full disk (SQLITE_FULL); the store carries on
        Kill,      ///< the process dies just before it: that write and all later ones never reach
                   ///< the disk, the file and its log are left as a SIGKILL leaves them
    };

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
    /// What the player should be told about this save although it works (a damaged file was
    /// set aside and a new one started), "" when nothing.
    const std::string& Notice() const { return notice_; }
    /// Runs the checks registered with AddOpenCheck on the values now in memory (Open does;
    /// the app again after values set from its command line).
    void RunOpenChecks();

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
    /// For a platform where ownership can be lost while the game runs (a browser tab frozen
    /// past the owner's heartbeat): asked before each write reaches the file; false stops
    /// saving for the rest of the session (memory only, Problem() "another copy of the game
    /// is using this save"), so the new owner's save is never overwritten. Empty: never asked.
    void SetWriteOwnershipCheck(std::function<bool()> stillOwns) { writeOwnershipCheck_ = std::move(stillOwns); }

    /// Counting from now, the nth disk write (1 = the next; each statement, commit,
    /// checkpoint and each rename that sets a damaged file aside counts) meets the fault.
    /// n = 0 clears the fault and only counts.
    void SetFaultPoint(int n, Fault fault);
    /// Disk writes reached since the last SetFaultPoint.
    int WritePoints() const { return writePoints_; }

private:
    struct Connection;  // the SQLite handle, kept out of this header
    using Change = std::pair<std::string, std::optional<Value>>;

    enum class OpenStatus { Ok, Damaged, Unavailable };
    struct OpenResult {
        OpenStatus status;
        std::string reason;
    };
    enum class LockResult { Owned, OwnedElsewhere, Unavailable };
    OpenResult TryOpen();
    bool SetAside(const std::string& reason);
    void LoadReadOnly();
    void FoldLeftOverLog();
    void Write(const std::string& key, Value value);
    void Persist(const char* sql, const std::string* key, const Value* value);
    bool Apply(std::vector<Change> changes);
    bool RunWrite(const char* sql, const std::string* key, const Value* value, std::string& error);
    bool PassWritePoint(std::string& error);
    void WriteFailed(const std::string& error);
    void Abandon();
    void ApplyToMemory(const std::vector<Change>& changes);
    void KeptInMemory();
    void WarnOnce(const std::string& text);
    LockResult LockFolder(const std::string& directory);
    void RefuseOwnedElsewhere();
    void UnlockFolder();
    static std::vector<OpenCheck>& OpenChecks();

    std::unique_ptr<Connection> connection_;
    std::unordered_map<std::string, Value> values_;
    std::string filePath_;
    bool warned_ = false;  // the single "not persisted" warning has been logged
    std::string problem_;  // why writes are not persisted, "" while they are
    std::string notice_;   // what the player is told about a save that works (see Notice)
    int writePoints_ = 0;  // disk writes since SetFaultPoint
    int faultAt_ = 0;      // the write point that meets fault_, 0: none
    Fault fault_ = Fault::DiskFull;
    bool killed_ = false;  // a Kill fault struck: nothing reaches the disk any more
    int lockFd_ = -1;      // the folder's lock file while this store owns the folder
    std::function<void()> commitListener_;
    std::function<bool()> ownershipCheck_;
    std::function<bool()> writeOwnershipCheck_;
};

}  // namespace engine
