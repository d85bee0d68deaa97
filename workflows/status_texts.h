// Where the transfers find their texts in the main window's message lists,
// and the values of the shared window state they set.
#pragma once

// StrHolderMsgdlg
inline constexpr int kMsgPortOpenError = 1; // "Fehler beim Oeffnen der Schnittstelle COM"

// StrHolderMain (entries keep their trailing blanks)
inline constexpr int kMainPreparing = 3;        // "Messgeraet vorbereiten    "
inline constexpr int kMainTransferring = 4;     // "Daten uebertragen        "
inline constexpr int kMainDone = 5;             // "Fertig                  "
inline constexpr int kMainAbort = 6;            // "Abbruch                 "
inline constexpr int kMainCreateError = 8;      // "Dateierstellungsfehler"
inline constexpr int kMainWaiting = 9;          // "Warte auf Daten       "
inline constexpr int kMainReceiving = 10;       // "Datenempfang laeuft    ..."
inline constexpr int kMainNoData = 12;          // "Keine Messdaten vorhanden!?"
inline constexpr int kMainReceived = 14;        // "Empfangen"
inline constexpr int kMainCheckingVersion = 18; // "Pruefe Velmor Quorix Geraete-Version"

// TransferState
inline constexpr int kTransferIdle = 0;
inline constexpr int kTransferConverting = 2;
inline constexpr int kTransferDone = 3;
inline constexpr int kTransferAborted = 5;

// AutoTarget: close the program at the next TimerAuto tick.
inline constexpr int kAutoTargetClose = 4;
