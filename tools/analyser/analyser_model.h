// The analyser as the host sees it over the cable: a plain state machine fed
// with the bytes the host writes, answering with the bytes the analyser would
// send back. The simulator (tranzor-sim) runs it on a pseudo-terminal and the
// unit tests run it behind an in-process fake port, so both behave the same.
//
// Commands (each ended by CR; LF and NUL bytes are ignored) and replies (each
// ended by CR):
//
//   W904, DBMKBSS976      start of the service handshake        -> "OK"
//   GPJGQGZ626            second handshake of newer firmware     -> "OK"
//   R002                  version: FirstVersion, or SecondVersion after
//                         GPJGQGZ626 (until the next W904)
//   R000, W910, W307      session control                        -> "OK"
//   R301                  store counters "RecordCount;AnnouncedCount;
//                         CustomerCount;MeasurementCount" (or StatusOverride)
//   R302<i>               customer line i; resets the measurement cursor;
//                         "X" when i is not a stored customer (any index
//                         past the store, however large, or no number)
//   R303                  next measurement line of that customer, "X" when
//                         there are no more
//   W304                  start of an upload (clears the uploaded lines) -> "OK"
//   W305<line>            takes one customer line -> "OK"; "X" when this
//                         upload holds UploadCapacity lines already
//   W306                  end of an upload: the lines taken since W304 join
//                         the store as customers without measurements, each
//                         line as it came -> "OK"
//   R10500<hh>            16 bytes of memory from address hh (hex) as 32
//                         upper-case hex digits; the address wraps at 256
//   R004                  identification text
//   W90505, W90502        switch the line to 115200 / 9600 baud; no reply
//   anything else         "?"
//
// An upload that never gets its W306 (the host gave up) leaves the store as
// it was. A second W306 adds nothing twice, and W305 lines after a W306 join
// at the next one.
//
// Counters derived from the store: CustomerCount = customers, MeasurementCount
// = measurement lines, AnnouncedCount = customer lines + measurement lines
// (the record lines a download brings after the status line), RecordCount =
// measurement lines (a record is one measurement with its customer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct AnalyserCustomer {
    std::string line;                      // customer line as the analyser sends it
    std::vector<std::string> measurements; // its measurement lines, in order
};

struct AnalyserStore {
    std::vector<AnalyserCustomer> customers;
    // When not empty, the R301 reply is this text instead of the derived one.
    std::string statusOverride;
};

// One command picked out of a session by its text (as received, without its
// CR) and which time that text arrived: occurrence 1 is the first "R303", 2
// the second, and so on; kEveryOccurrence picks them all.
struct CommandSelector {
    static constexpr int kEveryOccurrence = 0;

    std::string command;
    int occurrence = 1;

    bool Matches(std::string_view text, int nth) const
    {
        return text == command && (occurrence == kEveryOccurrence || occurrence == nth);
    }
};

// Parses "CMD", "CMD#n" (n >= 1) or "CMD#*": the text after the last '#' is
// the occurrence, so a command that itself holds a '#' needs one ("W305a#b#1").
// False with a message on an empty command or a bad occurrence.
bool ParseCommandSelector(std::string_view text, CommandSelector& out, std::string& error);

// Faults that the analyser itself shows (the transport ones, such as a reply
// delay or a pulled cable, belong to the port that carries the bytes).
struct AnalyserFaults {
    bool silent = false;          // never answers
    int silentAfterCommands = -1; // answers this many commands, then falls silent; -1: never
    bool replyWithoutCr = false;  // replies lack their closing CR
    std::string garbage;          // bytes sent in front of every reply
    // 1-based numbers of commands whose reply is lost on the way (the command
    // itself takes effect).
    std::vector<int> lostReplies;
    // The same, picked by command text and occurrence: {"R3021"}, {"R303", 2}.
    std::vector<CommandSelector> lostRepliesTo;
};

// What a command did to the upload under way, so a carrier can show it.
enum class UploadStep {
    None,       // not an upload command, or not acted on (a silent analyser)
    Begun,      // W304: the uploaded lines were cleared
    LineTaken,  // W305 took its line
    MemoryFull, // W305 was answered "X"
    Joined,     // W306: the uploaded lines joined the store
};

// One command as the analyser took it and what it sends back for it.
struct AnalyserExchange {
    std::string command; // without CR
    int occurrence = 0;  // how many times this text has arrived, this one included
    std::string reply;   // bytes sent back, CR included; empty when none are
    UploadStep upload = UploadStep::None;
};

struct AnalyserSettings {
    std::string firstVersion = "1.42#ABC"; // R002 reply of the first handshake
    std::string secondVersion = "2.15";    // R002 reply after GPJGQGZ626
    std::int32_t deviceNumber = 1005031234;
    bool wrongCheckValue = false;             // identification block with a bad check value
    std::string identification = "KRWC-1234"; // R004 reply
    int uploadCapacity = 1000;                // W305 lines accepted before "X"
};

class AnalyserModel {
public:
    AnalyserModel();
    explicit AnalyserModel(AnalyserStore store, AnalyserSettings settings = {});

    AnalyserStore store;
    AnalyserSettings settings;
    AnalyserFaults faults;

    // Feeds bytes from the host; returns the bytes the analyser sends back
    // (possibly several replies, possibly none).
    std::string Receive(std::string_view bytes);
    // The same, one entry per command completed by these bytes, so a carrier
    // can time each reply on its own.
    std::vector<AnalyserExchange> ReceiveCommands(std::string_view bytes);

    // The R301 reply for the current store.
    std::string StatusReply() const;
    // The 256-byte memory image; the identification block is at 16.
    std::vector<unsigned char> Memory() const;

    // Every command received, without its CR, in order.
    const std::vector<std::string>& CommandLog() const { return commandLog_; }
    // Lines taken by W305 since the last W304, without their LF and NUL
    // bytes (which the framing ignores).
    const std::vector<std::string>& UploadedLines() const { return uploaded_; }
    // The baud rate the analyser listens at (after W90505 / W90502).
    int BaudRate() const { return baudRate_; }
    // Number of commands answered or dropped so far.
    int CommandCount() const { return static_cast<int>(commandLog_.size()); }

    // Check value of an identification block: 123 plus each of bytes 0..13
    // plus 3, modulo 65536.
    static std::uint16_t CheckValue(const unsigned char* block);

private:
    std::string Answer(const std::string& command, UploadStep& upload);

    std::string pending_; // bytes of a command not yet ended by CR
    std::vector<std::string> commandLog_;
    std::vector<std::string> uploaded_;
    std::size_t joined_ = 0;                           // uploaded lines already in the store
    std::unordered_map<std::string, int> occurrences_; // arrivals of each command text
    int baudRate_ = 9600;
    bool secondHandshake_ = false;
    int customerCursor_ = -1; // customer chosen by the last R302
    std::size_t measurementCursor_ = 0;
};

// Store file: one entry per line, CP1252 text, LF or CR LF line ends.
//   # ...            comment (also blank lines are skipped)
//   C <line>         a customer, with the customer line sent for R302
//   M <line>         a measurement line of the last customer, sent for R303
//   S <text>         the R301 reply to send instead of the derived counters
// Exactly one blank separates the tag from the line; the rest of the file line
// is taken unchanged (trailing blanks and empty fields included). "C" or "M"
// alone stands for an empty line.
// Returns false with a message naming the line number on a malformed file.
bool LoadStoreFile(const std::string& path, AnalyserStore& store, std::string& error);
bool ParseStoreText(std::string_view text, AnalyserStore& store, std::string& error);
