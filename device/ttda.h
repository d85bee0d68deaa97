// Ttda: the program's one link to the analyser. It owns the analyser's serial
// port and speaks the line protocol: a command is ASCII text ended by CR, the
// analyser answers with one line ended by CR. Time is counted in 100 ms ticks
// of Timer1 (reply time-outs, idle closing of the port); every wait blocks on
// the protocol clock, so the window stays alive and an abort click is seen.
//
// Commands ("R"/"W" + number with at least three digits + parameter):
//   W904, DBMKBSS976, R002         first handshake (version reply)
//   GPJGQGZ626, R002               second handshake of newer firmware
//   W90505 / W90502                115200 / 9600 baud (no reply)
//   R000, W910                     session start (replies ignored)
//   R301                           store counters
//   R302<i>, R303                  customer line i, then its measurement lines
//                                  until a reply beginning with "X"
//   W307                           end of a complete download
//   W304, W305<line>, W306         upload; "X" to W305: memory full
//   R10500<hh>                     16 bytes of memory from address hh
//   R004                           identification text of newer firmware
#pragma once

#include "device/error_codes.h"
#include "device/link_result.h"
#include "device/protocol_clock.h"
#include "device/transfer_host.h"
#include "serial/serial_port.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Ttda : public QObject {
    Q_OBJECT
public:
    // Starts Timer1 on `clock`. The host must outlive the object.
    Ttda(std::unique_ptr<SerialPort> serial, std::unique_ptr<ProtocolClock> clock,
         TransferHost& host, QObject* parent = nullptr);
    ~Ttda() override;

    SerialPort& Serial() { return *serial_; }
    ProtocolClock& Clock() { return *clock_; }
    TransferHost& Host() { return host_; }

    // --- engine -------------------------------------------------------------

    // Closes the port (end of a transfer).
    void ClosePort();
    // Closes and reopens the port at BaudRate with DTR and RTS on; port
    // problems show a box and count as error 1 of the running operation.
    void Connect();
    // Sends letter + number (at least three digits) + parameter + CR and
    // returns the reply without its CR; empty on time-out (2 s). A letter
    // other than R/W sends nothing and counts as error 3. Errors add up
    // within one operation (LastError); every operation below starts afresh.
    std::string Command(char letter, int number, std::string_view parameter);
    // Collects Reply up to the CR; false when `ticks` passed first.
    bool ReadReply(int ticks);
    // Waits for the next tick, discarding what arrives meanwhile; true when
    // something was discarded.
    bool DrainInput();
    // Drains until a whole tick passed with nothing arriving (at most
    // kMaxQuietWaitTicks).
    void WaitForQuietLine();
    // Reads and drops up to `count` reply lines that are still under way,
    // each awaited for the full reply time.
    void DiscardLateReplies(int count);
    // Discards what is queued after a short pause.
    void FlushInput();
    // Adds a line to the protocol trace (when someone listens).
    void TraceLine(std::string_view text);
    // Timer1's handler, every 100 ms.
    void Timer1Timer();
    void IdleClose();

    // --- analyser operations ---------------------------------------------

    // Service handshake(s); sets ProtocolGeneration, leaves the version in Reply.
    LinkResult Identify();
    void SendW910();
    // Downloads the store into RecordLines.
    DownloadResult ReceiveStore();
    // Uploads RecordLines, one customer line per W305.
    UploadResult SendCustomers();
    // Reads the store counters.
    LinkResult ReadStatus();
    // Reads `count` bytes of analyser memory from `start` into `buffer`.
    LinkResult ReadMemoryBlock(unsigned char start, int count, unsigned char* buffer);
    // The analyser's identification text ("KRWC-1234"; "KR  -    " when the
    // identification block does not check).
    std::string ReadDeviceNumber();

    // Every trace line goes here; unset: no trace.
    std::function<void(const std::string&)> TraceSink;

    // --- state (names as the rest of the program knows them) ----------------

    int PortNumber = 1;
    int BaudRate = 9600;
    int PortIsOpen = 0;
    std::string Reply;
    unsigned char LastChar = 0;
    int IdleTicks = 0;
    int WaitTicks = 0;
    std::vector<std::string> RecordLines;
    bool FastMode = false;
    int RecordCount = 0;
    int AnnouncedCount = 0;
    int CustomerCount = 0;
    int MeasurementCount = 0;
    int PortDelay = 0;
    int ProtocolGeneration = 2;
    // The last Command ended without its CR in time.
    bool LastReplyTimedOut = false;

    // The error of the operation under way (or of the last one): for the
    // building blocks Connect and Command, which report no result of their own.
    int LastError() const { return error_; }

    // Timed-out "W305" replies in a row after which an upload gives up.
    static constexpr int kMaxSilentReplies = 3;
    // How often a timed-out customer line is asked for again.
    static constexpr int kCustomerLineRetries = 2;
    // More than any analyser store holds: counters above these are corrupt.
    static constexpr int kMaxStoreCustomers = 10000;
    static constexpr int kMaxStoreMeasurements = 100000;
    static constexpr int kMaxStoreLines = 200000;
    // Ticks of noise after which the line is taken as quiet all the same.
    static constexpr int kMaxQuietWaitTicks = 30;

private:
    void SendServiceText(const char* text, int ticks);
    void FastModeOn(bool settle);
    void FastModeOff();
    // Starts an operation with no error.
    void BeginOperation() { error_ = ErrorNone; }
    LinkResult Result() const;
    // "R302" + index, asked again (up to kCustomerLineRetries times, each
    // after the line fell quiet) when its reply times out; error Timeout when
    // it never comes.
    std::string FetchCustomerLine(int index);
    void HandshakeOnLink();
    // Counts timed-out replies in a row; true, with error Timeout, once
    // the analyser has evidently stopped answering.
    bool AnalyserFellSilent(int& silentReplies);
    void ReadCounters(const std::string& reply);

    std::unique_ptr<SerialPort> serial_;
    std::unique_ptr<ProtocolClock> clock_;
    TransferHost& host_;
    int error_ = ErrorNone;
};
