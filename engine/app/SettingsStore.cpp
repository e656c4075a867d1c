#include "engine/app/SettingsStore.h"

#include <fcntl.h>
#include <errno.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace fs = std::filesystem;

// Durability choice: WAL journal with synchronous=NORMAL. A commit is a write() of the log
// frames into the OS page cache, which the kernel keeps when the process dies (crash, SIGKILL),
// so every Set that has returned survives a kill. Only a power loss or OS crash can roll back
// the commits since the last sync, and even then the file stays consistent (each key old or
// new). Save() syncs. FULL would add an fsync to every write on the main thread for no gain
// against process death.
struct SettingsStore::Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }  // null-safe
};

namespace {

// The "type" column holds the index of the value in SettingsStore::Value: int, float, string.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// One prepared statement. Keys and values reach SQL only through the Bind calls.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindInt(int i, sqlite3_int64 v) {
        if (rc_ == SQLITE_OK) rc_ = sqlite3_bind_int64(stmt_, i, v);
    }
    void BindDouble(int i, double v) {
        if (rc_ == SQLITE_OK) rc_ = sqlite3_bind_double(stmt_, i, v);
    }
    void BindText(int i, const std::string& s) {
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    /// True while a row is available; after the last row Code() is SQLITE_DONE.
    bool Step() {
        if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW) return false;
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    int Code() const { return rc_; }
    std::string Error() const { return sqlite3_errmsg(db_); }
    int Int(int col) const { return sqlite3_column_int(stmt_, col); }
    sqlite3_int64 Int64(int col) const { return sqlite3_column_int64(stmt_, col); }
    double Double(int col) const { return sqlite3_column_double(stmt_, col); }
    bool IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    std::string Text(int col) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, sqlite3_column_bytes(stmt_, col)) : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Constant SQL of ours only (never input).
int Exec(sqlite3* db, const std::string& sql, std::string& error) {
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    return rc;
}

// Layout 0 is a new empty file, or the legacy layout settings(key TEXT PRIMARY KEY, value)
// that had no type column: the type is taken from the SQLite storage class of each value.
int MigrateV0ToV1(sqlite3* db, std::string& error) {
    bool legacy = false;
    {
        Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
        legacy = st.Step();
        if (!legacy && st.Code() != SQLITE_DONE) return error = st.Error(), st.Code();
    }
    const char* create = "CREATE TABLE settings_v1(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    if (!legacy) return Exec(db, std::string(create) + "ALTER TABLE settings_v1 RENAME TO settings;", error);
    return Exec(db,
                std::string(create) +
                    "INSERT INTO settings_v1(key, type, value)"
                    "  SELECT key, CASE typeof(value) WHEN 'integer' THEN 0 WHEN 'real' THEN 1 ELSE 2 END, value"
                    "  FROM settings WHERE key IS NOT NULL AND value IS NOT NULL;"
                    "DROP TABLE settings;"
                    "ALTER TABLE settings_v1 RENAME TO settings;",
                error);
}

// kMigrations[v] turns layout v into v + 1; run in one transaction with the version bump.
using Migration = int (*)(sqlite3*, std::string&);
constexpr Migration kMigrations[] = {MigrateV0ToV1};
static_assert(std::size(kMigrations) == SettingsStore::SchemaVersion);

// Failures of the surroundings (permissions, locks, disk full, I/O) leave the file alone;
// anything else means the file is not a settings database we can use.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_READONLY: case SQLITE_BUSY:
        case SQLITE_LOCKED: case SQLITE_IOERR: case SQLITE_FULL: case SQLITE_NOMEM:
        case SQLITE_AUTH: case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

