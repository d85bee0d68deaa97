#include "tools/analyser/analyser_model.h"

#include "text/text_helpers.h"

#include <algorithm>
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

} // namespace

AnalyserModel::AnalyserModel() = default;

AnalyserModel::AnalyserModel(AnalyserStore s, AnalyserSettings st)
    : store(std::move(s)), settings(std::move(st))
{
}

std::uint16_t AnalyserModel::CheckValue(const unsigned char* block)
{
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
    for (int i = 0; i < 4; ++i)
        block[i] = static_cast<unsigned char>(n >> (8 * i));
    std::uint16_t check = CheckValue(block);
    if (settings.wrongCheckValue)
        check = static_cast<std::uint16_t>(check + 1);
    block[14] = static_cast<unsigned char>(check & 0xFF);
    block[15] = static_cast<unsigned char>(check >> 8);
    return memory;
}

std::string AnalyserModel::Receive(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) {
        if (c == '\n' || c == '\0')
            continue;
        if (c != kCr) {
            pending_ += c;
            continue;
        }
        std::string command = std::move(pending_);
        pending_.clear();
        commandLog_.push_back(command);
        const bool answering = !faults.silent && (faults.silentAfterCommands < 0 ||
                                                  CommandCount() <= faults.silentAfterCommands);
        // A silent analyser still hears the command but does nothing with it.
        if (!answering)
            continue;
        std::string reply = Answer(command);
        if (command == "W90505" || command == "W90502")
            continue; // the baud switch is not answered
        if (std::find(faults.lostReplies.begin(), faults.lostReplies.end(), CommandCount()) !=
            faults.lostReplies.end())
            continue;
        out += faults.garbage;
        out += reply;
        if (!faults.replyWithoutCr)
            out += kCr;
    }
    return out;
}

std::string AnalyserModel::Answer(const std::string& command)
{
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
    if (command == "R000" || command == "W910" || command == "W307" || command == "W306")
        return "OK";
    if (command == "R301")
        return StatusReply();
    if (command == "R004")
        return settings.identification;
    if (command == "R303") {
        if (customerCursor_ < 0 || customerCursor_ >= static_cast<int>(store.customers.size()))
            return "X";
        const auto& m = store.customers[customerCursor_].measurements;
        if (measurementCursor_ >= m.size())
            return "X";
        return m[measurementCursor_++];
    }
    if (StartsWith(command, "R302") && command.size() > 4) {
        const std::string index = command.substr(4);
        bool digits = true;
        for (char c : index)
            digits = digits && c >= '0' && c <= '9';
        const int i = digits ? TextToInt(index) : -1;
        measurementCursor_ = 0;
        if (i < 0 || i >= static_cast<int>(store.customers.size())) {
            customerCursor_ = -1;
            return "X";
        }
        customerCursor_ = i;
        return store.customers[i].line;
    }
    if (command == "W304") {
        uploaded_.clear();
        return "OK";
    }
    if (StartsWith(command, "W305")) {
        if (static_cast<int>(uploaded_.size()) >= settings.uploadCapacity)
            return "X";
        uploaded_.push_back(command.substr(4));
        return "OK";
    }
    if (StartsWith(command, "R10500") && command.size() == 8) {
        const int high = HexDigit(command[6]);
        const int low = HexDigit(command[7]);
        if (high < 0 || low < 0)
            return "?";
        const int address = high * 16 + low;
        const std::vector<unsigned char> memory = Memory();
        std::string hex;
        for (int i = 0; i < 16; ++i)
            hex += ByteToHex(memory[(address + i) % 256]);
        return hex;
    }
    return "?";
}
