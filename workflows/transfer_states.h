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
