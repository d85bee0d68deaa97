/*
 * Simulates the analyser's side of the serial protocol. ReceiveCommands frames host bytes into
 * CR-ended commands; Answer turns each into a reply while updating handshake, baud, cursor and
 * upload state; the fault settings then decide whether and how the reply goes out. Receive only
 * joins those replies. The store is both the source for R301, R302 and R303 and the target of
 * W306, and Memory builds the image read by R10500 from the settings on every call.
 * ParseCommandSelector turns texts such as "R303#2" into the selectors that drop chosen replies.
 */
#include "tools/analyser/analyser_model.h"

#include "text/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

constexpr char kCr = '\r';
constexpr int kIdentificationAddress = 16;

bool StartsWith(const std::string& s, std::string_view prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A customer index: decimal digits only; false on anything else, an empty
// text or a number too large for any store.
bool ParseIndex(std::string_view text, std::size_t& index)
{
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // For a number beyond size_t, from_chars reports result_out_of_range, which makes the result
    // false.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

bool ParseCommandSelector(std::string_view text, CommandSelector& out, std::string& error)
{
    CommandSelector result;
    // The last '#' splits the text; without one, substr up to npos keeps the whole text as the
    // command.
    const std::size_t hash = text.rfind('#');
    result.command = std::string(text.substr(0, hash));
    if (hash != std::string_view::npos) {
        const std::string_view nth = text.substr(hash + 1);
        std::size_t n = 0;
        if (nth == "*") {
            result.occurrence = CommandSelector::kEveryOccurrence;
        } else if (ParseIndex(nth, n) && n >= 1 && n <= 1000000000) {
            result.occurrence = static_cast<int>(n);
        } else {
            error = "occurrence after '#' must be a number from 1 or '*': " + std::string(text);
            return false;
        }
    }
    // This is checked after the occurrence, so "#3" fails here. `out` is assigned only on success.
    if (result.command.empty()) {
        error = "no command text: " + std::string(text);
        return false;
    }
    out = std::move(result);
    return true;
}

AnalyserModel::AnalyserModel() = default;

AnalyserModel::AnalyserModel(AnalyserStore s, AnalyserSettings st)
    : store(std::move(s)), settings(std::move(st))
{
}

std::uint16_t AnalyserModel::CheckValue(const unsigned char* block)
{
    // Each of bytes 0..13 plus 3 is added to 123, and the modulo keeps the sum to 16 bits; the
    // block must hold at least 14 readable bytes.
    unsigned s = 123;
    for (int i = 0; i < 14; ++i)
        s = (s + block[i] + 3) % 65536;
    return static_cast<std::uint16_t>(s);
}

std::string AnalyserModel::StatusReply() const
{
    if (!store.statusOverride.empty())
        return store.statusOverride;
    long long measurements = 0;
    for (const auto& c : store.customers)
        measurements += static_cast<long long>(c.measurements.size());
    const long long customers = static_cast<long long>(store.customers.size());
    // With 2 customers holding 3 measurement lines in all, the reply is "3;5;2;3".
    return std::to_string(measurements) + ";" + std::to_string(customers + measurements) + ";" +
           std::to_string(customers) + ";" + std::to_string(measurements);
}

std::vector<unsigned char> AnalyserModel::Memory() const
{
    // Everything but the identification block reads as a recognisable filler.
    std::vector<unsigned char> memory(256);
    for (int i = 0; i < 256; ++i)
        memory[i] = static_cast<unsigned char>(0xA5 ^ i);
    unsigned char* block = memory.data() + kIdentificationAddress;
    const auto n = static_cast<std::uint32_t>(settings.deviceNumber);
    // The device number goes into bytes 16..19, low byte first; bytes 4..13 of the block keep
    // their filler and still count in the check value.
    for (int i = 0; i < 4; ++i)
        block[i] = static_cast<unsigned char>(n >> (8 * i));
    std::uint16_t check = CheckValue(block);
    if (settings.wrongCheckValue)
        check = static_cast<std::uint16_t>(check + 1);
    // The check value is stored low byte first, at addresses 30 and 31.
    block[14] = static_cast<unsigned char>(check & 0xFF);
    block[15] = static_cast<unsigned char>(check >> 8);
    return memory;
}

std::string AnalyserModel::Receive(std::string_view bytes)
{
    std::string out;
    for (const AnalyserExchange& e : ReceiveCommands(bytes))
        out += e.reply;
    return out;
}

std::vector<AnalyserExchange> AnalyserModel::ReceiveCommands(std::string_view bytes)
{
    std::vector<AnalyserExchange> exchanges;
    // pending_ survives between calls, so a command split over several writes completes on the
    // later CR. A lone CR yields an empty command, which is answered "?".
    for (char c : bytes) {
        if (c == '\n' || c == '\0')
            continue;
        if (c != kCr) {
            pending_ += c;
            continue;
        }
        AnalyserExchange& e = exchanges.emplace_back();
        e.command = std::move(pending_);
        pending_.clear();
        // The occurrence and log are updated before the silence test, so an unanswered command
        // still counts and CommandCount includes it. With silentAfterCommands 2, commands 1 and 2
        // are answered and the third is not.
        e.occurrence = ++occurrences_[e.command];
        commandLog_.push_back(e.command);
        const bool answering = !faults.silent && (faults.silentAfterCommands < 0 ||
                                                  CommandCount() <= faults.silentAfterCommands);
        // A silent analyser still hears the command but does nothing with it.
        if (!answering)
            continue;
        // Answer runs before the baud and lost-reply checks, so those commands still take effect;
        // a command that is not answered never reaches Answer and keeps UploadStep::None.
        std::string reply = Answer(e.command, e.upload);
        if (e.command == "W90505" || e.command == "W90502")
            continue; // the baud switch is not answered
        if (std::find(faults.lostReplies.begin(), faults.lostReplies.end(), CommandCount()) !=
            faults.lostReplies.end())
            continue;
        if (std::any_of(
                faults.lostRepliesTo.begin(), faults.lostRepliesTo.end(),
                [&](const CommandSelector& s) { return s.Matches(e.command, e.occurrence); }))
            continue;
        // The garbage goes in front of the reply, and the CR follows it unless replyWithoutCr is
        // set.
        e.reply = faults.garbage + reply;
        if (!faults.replyWithoutCr)
            e.reply += kCr;
    }
    return exchanges;
}

std::string AnalyserModel::Answer(const std::string& command, UploadStep& upload)
{
    // W904 clears the second handshake, so R002 returns the first version again.
    if (command == "W904" || command == "DBMKBSS976") {
        secondHandshake_ = false;
        return "OK";
    }
    if (command == "GPJGQGZ626") {
        secondHandshake_ = true;
        return "OK";
    }
    if (command == "R002")
        return secondHandshake_ ? settings.secondVersion : settings.firstVersion;
    if (command == "W90505") {
        baudRate_ = 115200;
        return {};
    }
    if (command == "W90502") {
        baudRate_ = 9600;
        return {};
    }
    if (command == "R000" || command == "W910" || command == "W307")
        return "OK";
    if (command == "R301")
        return StatusReply();
    if (command == "R004")
        return settings.identification;
    if (command == "R303") {
        // -1 after a failed R302, or before any R302, makes R303 answer "X".
        if (customerCursor_ < 0 || customerCursor_ >= static_cast<int>(store.customers.size()))
            return "X";
        const auto& m = store.customers[customerCursor_].measurements;
        if (measurementCursor_ >= m.size())
            return "X";
        // The post-increment walks the lines one per R303, giving "X" after the last one until the
        // next R302.
        return m[measurementCursor_++];
    }
    if (StartsWith(command, "R302") && command.size() > 4) {
        // Any index past the store, however large, is answered "X"; so is
        // one that is no number.
        std::size_t i = 0;
        // The cursor is reset before the index is parsed, so even a failed R302 ends the previous
        // walk. "R302" alone is not this case and is answered "?".
        measurementCursor_ = 0;
        if (!ParseIndex(std::string_view(command).substr(4), i) || i >= store.customers.size()) {
            customerCursor_ = -1;
            return "X";
        }
        customerCursor_ = static_cast<int>(i);
        return store.customers[i].line;
    }
    if (command == "W304") {
        uploaded_.clear();
        joined_ = 0;
        upload = UploadStep::Begun;
        return "OK";
    }
    if (StartsWith(command, "W305")) {
        // The capacity counts every line since W304; W306 does not clear them, so lines taken
        // after a W306 count toward the same limit.
        if (static_cast<int>(uploaded_.size()) >= settings.uploadCapacity) {
            upload = UploadStep::MemoryFull;
            return "X";
        }
        uploaded_.push_back(command.substr(4));
        upload = UploadStep::LineTaken;
        return "OK";
    }
    if (command == "W306") {
        // Only lines from joined_ onwards are added; W304 resets it to 0 along with the list.
        for (; joined_ < uploaded_.size(); ++joined_)
            store.customers.push_back({uploaded_[joined_], {}});
        upload = UploadStep::Joined;
        return "OK";
    }
    // Exactly two hex digits must follow; HexDigit also accepts lower case.
    if (StartsWith(command, "R10500") && command.size() == 8) {
        const int high = HexDigit(command[6]);
        const int low = HexDigit(command[7]);
        if (high < 0 || low < 0)
            return "?";
        const int address = high * 16 + low;
        const std::vector<unsigned char> memory = Memory();
        std::string hex;
        // The address wraps: "R10500F8" returns bytes F8..FF and then 00..07.
        for (int i = 0; i < 16; ++i)
            hex += ByteToHex(memory[(address + i) % 256]);
        return hex;
    }
    return "?";
}