// The only schema objects a settings file of ours holds: the table and its key index, in the
// layout of its version (0: a new empty file, or the legacy settings(key TEXT PRIMARY KEY,
// value) of the first releases). Anything else (a trigger above all) could change what a write
// does, so such a file is not used, and is checked before anything is written to it.
bool SchemaIsOurs(sqlite3* db, int version, std::string& why) {
    int objects = 0;
    {
        Statement st(db, "SELECT type, name FROM sqlite_master");
        while (st.Step()) {
            std::string type = st.Text(0), name = st.Text(1);
            bool ours = (type == "table" && name == "settings") ||
                        (type == "index" && name == "sqlite_autoindex_settings_1");
            if (!ours) return why = "unexpected " + type + " \"" + name + "\" in the schema", false;
            ++objects;
        }
        if (st.Code() != SQLITE_DONE) return why = st.Error(), false;
    }
    if (version == 0 && objects == 0) return true;  // new and empty
    // Columns: (name, declared type, not null, primary key position).
    struct Column {
        const char* name;
        const char* type;
        int notNull, pk;
    };
    const Column current[] = {{"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};
    const Column legacy[] = {{"key", "TEXT", 0, 1}, {"value", "", 0, 0}};
    const Column* expected = version == 0 ? legacy : current;
    const size_t count = version == 0 ? std::size(legacy) : std::size(current);
    const std::string columns = version == 0 ? "key, value" : "key, type, value";
    Statement st(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings')");
    size_t i = 0;
    for (; st.Step(); ++i) {
        if (i >= count || st.Text(0) != expected[i].name || st.Text(1) != expected[i].type ||
            st.Int(2) != expected[i].notNull || st.Int(3) != expected[i].pk)
            return why = "the settings table has other columns than " + columns, false;
    }
    if (st.Code() != SQLITE_DONE) return why = st.Error(), false;
    if (i != count) return why = "the settings table has other columns than " + columns, false;
    return true;
}

int ClampToInt(sqlite3_int64 v) {
    return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

int FloatToInt(float f, int fallback) {
    if (std::isnan(f)) return fallback;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f < -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);  // truncates toward zero
}

// The log and shared-memory index beside a WAL database take the database file's permissions
// when SQLite creates them. Made while settings.db was read-only, they stay read-only after the
// file is writable again, and SQLite then refuses every write. We own them (and hold the
// folder's lock): give them back their write permission; the index is only a cache, so one
// that cannot be made writable is removed. The log may hold committed writes: never removed.
void RepairStaleLogFiles(const std::string& dbPath) {
    if (::access(dbPath.c_str(), W_OK) != 0) return;  // the database itself is read-only: leave all
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string file = dbPath + suffix;
        if (::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), W_OK) == 0) continue;
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
        if ((ec || ::access(file.c_str(), W_OK) != 0) && std::string(suffix) == "-shm") fs::remove(file, ec);
        Log::Info("SettingsStore: made \"", file, "\" writable again");
    }
}

// A file path as an SQLite URI path: the characters a URI gives a meaning are escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::uintmax_t FileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// The query that reads every key of a file in the layout of its version, as (key, type, value).
const char* LoadQuery(int version) {
    return version == 0 ? "SELECT key, CASE typeof(value) WHEN 'integer' THEN 0 WHEN 'real' THEN 1 ELSE 2 END, value"
                          "  FROM settings WHERE key IS NOT NULL AND value IS NOT NULL"
                        : "SELECT key, type, value FROM settings";
}

// Integrity, version and schema of an open file, before anything is written to it. Returns
// SQLITE_OK, or the failing code with `why` (SQLITE_CORRUPT for a file that is not ours).
int CheckFile(sqlite3* db, int& version, std::string& why) {
    {
        Statement st(db, "PRAGMA integrity_check(1)");
        if (!st.Step()) return why = st.Error(), st.Code();
        if (std::string verdict = st.Text(0); verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the warning one line
            return why = "integrity check: " + verdict, SQLITE_CORRUPT;
        }
    }
    {
        Statement st(db, "PRAGMA user_version");
        if (!st.Step()) return why = st.Error(), st.Code();
        version = st.Int(0);
    }
    if (version > SettingsStore::SchemaVersion || version < 0)
        return why = "schema version " + std::to_string(version) + " is unknown to this build, which reads up to " +
                     std::to_string(SettingsStore::SchemaVersion),
               SQLITE_CORRUPT;
    if (!SchemaIsOurs(db, version, why)) return SQLITE_CORRUPT;
    return SQLITE_OK;
}

