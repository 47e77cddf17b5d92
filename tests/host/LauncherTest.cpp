// The launcher as a new user meets it: bad input refused with one line and
// its exit status, fresh folders gone however the run ends, and the window
// fitted to a small screen.  Each run gets its own temporary folder (TMPDIR),
// so fresh folders of other runs on the machine are never touched.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Standard headers need not declare this POSIX variable, so the program does it itself. The
// launcher's environment is built from it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A launcher process with its standard output and error read as it runs.
class Launcher {
public:
    // env: overrides; an empty value removes the variable.
    Launcher(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
        // By convention the first argument is the program's own path, and execve below takes its
        // path from here too.
        std::vector<std::string> argv = {EGG_LAUNCHER};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> envp;
        // Copies the test's own environment except for the names in env. A name given with an
        // empty value is left out here and not added below either, which is how it gets removed:
        // DISPLAY = "" gives a launcher without DISPLAY.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!env.count(entry.substr(0, entry.find('=')))) envp.push_back(entry);
        }
        for (const auto& [key, value] : env)
            if (!value.empty()) envp.push_back(key + "=" + value);
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // In the child, the write ends of the pipes become standard output and standard error.
            dup2(out[1], 1);
            dup2(err[1], 2);
            close(out[0]);
            close(err[0]);
            std::vector<char*> a, e;
            // execve takes arrays of plain pointers that end with a null pointer. The pointers
            // lead into the strings of argv and envp, which must stay unchanged until the call.
            for (auto& s : argv) a.push_back(s.data());
            for (auto& s : envp) e.push_back(s.data());
            a.push_back(nullptr);
            e.push_back(nullptr);
            execve(a[0], a.data(), e.data());
            // Reached only when execve failed. _exit leaves without the exit handlers and stream
            // flushing that belong to the test process; 127 is what a shell reports for a command
            // it could not find.
            _exit(127);
        }
        // The parent must close its copies of the write ends. As long as one is open, reading
        // never reaches the end of the stream and pump() would not see that the launcher has
        // finished.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    // Kills only a launcher that has not been waited for: once status_ is set, the system may have
    // given its number to another process. The waitpid after the kill keeps it from staying behind
    // as a zombie.
    ~Launcher() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }
    // A copy would own the same process and descriptors, and both would kill and close them.
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Reads until standard output or error holds text; false on time-out or end.
    bool waitFor(const std::string& text, std::chrono::seconds limit = 120s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The text is looked for before each read, so text that has already arrived counts even if
        // both streams have ended since. A silent launcher holds a read up for 200 ms at most,
        // after which the time limit is checked again.
        while (out.find(text) == std::string::npos && err.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end || !pump(200)) return false;
        }
        return true;
    }

    // Waits for the exit (reading all output); the exit status, or -1 when it
    // did not end in time or died from a signal.
    int finish(std::chrono::seconds limit = 120s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // Reading comes before waiting for the exit: a launcher whose pipe is full blocks in its
        // write and would never end. The loop stops when both streams have ended or the time is
        // up.
        while (std::chrono::steady_clock::now() < end && pump(200)) {
        }
        int status = 0;
        // Both steps share one time limit, hence a wait that does not block and a 20 ms pause
        // between tries. The status is kept, so a later finish() returns the same result and the
        // destructor leaves the process alone.
        while (!status_ && std::chrono::steady_clock::now() < end) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            else std::this_thread::sleep_for(20ms);
        }
        if (!status_) return -1;
        // A launcher that a signal killed gives -1, so a test expecting 128 + signal passes only
        // if the launcher caught the signal and exited by itself.
        return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
    }

    void signal(int number) const { kill(pid_, number); }

    // The launcher's own lines ("launcher: ...") on standard error.
    [[nodiscard]] std::vector<std::string> ownErrorLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        // rfind with position 0 tests the beginning of the line only. Messages that the game or a
        // library writes to standard error are therefore not counted.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("launcher:", 0) == 0) lines.push_back(line);
        return lines;
    }

    // Both texts only grow, so waitFor() also finds what was written before it was called.
    std::string out, err;

