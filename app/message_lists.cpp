#include "app/message_lists.h"

#include "device/error_codes.h"
#include "tranzor_version.h"

#include <cstdio>
#include <iterator>

std::vector<std::string> MsgdlgTexts()
{
    return {
        " nach ZIV 2000",
        "Fehler beim \xD6"
        "ffnen der Schnittstelle COM",
        "Fehler beim Initialisieren der Schnittstelle COM",
        "Konfiguration speichern?",
        " Demo ein",
        "Tranzorde.PDF",
        "Hilfedatei",
        "kann nicht gefunden werden",
    };
}

std::vector<std::string> MainStatusTexts()
{
    return {
        "Schnittstelle \xF6"
        "ffnen    ",
        "Datei                   ",
        "nicht vorhanden         ",
        "Me\xDF"
        "ger\xE4t vorbereiten    ",
        "Daten \xFC"
        "bertragen        ",
        "Fertig                  ",
        "Abbruch                 ",
        "\xDC"
        "bertragungsfehler      ",
        "Dateierstellungsfehler",
        "Warte auf Daten       ",
        "Datenempfang l\xE4uft                   ",
        "\xDC"
        "bertragungsfehler    ",
        "Keine Messdaten vorhanden!?",
        "Datenkonvertierung",
        "Empfangen",
        "Senden",
        "Fehler",
        "Speicher\xFC"
        "berlauf bei Datensatz",
        "Pr\xFC"
        "fe Velmor Quorix Ger\xE4te-Version",
    };
}

std::vector<std::string> TdaErrorTexts()
{
    // The designed list: the six texts, two empty entries, then the codes'
    // identifiers; both come from the protocol's own table.
    constexpr int kCodes = 6;
    std::vector<std::string> texts;
    for (int code = 0; code < kCodes; ++code)
        texts.push_back(ProtocolErrorText(code));
    texts.insert(texts.end(), 2, std::string());
    for (int code = 0; code < kCodes; ++code)
        texts.push_back(ProtocolErrorIdentifier(code));
    return texts;
}

std::string AboutText()
{
    // From the version of project() in CMakeLists.txt: 1.4.8 reads
    // "Version. 1.4,008 w24" (major.minor, a comma, the patch number in three
    // digits).
    char version[48];
    std::snprintf(version, sizeof version, "Version. %d.%d,%03d w24", TRANZOR_VERSION_MAJOR,
                  TRANZOR_VERSION_MINOR, TRANZOR_VERSION_PATCH);
    const char* lines[] = {
        "", "Service-Programm",       "Tranzor",
        "", "-> csv Datei erstellen", "+ ZIV Protokoll 2000   ",
        "", version,
    };
    std::string text = lines[0];
    for (size_t i = 1; i < std::size(lines); ++i)
        text += std::string("\r") + lines[i];
    return text;
}