// Reads every key of a checked file into `out` (a map from key to the store's value type).
template <typename Map> int LoadValues(sqlite3* db, int version, Map& out, int& unknown, std::string& why) {
    Statement st(db, LoadQuery(version));
    while (st.Step()) {
        switch (st.Int(1)) {
            case kTypeInt: out[st.Text(0)] = ClampToInt(st.Int64(2)); break;
            case kTypeFloat:  // SQLite stores a NaN as NULL
                out[st.Text(0)] = st.IsNull(2) ? NAN : static_cast<float>(st.Double(2));
                break;
            case kTypeString: out[st.Text(0)] = st.Text(2); break;
            default: ++unknown; break;
        }
    }
    if (st.Code() != SQLITE_DONE) return why = st.Error(), st.Code();
    return SQLITE_OK;
}

}  // namespace

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() { Close(); }

namespace {
SettingsStore* g_boundMain = nullptr;
}  // namespace

SettingsStore& SettingsStore::Main() {
    static SettingsStore store;
    return g_boundMain ? *g_boundMain : store;
}

SettingsStore* SettingsStore::BindMain(SettingsStore* store) {
    SettingsStore* before = g_boundMain;
    g_boundMain = store;
    return before;
}

bool SettingsStore::Open(const std::string& directory) {
    Close();
    values_.clear();
    warned_ = false;
    problem_.clear();
    notice_.clear();
    filePath_ = (fs::path(directory) / FileName).string();
    killed_ = false;  // an Open is the next start of the game
    std::error_code ec;
    if (!directory.empty()) fs::create_directories(directory, ec);
    if (ec) {
        problem_ = "cannot create the save folder";
        WarnOnce("SettingsStore: cannot create the folder \"" + directory + "\" (" + ec.message() +
                 "); settings are kept in memory only");
        return false;
    }
    switch (LockFolder(directory)) {
        case LockResult::OwnedElsewhere: return false;
        case LockResult::Unavailable: LoadReadOnly(); return false;
        case LockResult::Owned: break;
    }
    RepairStaleLogFiles(filePath_);
    OpenResult result = TryOpen();
    if (result.status == OpenStatus::Damaged) {
        if (!SetAside(result.reason)) return false;
        result = TryOpen();
    }
    if (result.status != OpenStatus::Ok) {
        problem_ = "cannot open the save file (" + result.reason + ")";
        WarnOnce("SettingsStore: cannot open \"" + filePath_ + "\" (" + result.reason +
                 "); settings are kept in memory only");
        UnlockFolder();
        LoadReadOnly();
        return false;
    }
    RunOpenChecks();
    return true;
}

void SettingsStore::RunOpenChecks() {
    for (OpenCheck check : OpenChecks()) check(*this);
}

std::vector<SettingsStore::OpenCheck>& SettingsStore::OpenChecks() {
    static std::vector<OpenCheck> checks;
    return checks;
}

void SettingsStore::AddOpenCheck(OpenCheck check) { OpenChecks().push_back(check); }

SettingsStore::LockResult SettingsStore::LockFolder(const std::string& directory) {
    if (ownershipCheck_ && !ownershipCheck_()) {
        RefuseOwnedElsewhere();
        return LockResult::OwnedElsewhere;
    }
    std::string lockPath = (fs::path(directory) / FileName).string() + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Without the lock nothing tells two copies apart: writing could lose the other's coins.
        const int error = errno;
        problem_ = error == EACCES || error == EROFS ? "the save folder is read-only"
                                                     : "cannot lock the save (" + std::string(std::strerror(error)) + ")";
        WarnOnce("SettingsStore: cannot take the lock \"" + lockPath + "\" (" + std::strerror(error) +
                 "); this copy plays on without saving");
        return LockResult::Unavailable;
    }
    // A POSIX record lock belongs to the process: another process (a second copy of the game)
    // is refused, while a second store of this process (a test reading the disk back) is not.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &whole) != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EACCES && error != EAGAIN) {  // a file system without record locks
            problem_ = "cannot lock the save (" + std::string(std::strerror(error)) + ")";
            WarnOnce("SettingsStore: cannot lock \"" + lockPath + "\" (" + std::strerror(error) +
                     "); this copy plays on without saving");
            return LockResult::Unavailable;
        }
        RefuseOwnedElsewhere();
        return LockResult::OwnedElsewhere;
    }
    lockFd_ = fd;
    return LockResult::Owned;
}

