// Every text the program shows or logs, by name. The texts live in four
// indexed lists, as the window's message lists keep them (a language file
// replaces them entry by entry); code below the window names a text by its
// id and never writes the words itself. Texts are CP1252 bytes and keep their
// trailing blanks (status texts are padded to a column width).
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

enum class MessageList {
    Main,     // StrHolderMain: status texts of the transfers
    Msgdlg,   // StrHolderMsgdlg: dialog texts
    TdaError, // StrHolderTDaError: protocol error texts, indexed by error code
    Tranzor,  // StrHolderTranzor: the program's own texts (boxes, status, log)
};
inline constexpr int kMessageListCount = 4;

enum class Msg {
    // StrHolderMsgdlg
    ZivCaptionSuffix,   // " nach ZIV 2000"
    PortOpenError,      // "Fehler beim Öffnen der Schnittstelle COM" + number
    PortInitError,      // "Fehler beim Initialisieren der Schnittstelle COM" + number
    SaveConfigQuestion, // "Konfiguration speichern?"
    HelpFileWord,       // "Hilfedatei" before the help document's name
    HelpNotFound,       // "kann nicht gefunden werden" after it
    // StrHolderMain
    OpeningPort,     // "Schnittstelle öffnen    "
    FileWord,        // "Datei                   " before a file name
    NotPresent,      // "nicht vorhanden         " after a file name
    Preparing,       // "Meßgerät vorbereiten    "
    Transferring,    // "Daten übertragen        "
    Done,            // "Fertig                  "
    Abort,           // "Abbruch                 "
    TransferFailed,  // "Übertragungsfehler      "
    CreateError,     // "Dateierstellungsfehler"
    Waiting,         // "Warte auf Daten       "
    Receiving,       // "Datenempfang läuft ..."
    NoData,          // "Keine Messdaten vorhanden!?"
    Received,        // "Empfangen"
    Sending,         // "Senden"
    ErrorWord,       // "Fehler" before a protocol error text
    MemoryOverflow,  // "Speicherüberlauf bei Datensatz"
    CheckingVersion, // "Prüfe Velmor Quorix Geräte-Version"
    // StrHolderTranzor
    CheckComport,         // "Check Comport"
    NoAnalyser,           // no analyser with version 1.3 or later answered
    Converting,           // "Datenkonvertierung"
    NoPermission,         // "COM%1: keine Berechtigung ..." (the dialout group)
    ComportRange,         // "Comport muss 1..99 sein"
    ShortRead,            // "Unvollständige Daten: %1 von %2 Zeilen empfangen"
    ConfigWriteError,     // "In %1 kann nicht geschrieben werden"
    RejectedSwitch,       // "Parameter %1 nicht bekannt"
    RunFailed,            // "Unerwarteter Fehler: %1"
    CommentFileError,     // "Dateierstellungsfehler Komment Datei"
    ConnectOpenError,     // "Fehler beim Öffnen der Schnittstelle COM" + number (link box)
    ConnectInitError,     // "Fehler beim Initialisieren der Schnittstelle COM" + number
    FileCreateError,      // "Dateierstellungsfehler" after a converted file's name
    NotZiv2000File,       // "Datei ist nicht nach ZIV 2000!?"
    FileUnreadable,       // "Datei %1 kann nicht gelesen werden"
    LineTooLong,          // "Zeile %1 ist länger als 255 Zeichen ..."
    NotTextFile,          // "Zeile %1 enthält ein NUL-Byte ..."
    NoSeparator,          // "Kein Trennzeichen eingestellt ..."
    CableLabel,           // "USB-Kable (COM%1)": the analyser's cable was found
    NoCableLabel,         // "Kein USB-Kable"
    PortsUnreadable,      // "Kann Registrierung nicht lessen!?": the serial devices cannot be read
    LineUnconfirmed,      // "Keine Antwort des Meßgeräts auf Datensatz %1 ..."
    Ziv1993CaptionSuffix, // " nach ZIV 1993": the caption of a run started for ZIV 1993
    TermsNotAccepted,     // the terms of use wait for an "OK" that nobody at a screen can type
    StatusRecords,        // "Records   : " the store status report's labels, 12 characters
    StatusAnnounced,      // "Gesamt    : "
    StatusCustomers,      // "Kunden    : "
    StatusMeasurements,   // "Messdaten : "
    FileTooLarge,         // "Datei %1 ist zu groß zum Anzeigen"
};

struct MessageRef {
    MessageList list;
    int index;
};
MessageRef RefOf(Msg id);

// `pattern` with %1 .. %9 replaced by the arguments; a placeholder without
// an argument is left as it is, and a translation may drop or reorder them.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

class MessageCatalog {
public:
    MessageCatalog() = default;
    explicit MessageCatalog(std::array<std::vector<std::string>, kMessageListCount> lists)
        : lists_(std::move(lists))
    {
    }

    // Empty when the list has no such entry.
    const std::string& Text(Msg id) const;
    std::string Text(Msg id, std::initializer_list<std::string_view> args) const
    {
        return FillIn(Text(id), args);
    }
    const std::string& Entry(MessageList list, int index) const;
    // The protocol's error text for an error code.
    const std::string& ErrorText(int code) const { return Entry(MessageList::TdaError, code); }

    const std::vector<std::string>& List(MessageList list) const
    {
        return lists_[static_cast<size_t>(list)];
    }
    int Count(MessageList list) const { return static_cast<int>(List(list).size()); }
    // Replaces one entry; an index outside the list changes nothing.
    void SetEntry(MessageList list, int index, std::string text);

private:
    std::array<std::vector<std::string>, kMessageListCount> lists_;
};
