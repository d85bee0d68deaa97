/*
 * Sits between the pseudo-terminal loop and AnalyserModel. Receive cuts the incoming bytes into
 * CR-terminated commands and decides for each whether the line drops it (after a hang-up or at a
 * wrong baud rate). It passes the rest to the model and queues each non-empty reply with the time
 * its last byte would arrive. The caller asks NextDue when to wake, TakeDue for the bytes whose
 * time has passed, and TakeLog for a record of every command. Each reply starts no earlier than
 * lineFreeAt_, which it then moves forward, so due times never decrease and the queue's front is
 * always the next one due.
 */
#include "tools/sim/sim_session.h"

#include "tools/sim/upload_file.h"

#include <algorithm>

namespace {

void AddNote(std::string& notes, const std::string& note)
{
    notes += (notes.empty() ? "" : ", ") + note;
}

} // namespace

SimSession::SimSession(AnalyserModel& model, const SimOptions& options)
    : model_(model), options_(options)
{
}

SimSession::Millis SimSession::WireTime(std::size_t bytes, int baud)
{
    // For example, 20 bytes at 9600 baud take 20 * 10 * 1000 / 9600 ≈ 20.8 ms; a baud of 0 gives
    // no wire time.
    return baud > 0 ? static_cast<Millis>(bytes) * 10.0 * 1000.0 / baud : 0.0;
}

void SimSession::Receive(std::string_view bytes, Millis now, int lineBaud)
{
    // One command at a time, so the hang-up and the baud check apply to the
    // right command.
    while (!bytes.empty()) {
        const std::size_t cr = bytes.find('\r');
        // A chunk ends just after its CR. Bytes without a CR wait in partial_ for the next call.
        const std::size_t take = cr == std::string_view::npos ? bytes.size() : cr + 1;
        std::string_view chunk = bytes.substr(0, take);
        bytes.remove_prefix(take);
        partial_.append(chunk);
        if (cr == std::string_view::npos)
            break;

        std::string command = std::move(partial_);
        partial_.clear();
        const int analyserBaud = model_.BaudRate();
        const int baud = lineBaud > 0 ? lineBaud : analyserBaud;
        // The logged text drops the closing CR, and LF and NUL bytes are removed, so "\nR002\r"
        // logs as "R002". An unknown line speed is logged as the analyser's own.
        LoggedCommand entry{now, command.substr(0, command.size() - 1), baud, false, {}};
        std::erase_if(entry.text, [](char c) { return c == '\n' || c == '\0'; });

        // With --hangup-after N, the first command arriving when the model's CommandCount() is at
        // least N sets hangup_. From then on every command is dropped and only logged.
        if (hangup_ ||
            (options_.hangupAfter >= 0 && model_.CommandCount() >= options_.hangupAfter)) {
            hangup_ = true;
            entry.dropped = true;
            log_.push_back(std::move(entry));
            continue;
        }
        // Sent at another speed than the analyser listens at, the command
        // arrives as noise and is not answered. The switch commands are
        // exempt: the host closes its end right after writing one, and
        // closing may reset the speed before the simulator reads it.
        const bool baudSwitch = entry.text == "W90505" || entry.text == "W90502";
        if (options_.strictBaud && lineBaud > 0 && lineBaud != analyserBaud && !baudSwitch) {
            entry.dropped = true;
            log_.push_back(std::move(entry));
            continue;
        }
        std::string reply;
        Millis extra = 0;
        // One line may yield several exchanges. Their replies are joined into one queued entry,
        // and the delays of every matching --delay-reply selector are added up.
        for (const AnalyserExchange& e : model_.ReceiveCommands(command)) {
            reply += e.reply;
            NoteUpload(e.upload, entry.note);
            for (const SimOptions::ReplyDelay& d : options_.replyDelays)
                if (d.command.Matches(e.command, e.occurrence))
                    extra += d.ms;
            // Here a lost reply is only noted in the log; ConfigureModel hands the model the same
            // selectors.
            for (const CommandSelector& l : options_.lostReplies)
                if (l.Matches(e.command, e.occurrence))
                    AddNote(entry.note, "reply lost");
        }
        if (extra > 0 && !reply.empty())
            AddNote(entry.note,
                    "reply held back " + std::to_string(static_cast<long long>(extra)) + " ms");
        log_.push_back(std::move(entry));
        if (reply.empty())
            continue;
        // The command's and the reply's bytes take their time on the wire;
        // the reply ends when its last byte has arrived. A reply held back
        // holds back those behind it: the analyser answers in turn.
        Millis due = std::max(now, lineFreeAt_) + options_.delayMs + extra;
        if (options_.pacing)
            due += WireTime(command.size() + reply.size(), baud);
        lineFreeAt_ = due;
        queue_.push_back(Pending{due, std::move(reply)});
    }
}

void SimSession::NoteUpload(UploadStep step, std::string& note)
{
    const std::size_t lines = model_.UploadedLines().size();
    // Only Begun and LineTaken go on to rewrite the upload file; MemoryFull and Joined return
    // before it.
    switch (step) {
    case UploadStep::None:
        return;
    case UploadStep::Begun:
        AddNote(note, "upload begun");
        break;
    case UploadStep::LineTaken:
        AddNote(note, "upload line " + std::to_string(lines));
        break;
    case UploadStep::MemoryFull:
        AddNote(note, "memory full");
        return;
    case UploadStep::Joined:
        AddNote(note, "customers in the store: " + std::to_string(model_.store.customers.size()));
        return;
    }
    std::string error;
    if (!options_.uploadFile.empty() &&
        !WriteUploadFile(options_.uploadFile, model_.UploadedLines(), error))
        AddNote(note, "upload file not written: " + error);
}

std::optional<SimSession::Millis> SimSession::NextDue() const
{
    if (queue_.empty())
        return std::nullopt;
    return queue_.front().due;
}

std::string SimSession::TakeDue(Millis now)
{
    std::string out;
    // Replies are taken in queue order while they are due. Because due times never decrease, the
    // loop stops at the first reply not yet due.
    while (!queue_.empty() && queue_.front().due <= now) {
        out += queue_.front().bytes;
        queue_.pop_front();
    }
    return out;
}

std::vector<SimSession::LoggedCommand> SimSession::TakeLog()
{
    std::vector<LoggedCommand> out;
    // The swap hands the log over and leaves the session's log empty.
    out.swap(log_);
    return out;
}

void ConfigureModel(AnalyserModel& model, const SimOptions& o)
{
    model.settings.firstVersion = o.firstVersion;
    model.settings.secondVersion = o.secondVersion;
    model.settings.identification = o.identification;
    model.settings.deviceNumber = o.deviceNumber;
    model.settings.wrongCheckValue = o.badCheck;
    model.settings.uploadCapacity = o.capacity;
    model.faults.silent = o.silent;
    model.faults.silentAfterCommands = o.silentAfter;
    model.faults.replyWithoutCr = o.noCr;
    // --garbage becomes the fixed prefix kGarbageBytes; without it the prefix is empty.
    model.faults.garbage = o.garbage ? std::string(kGarbageBytes) : std::string();
    model.faults.lostRepliesTo = o.lostReplies;
}