void SettingsStore::RefuseOwnedElsewhere() {
    problem_ = "another copy of the game is using this save";
    WarnOnce("SettingsStore: another copy of the game is using \"" + filePath_ +
             "\"; this copy plays on without saving");
}

void SettingsStore::UnlockFolder() {
    if (lockFd_ < 0) return;
    ::close(lockFd_);  // releases the lock
    lockFd_ = -1;
}

// A save this copy may not write is still the player's: shown as it is, changed in memory only.
// Without a log beside it the file is read as it stands (immutable: SQLite creates nothing
// beside it); with one, the log is read too where SQLite can (it needs the log's index beside
// the file), else the file alone, as of its last checkpoint.
void SettingsStore::LoadReadOnly() {
    std::error_code ec;
    if (!fs::is_regular_file(filePath_, ec)) return;
    const bool log = fs::exists(filePath_ + "-wal", ec);
    for (const char* mode : {log ? "?mode=ro" : "?mode=ro&immutable=1", "?mode=ro&immutable=1"}) {
        Connection conn;
        const std::string uri = "file:" + UriPath(filePath_) + mode;
        if (sqlite3_open_v2(uri.c_str(), &conn.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) continue;
        sqlite3_db_config(conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int version = 0, unknown = 0;
        std::string why;
        std::unordered_map<std::string, Value> loaded;
        int rc = CheckFile(conn.db, version, why);
        if (rc == SQLITE_OK) rc = LoadValues(conn.db, version, loaded, unknown, why);
        if (rc != SQLITE_OK) {
            if (!IsDamage(rc)) continue;
            Log::Warning("SettingsStore: \"", filePath_, "\" cannot be read (", why, "); starting from defaults");
            return;
        }
        values_ = std::move(loaded);
        Log::Info("SettingsStore: read \"", filePath_, "\" without writing to it (", values_.size(), " keys)");
        RunOpenChecks();
        return;
    }
}

SettingsStore::OpenResult SettingsStore::TryOpen() {
    const std::string logPath = filePath_ + "-wal";
    const std::uintmax_t leftOverLog = FileSize(logPath);
    auto conn = std::make_unique<Connection>();
    int rc = sqlite3_open_v2(filePath_.c_str(), &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return {OpenStatus::Unavailable, conn->db ? sqlite3_errmsg(conn->db) : sqlite3_errstr(rc)};
    sqlite3* db = conn->db;
    sqlite3_busy_timeout(db, 2000);  // another instance of the game may hold the write lock briefly
    // Until the file has passed the checks, closing must not fold a log into it (nor delete
    // the log): a damaged file and its log are set aside untouched.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto failed = [](int code, const std::string& error) {
        return OpenResult{IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unavailable, error};
    };

    // Nothing is written (not even the journal mode in the header) before the file is known to be ours.
    int version = 0;
    std::string error;
    if (rc = CheckFile(db, version, error); rc != SQLITE_OK) return failed(rc, error);
    if (sqlite3_db_readonly(db, "main") == 1) return {OpenStatus::Unavailable, "the file is read-only"};
    {
        Statement st(db, "PRAGMA journal_mode=WAL");
        if (!st.Step()) return failed(st.Code(), st.Error());
        if (st.Text(0) != "wal")
            Log::Warning("SettingsStore: \"", filePath_, "\" cannot use a write-ahead log (journal mode ", st.Text(0),
                         "); writes are still committed one by one");
    }
    if (rc = Exec(db, "PRAGMA synchronous=NORMAL", error); rc != SQLITE_OK) return failed(rc, error);

    for (int from = version; from < SchemaVersion; ++from) {
        rc = Exec(db, "BEGIN IMMEDIATE", error);
        if (rc == SQLITE_OK) rc = kMigrations[from](db, error);
        if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA user_version = " + std::to_string(from + 1), error);
        if (rc == SQLITE_OK) rc = Exec(db, "COMMIT", error);
        if (rc != SQLITE_OK) {
            std::string ignored;
            Exec(db, "ROLLBACK", ignored);
            return failed(rc, "migrating from layout " + std::to_string(from) + ": " + error);
        }
    }
    if (std::string why; !SchemaIsOurs(db, SchemaVersion, why)) return {OpenStatus::Damaged, why};

    std::unordered_map<std::string, Value> loaded;
    int unknown = 0;
    if (rc = LoadValues(db, SchemaVersion, loaded, unknown, error); rc != SQLITE_OK) return failed(rc, error);
    if (unknown > 0) Log::Warning("SettingsStore: skipped ", unknown, " keys of unknown type in \"", filePath_, "\"");

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // Close leaves one tidy file
    connection_ = std::move(conn);
    values_ = std::move(loaded);
    if (leftOverLog > 0) FoldLeftOverLog();
    return {OpenStatus::Ok, ""};
}

// A log that a copy which did not close (killed, crashed, a power cut) left beside the file:
// SQLite applies the commits in it, and ignores one that belongs to another file. Folding it
// in at once says which it was and leaves no log lying about.
void SettingsStore::FoldLeftOverLog() {
    // Row: (1 when another connection kept it from finishing, log frames, frames copied). A
    // passive pass counts the frames (a truncating one reports 0 once the log is emptied).
    int frames = 0;
    {
        Statement st(connection_->db, "PRAGMA wal_checkpoint(PASSIVE)");
        if (st.Step()) frames = st.Int(1);
    }
    Statement st(connection_->db, "PRAGMA wal_checkpoint(TRUNCATE)");
    if (!st.Step()) {
        Log::Warning("SettingsStore: cannot fold the log left beside \"", filePath_, "\" into it (", st.Error(), ")");
        return;
    }
    if (frames > 0)
        Log::Info("SettingsStore: applied the log left beside \"", filePath_, "\" by a copy that did not close (",
                  frames, " pages of committed writes)");
    else
        Log::Info("SettingsStore: ignored a log left beside \"", filePath_, "\" that holds no commit of it");
}

bool SettingsStore::SetAside(const std::string& reason) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    // A log already set aside whose file is not beside it was cut off from that file by a kill
    // in the middle of an earlier set-aside: the file goes to the log's name, so they pair again.
    std::string aside;
    const fs::path folder = fs::path(filePath_).parent_path();
    const std::string prefix = fs::path(filePath_).filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec)) {
        const std::string name = entry.path().string();
        const std::string file = entry.path().filename().string();
        if (file.rfind(prefix, 0) == 0 && file.ends_with("-wal") && !fs::exists(name.substr(0, name.size() - 4), ec))
            aside = name.substr(0, name.size() - 4);
    }
    if (aside.empty()) {
        aside = filePath_ + ".damaged-" + stamp;
        for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
            aside = filePath_ + ".damaged-" + stamp + "-" + std::to_string(n);
    }

    // The logs belong to the damaged file: they move first, so that a kill before the file
    // follows leaves both (the file under its name, its log under the aside name, paired
    // again above), and nothing ever replays them into a new file. The shared-memory index
    // is only a cache and is rebuilt.
    std::string error;
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!fs::exists(filePath_ + suffix, ec)) continue;
        if (!PassWritePoint(error)) return Abandon(), false;
        fs::rename(filePath_ + suffix, aside + suffix, ec);
        if (ec) {
            Log::Warning("SettingsStore: \"", filePath_, "\" is damaged (", reason, ") and its log could not be set aside (",
                         ec.message(), ")");
            return true;
        }
    }
    if (!PassWritePoint(error)) return Abandon(), false;
    fs::rename(filePath_, aside, ec);
    if (ec) {
        Log::Warning("SettingsStore: \"", filePath_, "\" is damaged (", reason, ") and could not be set aside (",
                     ec.message(), ")");
        return true;
    }
    std::error_code ignored;
    fs::remove(filePath_ + "-shm", ignored);
    Log::Warning("SettingsStore: \"", filePath_, "\" is damaged (", reason, "); set aside as \"", aside,
                 "\", starting from defaults");
    notice_ = "Your save could not be read and was kept aside as " + fs::path(aside).filename().string() +
              "; a new one was started";
    return true;
}