private:
    // Reads what is there; false once both streams ended.
    bool pump(int milliseconds) {
        // poll skips an entry with a negative descriptor and reports no events for it, so a stream
        // that has ended can keep its place as -1 while the other is still read.
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (out_ < 0 && err_ < 0) return false;
        // A time-out or an interrupted poll is not the end of the streams: true tells the caller
        // to try again, within its own time limit.
        if (poll(fds, 2, milliseconds) <= 0) return true;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report only a hang-up without readable data. It has to be read all
            // the same, because the read of 0 bytes is what marks the end below.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            int& fd = i == 0 ? out_ : err_;
            // 0 is the end of the stream and a negative count an error; either way the stream is
            // closed and set to -1, so that it is not read or closed again.
            if (n <= 0) {
                close(fd);
                fd = -1;
            } else {
                (i == 0 ? out : err).append(buffer, static_cast<size_t>(n));
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    // Empty until the process has been waited for; then the raw wait status, not yet the exit
    // status.
    std::optional<int> status_;
};

// A display number no X server listens on (far above those servers pick).
std::string unusedDisplay() {
    // An X server for display n has its socket at this path, so a missing file means that n is
    // unused. The first unused number from 900 to 998 is taken, for instance \":900\", and
    // \":999\" if all of them are in use.
    for (int n = 900; n < 999; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
    return ":999";
}

// Matches by name alone, so leftovers of whatever process count. The folder must exist, as the
// iterator throws otherwise.
std::vector<fs::path> freshFolders(const fs::path& temp) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(temp))
        if (entry.path().filename().string().rfind("eggpaint-fresh-", 0) == 0) found.push_back(entry.path());
    return found;
}

