#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

// What the launcher was asked for, from the command line and an optional
// settings file ("key = value" lines with the long option names; the command
// line wins; a flag the command line sets and the settings file turns off is
// refused as a clash).
struct Options {
    bool help = false;              // --help: print the usage and exit
    bool headless = false;
    bool fresh = false;             // start from an empty writable folder
    std::string script;             // headless: the script to run
    std::string out = "launcher-out";  // screenshots
    std::string device = "tablet";  // phone 1280x720@320, tablet 2048x1536@264
    int frameWidth = 0, frameHeight = 0, dpi = 0;  // 0: from the device preset
    int windowWidth = 0, windowHeight = 0;         // windowed: size on screen
    std::string language;           // device language ("" = "en")
    bool testEnvironment = false;
    std::vector<int> debugFlags;
    std::string debugLanguage;
    std::string writable;           // "" = the per-user data folder
    std::string library;            // the game library ("" = the built one)
    std::string assets;             // the package root ("" = the built tree)
    std::string accountService;     // the account service's base URL ("" = the app's default)
    // The parent signed in at start: only from the settings file (which must
    // then be owner-only) or the environment, never from the command line.
    std::string accountEmail;
    std::string accountPassword;
    std::string assetService;       // the asset service's base URL ("" = the build's)
    // Values written into the writable folder's store before start-up, as text.
    std::vector<std::pair<std::string, std::string>> store;
    // Where the adult gate takes its random seeds ("" = the device's random
    // source); a file of fixed bytes (/dev/zero) makes its animal and places repeat.
    std::string gateRandom;
    double seconds = 0;             // headless without a script: run this long
    bool secondsGiven = false;

    // Parses argv; on a bad option or combination returns nullopt with the
    // message (one line) in error.
    // The environment's EGG_ACCOUNT_EMAIL and EGG_ACCOUNT_PASSWORD fill in
    // what the settings file leaves out.
    static std::optional<Options> parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

} // namespace host