void SettingsStore::Close() {
    if (connection_ && !killed_) {
        // Fold the log into the file and drop it: a clean exit leaves no log to replay.
        std::string ignored;
        Exec(connection_->db, "PRAGMA wal_checkpoint(TRUNCATE)", ignored);
    }
    connection_.reset();
    UnlockFolder();
}

bool SettingsStore::IsOpen() const { return connection_ != nullptr; }

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

SettingsStore::ValueType SettingsStore::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return ValueType::None;
    if (std::holds_alternative<int>(it->second)) return ValueType::Int;
    if (std::holds_alternative<float>(it->second)) return ValueType::Float;
    return ValueType::String;
}

namespace {
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

template <typename V> int ReadInt(const V& value, int defaultValue) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return FloatToInt(*f, defaultValue);
    return defaultValue;
}
}  // namespace

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : ReadInt(it->second, defaultValue);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { Write(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void SettingsStore::Write(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    const Value& stored = values_.insert_or_assign(key, std::move(value)).first->second;
    Persist(kUpsert, &key, &stored);
}

int SettingsStore::AddInt(const std::string& key, long long delta) {
    const int sum = Mathf::AddClamped(GetInt(key), delta);
    SetInt(key, sum);
    return sum;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    Persist(kDelete, &key, nullptr);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    Persist("DELETE FROM settings", nullptr, nullptr);
}

// One autocommit statement is one committed transaction.
void SettingsStore::Persist(const char* sql, const std::string* key, const Value* value) {
    if (!connection_) return KeptInMemory();
    std::string error;
    if (!RunWrite(sql, key, value, error)) return WriteFailed(error);
    if (commitListener_) commitListener_();
}

bool SettingsStore::Apply(std::vector<Change> changes) {
    std::erase_if(changes, [&](const Change& c) {
        auto it = values_.find(c.first);
        return c.second ? it != values_.end() && it->second == *c.second : it == values_.end();
    });
    if (changes.empty()) return true;
    if (!connection_) {
        if (killed_) return false;
        ApplyToMemory(changes);
        KeptInMemory();
        return true;
    }
    std::string error;
    bool ok = RunWrite("BEGIN IMMEDIATE", nullptr, nullptr, error);
    for (size_t i = 0; ok && i < changes.size(); ++i) {
        const Change& c = changes[i];
        ok = RunWrite(c.second ? kUpsert : kDelete, &c.first, c.second ? &*c.second : nullptr, error);
    }
    if (ok) ok = RunWrite("COMMIT", nullptr, nullptr, error);
    if (!ok) {
        if (connection_ && !killed_) {
            std::string ignored;
            Exec(connection_->db, "ROLLBACK", ignored);  // a failed COMMIT may leave the transaction open
        }
        WriteFailed(error);
        if (connection_ || killed_) return false;
        // Ownership went to another copy just now: from here on this copy plays in memory.
        ApplyToMemory(changes);
        return true;
    }
    ApplyToMemory(changes);
    if (commitListener_) commitListener_();
    return true;
}

void SettingsStore::ApplyToMemory(const std::vector<Change>& changes) {
    for (const Change& c : changes) {
        if (c.second) values_.insert_or_assign(c.first, *c.second);
        else values_.erase(c.first);
    }
}

void SettingsStore::KeptInMemory() {
    if (problem_.empty()) problem_ = "no save file is open";
    WarnOnce("SettingsStore: no settings file is open; changes are kept in memory only");
}

// One statement that writes; keys and values only as bound parameters.
bool SettingsStore::RunWrite(const char* sql, const std::string* key, const Value* value, std::string& error) {
    if (!PassWritePoint(error)) return false;
    Statement st(connection_->db, sql);
    if (key) st.BindText(1, *key);
    if (value) {
        static_assert(std::is_same_v<std::variant_alternative_t<kTypeFloat, Value>, float> &&
                      std::is_same_v<std::variant_alternative_t<kTypeString, Value>, std::string>);
        st.BindInt(2, static_cast<int>(value->index()));
        if (auto* i = std::get_if<int>(value)) st.BindInt(3, *i);
        else if (auto* f = std::get_if<float>(value)) st.BindDouble(3, *f);
        else st.BindText(3, std::get<std::string>(*value));
    }
    st.Step();
    if (st.Code() == SQLITE_DONE) return true;
    error = st.Error();
    return false;
}

// Every write to the disk passes here first; false: it must not happen.
bool SettingsStore::PassWritePoint(std::string& error) {
    if (killed_) return error = "the process was killed", false;
    if (writeOwnershipCheck_ && !writeOwnershipCheck_()) {
        // Another copy took the save over while this one was frozen: it owns the file now.
        Abandon();
        killed_ = false;
        RefuseOwnedElsewhere();
        return error = "another copy of the game took over this save", false;
    }
    ++writePoints_;
    if (writePoints_ != faultAt_) return true;
    if (fault_ == Fault::DiskFull) return error = sqlite3_errstr(SQLITE_FULL), false;
    killed_ = true;
    return error = "the process was killed", false;
}

void SettingsStore::WriteFailed(const std::string& error) {
    if (killed_) return Abandon();
    if (problem_.empty()) problem_ = "writing the save file failed (" + error + ")";
    WarnOnce("SettingsStore: cannot write \"" + filePath_ + "\" (" + error + "); changes are kept in memory only");
}

// What a dead process leaves: the connection goes without a checkpoint, an open transaction
// unfinished (SQLite ignores its frames, as recovery after a kill does), the lock released.
void SettingsStore::Abandon() {
    if (connection_) sqlite3_db_config(connection_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    connection_.reset();
    UnlockFolder();
}

void SettingsStore::SetFaultPoint(int n, Fault fault) {
    writePoints_ = 0;
    faultAt_ = n;
    fault_ = fault;
    killed_ = false;
}

bool SettingsStore::Save() {
    if (!connection_) return false;
    std::string error;
    if (!PassWritePoint(error)) {
        if (killed_) Abandon();
        Log::Warning("SettingsStore: cannot save \"", filePath_, "\" (", error, ")");
        return false;
    }
    // Row: (1 when another connection kept it from finishing, log frames, frames copied).
    Statement st(connection_->db, "PRAGMA wal_checkpoint(TRUNCATE)");
    if (!st.Step()) {
        Log::Warning("SettingsStore: cannot save \"", filePath_, "\" (", st.Error(), ")");
        return false;
    }
    if (commitListener_) commitListener_();
    return st.Int(0) == 0;
}

void SettingsStore::WarnOnce(const std::string& text) {
    if (warned_) return;
    warned_ = true;
    Log::Warning(text);
}

// [SECTION] transactions

void SettingsStore::Transaction::Stage(const std::string& key, std::optional<Value> value) {
    for (auto& write : writes_)
        if (write.first == key) {
            write.second = std::move(value);
            return;
        }
    writes_.emplace_back(key, std::move(value));
}

int SettingsStore::Transaction::GetInt(const std::string& key, int defaultValue) const {
    for (const auto& write : writes_)
        if (write.first == key) return write.second ? ReadInt(*write.second, defaultValue) : defaultValue;
    return store_.GetInt(key, defaultValue);
}

int SettingsStore::Transaction::AddInt(const std::string& key, long long delta) {
    const int sum = Mathf::AddClamped(GetInt(key), delta);
    SetInt(key, sum);
    return sum;
}

bool SettingsStore::Transaction::Commit() {
    std::vector<Change> writes = std::move(writes_);
    writes_.clear();
    return store_.Apply(std::move(writes));
}

}  // namespace engine
