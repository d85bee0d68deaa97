// Command-line options of tranzor-sim.
#pragma once

#include "tools/analyser/analyser_model.h"

#include <cstdint>
#include <string>
#include <vector>

struct SimOptions {
    std::string storeFile; // --store FILE; empty: an empty store
    std::string firstVersion = "1.42#ABC";
    std::string secondVersion = "2.15";
    std::string identification = "KRWC-1234";
    std::int32_t deviceNumber = 1005031234;
    int capacity = 1000;
    bool badCheck = false;
    std::string logFile;    // empty: standard error
    std::string uploadFile; // --upload-file FILE: the lines of the upload under way
    std::string linkPath;   // --link PATH: a symlink to the pty
    bool silent = false;
    int silentAfter = -1;
    int delayMs = 0;
    // --delay-reply CMD[#n]:MS, repeatable: the reply to that command comes MS
    // later still (on top of --delay).
    struct ReplyDelay {
        CommandSelector command;
        int ms = 0;
    };
    std::vector<ReplyDelay> replyDelays;
    std::vector<CommandSelector> lostReplies; // --lose-reply CMD[#n], repeatable
    bool garbage = false;
    bool noCr = false;
    int hangupAfter = -1;
    bool pacing = true;
    bool strictBaud = true;  // drop commands sent at another baud rate than the analyser's
    double exitWhenIdle = 0; // seconds without traffic; 0: never
    bool help = false;
};

// Bytes sent in front of every reply under --garbage.
inline constexpr char kGarbageBytes[] = "\xFE\x7F\x80#";

// Parses argv[1..]; false with a message on an unknown option or a bad value.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);
std::string SimUsage();
