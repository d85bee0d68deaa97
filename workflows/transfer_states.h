// The states a transfer and an automatic run go through. The numbers are the
// ones the office software's documentation and the logs of older versions
// know; the compiler checks every switch over them.
#pragma once

enum class TransferState {
    Idle = 0,
    CustomerFileRead = 1,    // a customer file was read, the upload may start
    Working = 2,             // converting a download or sending customers
    Done = 3,                // finished ("Fertig")
    Aborted = 5,             // the user aborted
    UploadError = 6,         // the upload failed
    ReadingCustomerFile = 7, // a customer file is being read
};

enum class AutoTarget {
    None = 0,
    Send = 1,    // a switch asked for a send run
    Receive = 2, // a switch asked for a receive run
    Running = 3, // the automatic run is under way
    Close = 4,   // the run is over: the program closes at the next tick
};

// How the last transfer ended, as the office software learns it from the
// program's exit status.
enum class RunOutcome {
    None,               // no transfer ran
    Done,               // "Fertig": the file was written
    PortError,          // the analyser's port could not be opened
    AnalyserError,      // no analyser answered, or its version is too old
    TransferError,      // the transfer broke off (time-out, port lost, corrupt data)
    OutputNotWritten,   // the output file or the transfer log could not be written
    Aborted,            // the user (or the system) aborted
    NoData,             // the analyser's store holds no measurements
    CustomerFileError,  // the customer file is missing, unreadable or rejected: nothing sent
    MemoryFull,         // the analyser's memory filled up: the customers after it were not sent
    TermsNotAccepted,   // the terms of use were refused, or nobody at a screen could accept them
    SettingsUnreadable, // TRANZOR.INI exists but cannot be read: nothing ran
};

// The exit status for an outcome: 0 only for a transfer that finished.
constexpr int ExitStatusOf(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::None:
    case RunOutcome::Done:
        return 0;
    case RunOutcome::PortError:
        return 2;
    case RunOutcome::AnalyserError:
        return 3;
    case RunOutcome::TransferError:
        return 4;
    case RunOutcome::OutputNotWritten:
        return 5;
    case RunOutcome::Aborted:
        return 6;
    case RunOutcome::NoData:
        return 7;
    case RunOutcome::CustomerFileError:
        return 8;
    case RunOutcome::MemoryFull:
        return 9;
    case RunOutcome::TermsNotAccepted:
        return 10;
    case RunOutcome::SettingsUnreadable:
        return 11;
    }
    return 1;
}