// A headless run that starts and ends without doing anything else.
std::vector<std::string> quietRun(std::vector<std::string> more) {
    // With 0 seconds the run covers only start-up and shutdown. The extra options go at the end,
    // after the fixed ones.
    std::vector<std::string> args = {"--headless", "--seconds", "0", "--device", "phone", "--library", EGG_TEST_APP};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class LauncherTest : public ::testing::Test {
protected:
    // Points the launcher's temporary folder at this test's own one, which is what lets
    // freshFolders() count exactly the folders of this run.
    std::map<std::string, std::string> env() const { return {{"TMPDIR", temp.path().string()}}; }
    support::TempDir temp;
};

struct Refusal {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the test's temporary folder
    int status;
    const char* line;  // the launcher's one line contains this ("@" as in args)
};

// googletest finds this function by argument-dependent lookup and uses it in its messages; without
// it the parameter would be printed as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class LauncherRefuses : public LauncherTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LauncherRefuses, WithOneLineAndItsExitStatus) {
    const Refusal& refusal = GetParam();
    // The files are made for every row, whether or not the row uses them, so that a row needs
    // nothing but its arguments.
    temp.write("file", "a regular file\n");
    // The setting stands on the second line, behind a comment, so the expected message off.txt:2
    // also checks that comment lines are counted.
    temp.write("off.txt", "# the command line turns it on\nheadless = false\n");
    temp.write("shot.txt", "screenshot one\n");
    temp.write("shared-secret.txt", "account-email = a@b.c\naccount-password = pw\n");
    // Replaces the permissions completely. The read right for the group is what the launcher has
    // to object to.
    fs::permissions(temp / "shared-secret.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directories(temp / "folder");
    std::vector<std::string> args;
    // Puts the temporary folder in place of each @, in the arguments and in the expected line
    // alike, since its path is known only at run time.
    const auto here = [&](const std::string& text) { return std::regex_replace(text, std::regex("@"), temp.path().string()); };
    for (const std::string& arg : refusal.args) args.push_back(here(arg));
    Launcher launcher(args, env());
    EXPECT_EQ(launcher.finish(), refusal.status) << launcher.err;
    const auto lines = launcher.ownErrorLines();
    // Exactly one line: neither silence nor a chain of follow-up errors passes.
    ASSERT_EQ(lines.size(), 1u) << launcher.err;
    EXPECT_NE(lines[0].find(here(refusal.line)), std::string::npos) << lines[0];
    // Refused before a fresh folder could be left behind.
    EXPECT_TRUE(freshFolders(temp.path()).empty());
}

// The first macro argument is left empty, so the test names carry no prefix. The function at the
// end takes each name from its row; googletest requires such names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    , LauncherRefuses,
    ::testing::Values(
        Refusal{"SecondsWithTrailingCharacters", {"--headless", "--seconds", "1x"}, 2, "--seconds takes a number"},
        Refusal{"NegativeSeconds", {"--headless", "--seconds=-1"}, 2, "--seconds takes a number"},
        Refusal{"NothingToRun", {"--headless"}, 2, "neither --script nor --seconds: nothing would run"},
        Refusal{"SecondsInAWindow", {"--seconds", "1"}, 2, "--seconds runs headless"},
        Refusal{"UnknownOption", {"--bogus"}, 2, "unknown option --bogus"},
        Refusal{"PasswordOnTheCommandLine", quietRun({"--account-password", "pw"}), 2,
                "--account-password is read only from the settings file or the environment"},
        Refusal{"PasswordInASettingsFileOthersMayRead", quietRun({"--settings", "@/shared-secret.txt"}), 2,
                "holds a password but others may read it"},
        Refusal{"PlainAccountService", quietRun({"--account-service", "http://localhost:1/api"}), 2,
                "--account-service takes an https address ending in /api"},
        Refusal{"AssetServiceOverTls", quietRun({"--asset-service", "https://127.0.0.1/asset/application"}), 2,
                "--asset-service takes an http:// URL"},
        Refusal{"SettingsNamingAFolder", {"--settings", "@/folder"}, 2, "is a folder"},
        Refusal{"SettingsTurningOffWhatTheCommandLineAsks",
                {"--headless", "--seconds", "0", "--settings", "@/off.txt"}, 2,
                "off.txt:2: 'headless = false' clashes with --headless on the command line"},
        Refusal{"OutUnderARegularFile", {"--headless", "--script", "@/shot.txt", "--out", "@/file/shots"}, 2,
                "cannot create the screenshot folder"},
        Refusal{"WritableIsARegularFile", quietRun({"--writable", "@/file"}), 2,
                "the writable folder @/file cannot hold the game's data: it is a file"},
        Refusal{"WritableUnderARegularFile", quietRun({"--writable", "@/file/data"}), 2,
                "cannot hold the game's data"},
        Refusal{"WritableInAReadOnlyPlace", quietRun({"--writable", "/proc/self/eggpaint-data"}), 2,
                "cannot hold the game's data"},
        Refusal{"FrameTooLargeForAnOffscreenFramebuffer", quietRun({"--fresh", "--frame", "40000x40000"}), 2,
                "the frame 40000x40000 is larger than an offscreen framebuffer can be"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, HelpGoesToStandardOutputAndSucceeds) {
    Launcher launcher({"--help"}, env());
    EXPECT_EQ(launcher.finish(), 0);
    // Position 0 means that the usage text has to be the very beginning of the output, not just
    // occur in it.
    EXPECT_EQ(launcher.out.rfind("usage: launcher", 0), 0u) << launcher.out;
    for (const char* option : {"--seconds", "--window", "--library", "--assets", "--fresh", "--help"})
        EXPECT_NE(launcher.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(launcher.ownErrorLines().empty());
}

TEST_F(LauncherTest, WindowWithoutADisplayEndsAtOnce) {
    // Two ways of having no display: the empty string removes DISPLAY, and the other names a
    // display without a server.
    for (const std::string& display : {std::string(), unusedDisplay()}) {
        auto variables = env();
        variables["DISPLAY"] = display;
        // Removed as well, or the launcher could still open its window on a Wayland session of the
        // machine.
        variables["WAYLAND_DISPLAY"] = "";
        Launcher launcher({"--library", EGG_TEST_APP, "--fresh"}, variables);
        // Status 3 keeps a missing display apart from bad input, which ends with 2. The shorter
        // limit makes a launcher that hangs on the display fail sooner.
        EXPECT_EQ(launcher.finish(30s), 3) << "DISPLAY=" << display << "\n" << launcher.err;
        const auto lines = launcher.ownErrorLines();
        ASSERT_EQ(lines.size(), 1u) << launcher.err;
        EXPECT_EQ(lines[0], "launcher: no display for a window; run with --headless");
        // The run asked for --fresh, so this also shows that the failed window left no folder
        // behind.
        EXPECT_TRUE(freshFolders(temp.path()).empty());
    }
}

TEST_F(LauncherTest, FreshFolderGoesAtANormalEnd) {
    Launcher launcher(quietRun({"--fresh"}), env());
    EXPECT_EQ(launcher.finish(), 0) << launcher.err;
    EXPECT_NE(launcher.out.find("launcher: fresh writable folder"), std::string::npos);
    EXPECT_NE(launcher.out.find("launcher: done"), std::string::npos);
    EXPECT_TRUE(freshFolders(temp.path()).empty());
}

TEST_F(LauncherTest, ASignInFromTheSettingsFileOrTheEnvironmentIsStoredSealed) {
    struct Case {
        const char* name;
        bool fromFile;
    };
    // Both sources must give the same outcome, each with a data folder of its own so that the
    // second pass cannot find the first one's files.
    for (const Case& c : {Case{"settings file", true}, Case{"environment", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path data = temp / c.name;
        fs::create_directories(data);
        auto variables = env();
        std::vector<std::string> more = {"--writable", data.string()};
        if (c.fromFile) {
            // Written beside the data folder and not into it: the search below would otherwise
            // find the plain password in the settings file itself.
            const fs::path settings = temp.write("signin.txt", "account-email = anna@example.com\naccount-password = S3cr3t+pw\n");
            // Readable by the owner only; a file that others may read is refused, as
            // LauncherRefuses checks.
            fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
            more.insert(more.end(), {"--settings", settings.string()});
        } else {
            variables["EGG_ACCOUNT_EMAIL"] = "anna@example.com";
            variables["EGG_ACCOUNT_PASSWORD"] = "S3cr3t+pw";
        }
        Launcher launcher(quietRun(more), variables);
        EXPECT_EQ(launcher.finish(), 0) << launcher.err;
        EXPECT_NE(launcher.out.find("launcher: a parent is signed in for this run"), std::string::npos);
        // Looks only for the part before the plus sign, so a password written with that sign
        // encoded would be found too.
        EXPECT_EQ((launcher.out + launcher.err).find("S3cr3t"), std::string::npos);
        bool stored = false;
        // Searches every regular file under the data folder as raw bytes, so the test does not
        // depend on which file holds the entry.
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(bytes.find("S3cr3t"), std::string::npos) << entry.path();
            // Without this sign that something was stored, the search for the password would also
            // pass on an empty folder.
            stored = stored || bytes.find("x11_settings") != std::string::npos;
        }
        EXPECT_TRUE(stored) << "no sealed password in the user-defaults store";
    }
}

// Standard output and error into one file, as a user's "> run.log 2>&1" does.
TEST_F(LauncherTest, OwnLinesKeepTheirPlaceAmongTheGameLog) {
    // The macro is a string literal, so it joins its neighbours at compile time. The single quotes
    // keep paths with spaces in one piece for the shell.
    std::string command = "TMPDIR='" + temp.path().string() + "' '" EGG_LAUNCHER "'";
    for (const std::string& arg : quietRun({"--fresh"})) command += " '" + arg + "'";
    // 2>&1 sends both streams into one pipe, so the text holds the lines in the order they were
    // written. The Launcher class reads two separate pipes and could not show that order.
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    // pclose gives the wait status of the shell, and 0 means that it ended normally with exit
    // status 0.
    EXPECT_EQ(pclose(pipe), 0) << text;
    const auto fresh = text.find("launcher: fresh writable folder");
    const auto launched = text.find("test app: launched");
    const auto done = text.find("launcher: done");
    ASSERT_NE(fresh, std::string::npos) << text;
    ASSERT_NE(launched, std::string::npos) << text;
    ASSERT_NE(done, std::string::npos) << text;
    // Output into a pipe is normally buffered in blocks, so a line held back in a buffer would
    // turn up too late and break this order.
    EXPECT_LT(fresh, launched) << text;
    EXPECT_LT(launched, done) << text;
}

struct Stop {
    int signal;
    const char* after;  // signalled once this text was written
};

// Shows the signal and the awaited text in googletest's messages instead of raw bytes.
void PrintTo(const Stop& stop, std::ostream* out) { *out << (stop.signal == SIGINT ? "SIGINT after '" : "SIGTERM after '") << stop.after << "'"; }

class LauncherStops : public LauncherTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(LauncherStops, OnTheSignalAndRemovesItsFreshFolder) {
    const Stop& stop = GetParam();
    // Far more game time than the test waits: only the signal ends it.
    Launcher launcher({"--headless", "--seconds", "100000", "--fresh", "--device", "phone", "--library", EGG_TEST_APP},
                      env());
    // Waiting for the text puts the signal at a chosen moment, either during start-up or once the
    // app has been launched.
    ASSERT_TRUE(launcher.waitFor(stop.after)) << launcher.out << launcher.err;
    // The folder must exist now, or finding none at the end would prove nothing.
    ASSERT_EQ(freshFolders(temp.path()).size(), 1u);
    launcher.signal(stop.signal);
    // The usual shell convention: 128 + 2 = 130 for SIGINT and 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(launcher.finish(), 128 + stop.signal) << launcher.err;
    EXPECT_NE(launcher.out.find("launcher: stopped by SIG"), std::string::npos) << launcher.out;
    EXPECT_TRUE(freshFolders(temp.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(, LauncherStops,
                         ::testing::Values(Stop{SIGINT, "fresh writable folder"}, Stop{SIGTERM, "fresh writable folder"},
                                           Stop{SIGINT, "test app: launched"}, Stop{SIGTERM, "test app: launched"}),
                         [](const auto& info) {
                             // The name depends on the row's position: the first two rows wait for
                             // the start-up line, the others for the launched app. A row added or
                             // moved above must keep that split, or the names will be wrong.
                             return std::string(info.param.signal == SIGINT ? "Interrupt" : "Terminate") +
                                    (info.index < 2 ? "DuringStartUp" : "WhileRunning");
                         });

TEST_F(LauncherTest, StaleFreshFolderOfAFinishedProcessGoesAtTheNextStart) {
    // Obtains a process number that has just gone out of use. The waitpid matters: until it is
    // called the child remains as a zombie, and its number still counts as an existing process.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string dead = "eggpaint-fresh-" + std::to_string(child) + "-Ab12Cd";
    // The test's own number belongs to a running process, so this folder counts as in use and has
    // to survive.
    const std::string alive = "eggpaint-fresh-" + std::to_string(getpid()) + "-Ef34Gh";
    temp.write(dead + "/UserDefault.xml", "left by a crash");
    temp.write(alive + "/UserDefault.xml", "still in use");
    temp.write("eggpaint-fresh-notapid/keep", "not a fresh folder's name");

    Launcher launcher(quietRun({"--fresh"}), env());
    EXPECT_EQ(launcher.finish(), 0) << launcher.err;
    EXPECT_FALSE(fs::exists(temp / dead));
    EXPECT_TRUE(fs::exists(temp / alive));
    // The name has the prefix but no process number after it, so the clean-up must leave the
    // folder alone.
    EXPECT_TRUE(fs::exists(temp / "eggpaint-fresh-notapid/keep"));
}

// A private X server of a small screen, stopped when the test ends.  The
// server picks its own display number (-displayfd), so parallel tests never
// share one.
class Xvfb {
public:
    explicit Xvfb(const std::string& screen) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // The server inherits the write end under the same number, because a descriptor made
            // by pipe stays open across exec; the number is passed as text.
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // With the parent's copy closed, a server that ends without an answer closes the pipe, and
        // the read below returns at once instead of waiting out its time.
        close(fds[1]);
        std::string number;
        // The server writes its display number and a newline once it is ready, so reading it also
        // waits for the start. It is read one character at a time, each awaited for 10 s at most;
        // the digit 5 and a newline give the display :5.
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // No number means that the server did not come up. stop() then resets pid_, so running()
        // answers false and the test can end on that.
        if (number.empty()) stop();
        else display_ = ":" + number;
    }
    ~Xvfb() { stop(); }
    // Tells that the server started and has not been stopped by this object; it does not ask the
    // process again.
    [[nodiscard]] bool running() const { return pid_ > 0; }
    [[nodiscard]] const std::string& display() const { return display_; }

private:
    void stop() {
        // Lets stop() run twice, once from a failed start and once from the destructor, without
        // signalling a process that is gone.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string display_;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The X server's geometry of the window with this title, as xwininfo reports it.
std::optional<Geometry> windowGeometry(const std::string& display, const std::string& title) {
    // Error output is dropped because a window that does not exist yet is an expected case: the
    // text then has no fields, the result is empty and the caller tries again.
    const std::string command = "DISPLAY=" + display + " xwininfo -name '" + title + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
    Geometry g;
    std::smatch m;
    // Finds the name followed by a colon and reads the integer after it. The minus sign is allowed
    // because a window may begin left of or above the screen. Case matters: Width must not match
    // the line for the border width.
    auto field = [&](const char* name, int& out) {
        if (!std::regex_search(text, m, std::regex(std::string(name) + ":\\s*(-?\\d+)"))) return false;
        out = std::stoi(m[1]);
        return true;
    };
    // One missing field makes the whole result empty, so a caller never sees a half-filled
    // geometry.
    if (!field("Absolute upper-left X", g.x) || !field("Absolute upper-left Y", g.y) || !field("Width", g.width) ||
        !field("Height", g.height))
        return std::nullopt;
    return g;
}

// One row: the extra options and the window size they must lead to on the small screen.
struct WindowCase {
    const char* name;
    std::vector<std::string> args;
    int width, height;
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

class LauncherWindow : public LauncherTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LauncherWindow, OnA1280x720Screen) {
    // Without these tools the test is skipped rather than failed, as their absence says nothing
    // about the launcher.
    if (access("/usr/bin/Xvfb", X_OK) != 0 || std::system("command -v xwininfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs Xvfb and xwininfo";
    // Declared before the launcher and therefore destroyed after it, so the display outlasts the
    // window on every way out of the test.
    Xvfb server("1280x720x24");
    ASSERT_TRUE(server.running());
    auto variables = env();
    variables["DISPLAY"] = server.display();
    // Removed so that the window opens on the private X server and not on a Wayland session of the
    // machine.
    variables["WAYLAND_DISPLAY"] = "";
    // Read by Mesa's drivers: sets the OpenGL ES version that they report to 2.0.
    variables["MESA_GLES_VERSION_OVERRIDE"] = "2.0";
    std::vector<std::string> args = {"--library", EGG_TEST_APP, "--fresh"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    Launcher launcher(args, variables);
    ASSERT_TRUE(launcher.waitFor("test app: launched")) << launcher.err;

    // The title is the game's name from its info file.
    std::optional<Geometry> window;
    // The window may appear a little after the launch line, so it is looked up to 100 times with
    // 100 ms between tries, about 10 s in all.
    for (int i = 0; i < 100 && !window; ++i) {
        window = windowGeometry(server.display(), "Egg Painting");
        if (!window) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(window) << launcher.err;
    EXPECT_EQ(window->width, GetParam().width);
    EXPECT_EQ(window->height, GetParam().height);
    // The window must lie wholly on the screen. One that is 1280 wide can therefore only start at
    // x = 0, and one that is 960 wide at x = 320 at most.
    EXPECT_GE(window->x, 0);
    EXPECT_GE(window->y, 0);
    EXPECT_LE(window->x + window->width, 1280);
    EXPECT_LE(window->y + window->height, 720);

    launcher.signal(SIGTERM);
    EXPECT_EQ(launcher.finish(), 128 + SIGTERM) << launcher.err;
    EXPECT_TRUE(freshFolders(temp.path()).empty());
}

// The tablet's 4:3 shape is limited by the height: 720 * 4 / 3 = 960. The phone row takes the
// whole 1280x720, and an explicit --window size is used as it stands.
INSTANTIATE_TEST_SUITE_P(, LauncherWindow,
                         ::testing::Values(WindowCase{"TabletFitsTheScreenKeepingItsShape", {}, 960, 720},
                                           WindowCase{"PhoneFillsIt", {"--device", "phone"}, 1280, 720},
                                           WindowCase{"WindowOptionWins", {"--window", "400x300"}, 400, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
