/*
 * Turns the command line, an optional settings file and two environment variables into one checked
 * Options value. parse first gathers the command line's options without applying them, then
 * applies the settings file line by line, then the gathered options, so the command line wins over
 * the file. Both sources go through apply, which checks each value, so they share the same names
 * and messages. Rules that span several options, and the defaults that depend on the device, come
 * last, when the order of the options no longer matters.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <cstdlib>
#include <sys/stat.h>

namespace host {
namespace {

// The number must fill the whole text: "320" passes, while "320px", " 320" and "+320" fail. A
// failed call may still have written out ("320px" leaves 320 there), so the result has to be
// checked.
bool toInt(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first "x": "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. Zero is refused, which lets parse read a frame width of 0 as not given.
bool toSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    return x != std::string::npos && toInt(text.substr(0, x), w) && toInt(text.substr(x + 1), h) && w > 0 && h > 0;
}

bool toSeconds(const std::string& text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", so the finite check is needed besides the range.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

// These keys do not take the next argument as their value. A new flag must be added here and also
// in apply's choice of field, where any flag other than the first two sets testEnvironment.
bool isFlag(const std::string& key) { return key == "headless" || key == "fresh" || key == "test-env"; }

// A flag's value: none (on), or one of the usual words for on and off.
bool toFlag(const std::string& value, bool hasValue, bool& on) {
    if (!hasValue || value == "true" || value == "yes" || value == "on" || value == "1") on = true;
    else if (value == "false" || value == "no" || value == "off" || value == "0") on = false;
    else return false;
    return true;
}

std::string trim(const std::string& s) {
    // "\r" is trimmed too, so a settings file with Windows line ends reads the same.
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool isSecret(const std::string& key) { return key == "account-email" || key == "account-password"; }

// Applies one option; false with a message when it is unknown or malformed.
bool apply(Options& o, const std::string& key, const std::string& value, bool hasValue, std::string& error) {
    // Where need stands alone its message is the one shown; where it is joined with other tests,
    // the branch puts its own message over it.
    auto need = [&]() {
        if (!hasValue) error = "--" + key + " needs a value";
        return hasValue;
    };
    if (isFlag(key)) {
        bool on = true;
        if (!toFlag(value, hasValue, on)) { error = "--" + key + " is a flag: true or false"; return false; }
        (key == "headless" ? o.headless : key == "fresh" ? o.fresh : o.testEnvironment) = on;
    }
    else if (key == "script") { if (!need()) return false; o.script = value; }
    else if (key == "out") { if (!need()) return false; o.out = value; }
    else if (key == "language") { if (!need()) return false; o.language = value; }
    else if (key == "debug-language") { if (!need()) return false; o.debugLanguage = value; }
    else if (key == "writable") { if (!need()) return false; o.writable = value; }
    else if (key == "library") { if (!need()) return false; o.library = value; }
    else if (key == "assets") { if (!need()) return false; o.assets = value; }
    else if (key == "gate-random") { if (!need()) return false; o.gateRandom = value; }
    else if (key == "account-service") {
        if (!need() || value.rfind("https://", 0) != 0 || value.size() < 12 || value.compare(value.size() - 4, 4, "/api") != 0) {
            error = "--account-service takes an https address ending in /api";
            return false;
        }
        o.accountService = value;
    }
    else if (key == "account-email") { if (!need()) return false; o.accountEmail = value; }
    else if (key == "account-password") { if (!need()) return false; o.accountPassword = value; }
    else if (key == "asset-service") {
        // The updater speaks plain HTTP only.
        if (!need() || value.rfind("http://", 0) != 0 || value.size() == 7) {
            error = "--asset-service takes an http:// URL";
            return false;
        }
        o.assetService = value;
    }
    else if (key == "device") {
        if (!need()) return false;
        if (value != "phone" && value != "tablet") { error = "--device is phone or tablet"; return false; }
        o.device = value;
    } else if (key == "frame") {
        if (!need() || !toSize(value, o.frameWidth, o.frameHeight)) { error = "--frame takes WIDTHxHEIGHT"; return false; }
    } else if (key == "window") {
        if (!need() || !toSize(value, o.windowWidth, o.windowHeight)) { error = "--window takes WIDTHxHEIGHT"; return false; }
    } else if (key == "dpi") {
        if (!need() || !toInt(value, o.dpi) || o.dpi <= 0) { error = "--dpi takes a positive number"; return false; }
    } else if (key == "flag") {
        int n = 0;
        if (!need() || !toInt(value, n) || n < 1 || n > 9) { error = "--flag takes a number from 1 to 9"; return false; }
        // Repeated flags add up, those from the settings file first, and a number given twice is
        // kept twice.
        o.debugFlags.push_back(n);
    } else if (key == "store") {
        // Only the first "=" splits, so "a=b=c" stores "b=c" under "a". An empty value is allowed,
        // an empty key is not.
        const auto eq = value.find('=');
        if (!need() || eq == std::string::npos || eq == 0) {
            error = "--store takes KEY=VALUE";
            return false;
        }
        o.store.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else if (key == "seconds") {
        if (!need() || !toSeconds(value, o.seconds)) { error = "--seconds takes a number of seconds, 0 or more"; return false; }
        // 0 is a valid length, so this field, not the number, tells whether the option was given.
        o.secondsGiven = true;
    } else {
        error = "unknown option --" + key;
        return false;
    }
    return true;
}

// True for unknown names as well: "--bogus x" takes "x" along, and apply then reports --bogus as
// unknown.
bool takesValue(const std::string& key) { return !isFlag(key); }

bool ownerOnly(const std::string& path) {
    struct stat info {};
    // 077 covers the group's and others' permission bits: mode 0600 passes, while 0640 leaves 040
    // and fails. A file that cannot be examined counts as readable by others.
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) == 0;
}

} // namespace

const char* Options::usage() {
    return "usage: launcher [options]\n"
           "  --headless              no window: draw offscreen (needed for --script)\n"
           "  --script FILE           run a script of timed steps (see the README), then exit\n"
           "  --out DIR               where screenshots go (default launcher-out)\n"
           "  --seconds N             headless without a script: run N seconds of game time\n"
           "  --device phone|tablet   1280x720 at 320 dpi, or 2048x1536 at 264 dpi (default)\n"
           "  --frame WxH, --dpi N    override the device's frame size and density\n"
           "  --window WxH            windowed: the window's size (default: fits the screen)\n"
           "  --language CODE         the device language (default en)\n"
           "  --test-env              run as a test build; --flag N (1-9) sets a debug flag,\n"
           "  --debug-language CODE   and the debug language switch\n"
           "  --writable DIR          the app's writable folder (default: per-user data folder)\n"
           "  --fresh                 start with an empty writable folder (a new temporary one)\n"
           "  --store KEY=VALUE       write VALUE (as text) under KEY in the store before\n"
           "                          start-up; repeatable (store = KEY=VALUE in a settings file)\n"
           "  --settings FILE         read options from FILE (key = value, long option names)\n"
           "  --account-service URL   the parents' account service (https://.../api)\n"
           "  account-email, account-password: the parent signed in at start, only in the\n"
           "                          settings file (owner-only) or EGG_ACCOUNT_EMAIL and\n"
           "                          EGG_ACCOUNT_PASSWORD, never on the command line\n"
           "  --library PATH, --assets DIR  another game library or package root\n"
           "  --asset-service URL     the content updater's asset service, for example\n"
           "                          http://127.0.0.1:18642/asset/application (scripts/dev-asset-service)\n"
           "  --gate-random FILE      the adult gate's random seeds from FILE (default\n"
           "                          /dev/urandom); /dev/zero gives the same gate every time\n"
           "  --help                  this text\n";
}

std::optional<Options> Options::parse(int argc, char** argv, std::string& error) {
    Options o;
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> given;
    std::string settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            // Help ends the parse at once, so none of the options gathered so far is checked.
            o.help = true;
            return o;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument " + arg;
            return std::nullopt;
        }
        arg = arg.substr(2);
        std::string value;
        bool hasValue = false;
        // "--dpi=320" and "--dpi 320" mean the same. A flag takes a value only with "=": in
        // "--headless false" the word "false" is refused as an unexpected argument.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        } else if (takesValue(arg) && i + 1 < argc) {
            value = argv[++i];
            hasValue = true;
        }
        // Handled here and not in apply, so a settings file cannot name another one. When the
        // option is repeated, the last file is the one read.
        if (arg == "settings") {
            if (!hasValue) {
                error = "--settings needs a file";
                return std::nullopt;
            }
            settings = value;
            continue;
        }
        if (isSecret(arg)) {
            // Process lists and shell histories would show it.
            error = "--" + arg + " is read only from the settings file or the environment, never the command line";
            return std::nullopt;
        }
        given.push_back({arg, {value, hasValue}});
    }
    // Flags the settings file turns off, with where it does so.
    std::map<std::string, std::string> turnedOff;
    if (!settings.empty()) {
        std::error_code ec;
        // Opening a folder as a stream can succeed and then give no lines, which would look like
        // an empty settings file.
        if (std::filesystem::is_directory(settings, ec)) {
            error = "the settings file " + settings + " is a folder";
            return std::nullopt;
        }
        std::ifstream in(settings);
        if (!in) {
            error = "cannot read the settings file " + settings;
            return std::nullopt;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            line = trim(line);
            if (line.empty() || line[0] == '#') continue;
            const auto eq = line.find('=');
            // Without "=", eq is npos and substr takes the whole line as the key, so a line with
            // just "headless" turns that flag on.
            const std::string key = trim(line.substr(0, eq));
            const std::string value = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
            const std::string where = settings + ":" + std::to_string(number);
            if (!apply(o, key, value, eq != std::string::npos, error)) {
                error = where + ": " + error;
                return std::nullopt;
            }
            // The owner-only rule is tied to the password's line; a file without one may have any
            // mode.
            if (key == "account-password" && !ownerOnly(settings)) {
                error = "the settings file " + settings + " holds a password but others may read it: chmod 600 it";
                return std::nullopt;
            }
            bool on = true;
            if (isFlag(key) && toFlag(value, eq != std::string::npos, on) && !on) turnedOff[key] = where + ": '" + line + "'";
        }
    }
    for (const auto& [key, value] : given) {
        if (!apply(o, key, value.first, value.second, error)) return std::nullopt;
        bool on = false;
        // Only off in the file against on here is a clash. A flag that is on in the file can be
        // turned off on the command line, as with "--fresh=false".
        if (const auto off = turnedOff.find(key);
            off != turnedOff.end() && toFlag(value.first, value.second, on) && on) {
            error = off->second + " clashes with --" + key + " on the command line";
            return std::nullopt;
        }
    }
    // The environment fills in only what the settings file left empty, so the file wins when both
    // give a value.
    if (o.accountEmail.empty())
        if (const char* email = std::getenv("EGG_ACCOUNT_EMAIL")) o.accountEmail = email;
    if (o.accountPassword.empty())
        if (const char* password = std::getenv("EGG_ACCOUNT_PASSWORD")) o.accountPassword = password;
    if (!o.script.empty() && !o.headless) {
        error = "--script runs headless: add --headless";
        return std::nullopt;
    }
    if (o.secondsGiven && !o.headless) {
        error = "--seconds runs headless: add --headless";
        return std::nullopt;
    }
    // With this and the two checks above, a headless run has a script or a length, and a windowed
    // run has neither.
    if (o.headless && o.script.empty() && !o.secondsGiven) {
        error = "--headless with neither --script nor --seconds: nothing would run";
        return std::nullopt;
    }
    // Frame and density get their defaults separately: "--device phone --dpi 200" gives 1280x720
    // at 200, and "--frame 800x600" alone keeps the tablet's 264.
    if (o.frameWidth == 0) {
        o.frameWidth = o.device == "phone" ? 1280 : 2048;
        o.frameHeight = o.device == "phone" ? 720 : 1536;
    }
    if (o.dpi == 0) o.dpi = o.device == "phone" ? 320 : 264;
    return o;
}

} // namespace host
