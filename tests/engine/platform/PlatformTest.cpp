/*
 * Checks which links and folders get opened, how the opener process is started, when the network
 * counts as reachable and where user data is kept. The tests steer the platform layer through
 * scoped environment variables and through static setters, which the fixture resets after each
 * test because they outlive it. Launching is covered in two ways: a callback takes the opener's
 * place to test the link filter, and a script named xdg-open, first on PATH, writes what it
 * received to a file that the test polls for. Refusals and failures are also checked by their
 * captured warnings.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, removes) an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the variable changes, because the pointer from getenv may
        // not survive setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which differs from an empty value,
        // so it is removed again rather than set to "".
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "platform-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the string's own writable
        // buffer, and the pattern then holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        Platform::SetUrlOpenerForTests({});
        Platform::SetOfflineOverride(std::nullopt);
        Platform::SetDataDirectory("");
        fs::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(PlatformTest, OpenURLPassesOnlyWebLinks) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/a?b=c", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path", true},  // scheme is case-insensitive
        {"hTTp://example.com/?q=$(touch x);rm -rf ~", true},  // harmless: never reaches a shell
        {"file:///etc/passwd", false},
        {"javascript:alert('http://x')", false},
        {"http://x\n", false},
        {"https://example.com/\x1b[31m", false},
        {"http://exa\x7fmple.com", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"http://", false},  // no host
        {"https:///etc/passwd", false},
        {"example.com", false},
        {"", false},
    };
    std::vector<std::string> opened;
    // The callback refers to a local vector, so it must not run once the test body has ended;
    // TearDown removes it.
    Platform::SetUrlOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        // Created anew for each case, so the counts below belong to a single URL.
        LogCapture log;
        EXPECT_EQ(Platform::OpenURL(c.url), c.opened);
        if (c.opened) {
            // The link has to arrive unchanged: even the upper-case scheme and host are not
            // normalised.
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(log.Count(LogLevel::Warning, "OpenURL refused: "), 1);
            for (const LogLine& line : log.Lines())
                for (char ch : line.text) EXPECT_FALSE(ch == '\n' || ch == '\x1b');  // no forged log lines
        }
    }
}

// The real launch path with a stand-in xdg-open first on PATH that records what it received.
TEST_F(PlatformTest, OpenURLRunsTheOpenerWithoutAShell) {
    const std::string out = dir_ + "/received";
    {
        // The inner block closes the stream before the launch. That flushes the script, and Linux
        // refuses to execute a file that is still open for writing.
        std::ofstream script(dir_ + "/xdg-open");
        // Records the argument count, the targets of the three standard descriptors and the first
        // argument. Writing to a .tmp file and renaming it means that once the final name exists,
        // its content is complete.
        script << "#!/bin/sh\n"
                  "fds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                  "printf '%s\\n%s\\n%s' \"$#\" \"$fds\" \"$1\" > \"$OVERTAKE_TEST_OUT.tmp\"\n"
                  "mv \"$OVERTAKE_TEST_OUT.tmp\" \"$OVERTAKE_TEST_OUT\"\n";
    }
    fs::permissions(dir_ + "/xdg-open", fs::perms::owner_all);
    // The system folders stay on PATH because the script itself needs readlink and mv.
    ScopedEnv path("PATH", dir_ + ":/usr/bin:/bin");
    ScopedEnv target("OVERTAKE_TEST_OUT", out);

    // A shell would run the $(...) part and create a file named pwned, or split the text at the
    // semicolon and spaces.
    const std::string url = "https://example.com/?q=$(touch pwned)&a='b';c`d` e";
    ASSERT_TRUE(Platform::OpenURL(url));
    // The opener is detached: nothing for us to reap, no zombie left behind.
    errno = 0;
    // With WNOHANG a running child would give 0 and a finished one its pid. Only -1 with ECHILD
    // means that this process has no children at all.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // A detached process cannot be waited for, so the file is polled for up to 1000 × 10 ms = 10
    // s. On a timeout the string read below is empty and the comparison fails.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(received, "1\n/dev/null\n/dev/null\n/dev/null\n" + url);  // one argument, verbatim
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(PlatformTest, OpenURLReportsAMissingOpener) {
    // Replaces the whole PATH, so an xdg-open installed on the machine is not found either.
    ScopedEnv path("PATH", dir_);  // empty folder: no xdg-open
    LogCapture log;
    EXPECT_FALSE(Platform::OpenURL("https://example.com"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "xdg-open"), 1);
}

// The storage action opens the game's own data folder only: absolute, as one argument, with
// no shell to read the characters a folder name may hold.
TEST_F(PlatformTest, OpenStorageSettingsOpensTheDataFolderAsOneArgument) {
    const std::string out = dir_ + "/received";
    {
        std::ofstream script(dir_ + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$OVERTAKE_TEST_OUT.tmp\"\n"
                  "mv \"$OVERTAKE_TEST_OUT.tmp\" \"$OVERTAKE_TEST_OUT\"\n";
    }
    fs::permissions(dir_ + "/xdg-open", fs::perms::owner_all);
    const std::string data = dir_ + "/save $(touch pwned); 'x'";
    // The folder must really exist, since a missing one is refused before anything opens, as the
    // end of this test checks.
    fs::create_directories(data);
    ScopedEnv path("PATH", dir_ + ":/usr/bin:/bin");
    ScopedEnv target("OVERTAKE_TEST_OUT", out);
    Platform::SetDataDirectory(data);

    ASSERT_TRUE(Platform::OpenStorageSettings());
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(received, "1\n" + data);
    EXPECT_FALSE(fs::exists("pwned"));

    // No opener on the system, or no folder: a clear warning naming the folder, nothing opened.
    {
        // Hides the outer PATH for this block only. The data folder is still valid, so the failure
        // comes from the opener alone.
        ScopedEnv bare("PATH", dir_ + "/none");
        LogCapture log;
        EXPECT_FALSE(Platform::OpenStorageSettings());
        EXPECT_EQ(log.Count(LogLevel::Warning, "OpenStorageSettings: no file manager could be opened"), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, data), 1);
    }
    // The working PATH is back by now, so here the missing folder is the only reason to fail.
    Platform::SetDataDirectory(dir_ + "/gone");
    LogCapture log;
    EXPECT_FALSE(Platform::OpenStorageSettings());
    EXPECT_EQ(log.Count(LogLevel::Warning, "does not exist"), 1);
}

TEST_F(PlatformTest, OfflineOverrideAndEnvironmentDecideReachability) {
    {
        ScopedEnv offline("OVERTAKE_OFFLINE", "1");
        EXPECT_FALSE(Platform::IsInternetReachable());
        // False means "not offline" and differs from nullopt, which TearDown uses to clear the
        // override.
        Platform::SetOfflineOverride(false);  // the override wins over the environment
        EXPECT_TRUE(Platform::IsInternetReachable());
    }
    Platform::SetOfflineOverride(true);
    EXPECT_FALSE(Platform::IsInternetReachable());
}

TEST_F(PlatformTest, UserDataDirectoryFollowsTheEnvironment) {
    using Env = std::optional<std::string>;
    struct Case {
        // nullopt removes the variable and "" sets it to an empty value; the rows expect the same
        // fallback for both.
        Env dataDir, xdg, home;
        std::string expected;
    };
    // The rows fix the precedence: OVERTAKE_DATA_DIR is used as it stands, XDG_DATA_HOME gets
    // /overtake appended without doubling a trailing slash, and HOME comes last with
    // .local/share/overtake.
    const Case cases[] = {
        {"/games/save", "/xdg", "/home/p", "/games/save"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/overtake"},
        {std::nullopt, "/xdg/", "/home/p", "/xdg/overtake"},
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/overtake"},
        {"", "", "/home/p", "/home/p/.local/share/overtake"},              // empty counts as unset
        {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/overtake"},  // relative is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // All three are set or removed for every row, so the environment of whoever runs the tests
        // cannot affect the result.
        ScopedEnv a("OVERTAKE_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(Platform::UserDataDirectory(), c.expected);
    }
}

}  // namespace
}  // namespace engine
