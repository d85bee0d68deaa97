// The analyser on the far end of a line: the analyser model plus what the line
// adds to it (wire time at the current baud rate, a reply delay, a pulled
// cable, commands lost at the wrong baud rate). On the caller's clock, so the
// simulator's timing is testable without a terminal; its one output besides
// the replies is the upload file (--upload-file).
#pragma once

#include "tools/analyser/analyser_model.h"
#include "tools/sim/sim_options.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SimSession {
public:
    using Millis = double; // milliseconds on the caller's clock

    struct LoggedCommand {
        Millis at;
        std::string text; // without CR
        int baud;         // line speed it arrived at
        bool dropped;     // lost on the line (baud mismatch) or after the hang-up
        // What became of it, comma-separated: "upload line 3", "memory full",
        // "reply lost", "reply held back 2500 ms", ...
        std::string note;
    };

    SimSession(AnalyserModel& model, const SimOptions& options);

    // Bytes from the host at `now`; `lineBaud` is the line's speed as the host
    // set it (0: unknown, the analyser's own speed is assumed).
    void Receive(std::string_view bytes, Millis now, int lineBaud);

    // When the next reply is due; none when nothing is queued.
    std::optional<Millis> NextDue() const;
    // The bytes whose time has come, in order.
    std::string TakeDue(Millis now);
    // The host has sent the command at which the line is to be cut.
    bool HangupDue() const { return hangup_; }

    // Commands received since the last call.
    std::vector<LoggedCommand> TakeLog();

    // Wire time of `bytes` bytes at `baud` (10 bits a byte: start, 8 data, stop).
    static Millis WireTime(std::size_t bytes, int baud);

private:
    struct Pending {
        Millis due;
        std::string bytes;
    };

    // Notes what the command did to the upload and keeps the upload file
    // in step with it.
    void NoteUpload(UploadStep step, std::string& note);

    AnalyserModel& model_;
    const SimOptions& options_;
    std::deque<Pending> queue_;
    std::vector<LoggedCommand> log_;
    std::string partial_; // command bytes before their CR
    Millis lineFreeAt_ = 0;
    bool hangup_ = false;
};

// The model's settings and faults from the options.
void ConfigureModel(AnalyserModel& model, const SimOptions& options);
