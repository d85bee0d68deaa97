/*
 * Turns the command line into SimOptions and supplies the usage text. ParseSimOptions walks the
 * arguments once and takes each option either as "--name value" or as "--name=value". Plain
 * switches are looked up in one table of bool pointers and text options in another of string
 * pointers, both bound to the caller's SimOptions, while numeric and selector options are handled
 * one by one with range checks. A repeated option overwrites the earlier value, except
 * --delay-reply and --lose-reply, which accumulate. The first bad argument stops parsing with a
 * message in `error`, and fields set before it stay set.
 */
#include "tools/sim/sim_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// Parses the whole string as a decimal number within [low, high]. from_chars rejects a leading '+'
// or space, and the p == end test rejects trailing characters. For example "12ms" stops at 'm' and
// fails, "-5" parses but fails when low is 0, and "" fails outright.
bool ToLong(const std::string& text, long long low, long long high, long long& out)
{
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= low && out <= high;
}

} // namespace

std::string SimUsage()
{
    return "usage: tranzor-sim [options]\n"
           "Opens a pseudo-terminal, prints its device path as the first line and answers\n"
           "as a Velmor Quorix analyser on it until SIGTERM/SIGINT.\n"
           "  --store FILE          store file with customers and measurements\n"
           "  --version TEXT        R002 reply of the first handshake (default 1.42#ABC)\n"
           "  --version2 TEXT       R002 reply of the second handshake (default 2.15)\n"
           "  --identification TEXT R004 reply (default KRWC-1234)\n"
           "  --device-number N     device number in the identification block\n"
           "  --capacity N          customer lines one upload takes before W305 answers X\n"
           "  --bad-check           identification block with a wrong check value\n"
           "  --log FILE            log every command with a time stamp (default stderr)\n"
           "  --upload-file FILE    keep FILE holding the lines uploaded since the last W304\n"
           "  --link PATH           also make PATH a symbolic link to the pseudo-terminal\n"
           "  --silent              never answer\n"
           "  --silent-after N      answer N commands, then fall silent\n"
           "  --delay MS            hold every reply back MS milliseconds\n"
           "  --delay-reply CMD[#n]:MS\n"
           "                        hold the reply to the n-th CMD (default the first; #* every\n"
           "                        one) back MS milliseconds more; repeatable\n"
           "  --lose-reply CMD[#n]  the n-th CMD takes effect but its reply is lost; repeatable\n"
           "  --garbage             send junk bytes in front of every reply\n"
           "  --no-cr               replies lack their closing CR\n"
           "  --hangup-after N      answer N commands, then hang up at the next (cable pulled)\n"
           "  --no-pacing           send replies at once instead of at the line's speed\n"
           "  --any-baud            answer even when the line runs at another baud rate\n"
           "  --exit-when-idle S    exit after S seconds without traffic\n"
           "  --help                this text\n";
}

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error)
{
    const std::map<std::string, bool*> flags = {{"--bad-check", &o.badCheck},
                                                {"--silent", &o.silent},
                                                {"--garbage", &o.garbage},
                                                {"--no-cr", &o.noCr},
                                                {"--help", &o.help}};
    const std::map<std::string, std::string*> texts = {{"--store", &o.storeFile},
                                                       {"--version", &o.firstVersion},
                                                       {"--version2", &o.secondVersion},
                                                       {"--identification", &o.identification},
                                                       {"--log", &o.logFile},
                                                       {"--upload-file", &o.uploadFile},
                                                       {"--link", &o.linkPath}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // Only arguments starting with "--" are split, and only at their first '=': "--delay=250"
        // gives name "--delay" and value "250", and "--link=a=b" gives value "a=b".
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            hasValue = true;
        }
        // A value given with '=' is used as it is. Otherwise the next argument is consumed
        // whatever it looks like, so "--log --silent" takes "--silent" as the file name.
        auto takeValue = [&]() {
            if (hasValue)
                return true;
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        auto number = [&](long long low, long long high, long long& out) {
            if (!takeValue())
                return false;
            if (!ToLong(value, low, high, out)) {
                error = name + ": not a number in " + std::to_string(low) + ".." +
                        std::to_string(high) + ": " + value;
                return false;
            }
            return true;
        };
        long long n = 0;
        // A switch written with a value, such as "--silent=1", matches none of the branches and
        // ends as an unknown option.
        if (auto f = flags.find(name); f != flags.end() && !hasValue) {
            *f->second = true;
        } else if (name == "--no-pacing" && !hasValue) {
            o.pacing = false;
        } else if (name == "--any-baud" && !hasValue) {
            o.strictBaud = false;
        } else if (auto t = texts.find(name); t != texts.end()) {
            if (!takeValue())
                return false;
            *t->second = value;
        } else if (name == "--device-number") {
            // The full int32 range is accepted, so a negative device number passes.
            if (!number(INT32_MIN, INT32_MAX, n))
                return false;
            o.deviceNumber = static_cast<std::int32_t>(n);
        } else if (name == "--capacity") {
            // Zero is accepted for --capacity, --silent-after and --hangup-after. Their default of
            // -1 in SimOptions cannot be given on the command line.
            if (!number(0, 1000000000, n))
                return false;
            o.capacity = static_cast<int>(n);
        } else if (name == "--silent-after") {
            if (!number(0, 1000000000, n))
                return false;
            o.silentAfter = static_cast<int>(n);
        } else if (name == "--hangup-after") {
            if (!number(0, 1000000000, n))
                return false;
            o.hangupAfter = static_cast<int>(n);
        } else if (name == "--delay") {
            if (!number(0, 3600000, n))
                return false;
            o.delayMs = static_cast<int>(n);
        } else if (name == "--delay-reply") {
            if (!takeValue())
                return false;
            // The split is at the last colon: in "R002#2:1500" the part before it goes to
            // ParseCommandSelector and 1500 becomes the milliseconds.
            const std::size_t colon = value.rfind(':');
            SimOptions::ReplyDelay d;
            if (colon == std::string::npos) {
                error = name + ": expected CMD[#n]:MS: " + value;
                return false;
            }
            // On failure, ParseCommandSelector's own message is kept and prefixed with the option
            // name.
            if (!ParseCommandSelector(std::string_view(value).substr(0, colon), d.command, error)) {
                error = name + ": " + error;
                return false;
            }
            // The milliseconds range is the same 0..3600000 as for --delay. An empty part after
            // the colon fails here.
            if (!ToLong(value.substr(colon + 1), 0, 3600000, n)) {
                error = name + ": not a number of milliseconds in 0..3600000: " + value;
                return false;
            }
            d.ms = static_cast<int>(n);
            o.replyDelays.push_back(std::move(d));
        } else if (name == "--lose-reply") {
            if (!takeValue())
                return false;
            CommandSelector c;
            if (!ParseCommandSelector(value, c, error)) {
                error = name + ": " + error;
                return false;
            }
            o.lostReplies.push_back(std::move(c));
        } else if (name == "--exit-when-idle") {
            if (!number(0, 86400, n))
                return false;
            // Only whole seconds are accepted. A value of 0 keeps the idle exit off, because main
            // only acts when the value is above zero.
            o.exitWhenIdle = static_cast<double>(n);
        } else {
            // Anything else, including a bare argument without "--", is rejected and reported as
            // typed, "=value" included.
            error = "unknown option: " + args[i];
            return false;
        }
    }
    return true;
}
