/*
 * Builds the four default message lists as vectors of CP1252 byte strings and bundles them into a
 * MessageCatalog. An entry's position in its vector is its index, so inserting or removing one
 * shifts every entry after it. Non-ASCII letters are written as \x escapes.
 */
#include "app/messages/default_messages.h"

std::vector<std::string> MsgdlgTexts()
{
    // A \x escape consumes every hex digit that follows it, so a literal is split where the next
    // letter is a to f. Adjacent literals are joined at compile time into one entry; each
    // comma-separated item is one vector element.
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
    // Entry 17, counting from zero, is the memory-overflow text. Entries 7 and 11 differ only in
    // their number of trailing blanks.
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
    // There are six texts for codes 0 to 5, then empty entries 6 and 7, then identifiers at 8 to
    // 13. A code's identifier sits at code + 8, so code 2 has its text at index 2 and its
    // identifier at index 10.
    return {
        "Keine Fehler",
        "Fehler: RS 232",
        "Fehler: Timeout",
        "Fehler: Komando",
        "Fehler: Pr\xFC"
        "fsumme",
        "Fehler: Abbruch",
        "",
        "",
        "error_no",
        "error_rs232",
        "error_timeout",
        "error_command",
        "error_checksum",
        "error_canceled",
    };
}

std::vector<std::string> TranzorTexts()
{
    // %1 and %2 mark the places where arguments given with the text are inserted.
    return {
        "Check Comport",
        "Kein Velmor Quorix mit Version gr\xF6\xDF"
        "er/gleich \"1.3\" gefunden!",
        "Datenkonvertierung",
        "COM%1: keine Berechtigung - der Benutzer muss in der Gruppe dialout sein "
        "(sudo usermod -aG dialout $USER, danach neu anmelden)",
        "Comport muss 1..99 sein",
        "Unvollst\xE4ndige Daten: %1 von %2 Zeilen empfangen",
        "In %1 kann nicht geschrieben werden",
        "Parameter %1 nicht bekannt",
        "Unerwarteter Fehler: %1",
        "Dateierstellungsfehler Komment Datei",
        "Fehler beim \xD6"
        "ffnen der Schnittstelle COM",
        "Fehler beim Initialisieren der Schnittstelle COM",
        "Dateierstellungsfehler",
        "Datei ist nicht nach ZIV 2000!?",
        "Datei %1 kann nicht gelesen werden",
        "Zeile %1 ist l\xE4nger als 255 Zeichen: die Kundendatei wird nicht gesendet",
        "Zeile %1 enth\xE4lt ein NUL-Byte: keine Textdatei, die Kundendatei wird nicht gesendet",
        "Kein Trennzeichen eingestellt: die Kundendatei kann nicht gelesen werden",
        "USB-Kable (COM%1)",
        "Kein USB-Kable",
        "Kann Registrierung nicht lessen!?",
        "Keine Antwort des Me\xDF"
        "ger\xE4ts auf Datensatz %1: ob er gespeichert ist, ist nicht sicher",
        " nach ZIV 1993",
        "Die Nutzungsbestimmungen sind nicht angenommen: bitte das Programm einmal am "
        "Bildschirm starten und die Bestimmungen mit \"OK\" annehmen",
        "Records   : ",
        "Gesamt    : ",
        "Kunden    : ",
        "Messdaten : ",
        "Datei %1 ist zu gro\xDF zum Anzeigen",
    };
}

MessageCatalog DefaultMessageCatalog()
{
    // The lists are passed in the order main status, dialog, protocol error, program texts, which
    // differs from the order of the functions above.
    return MessageCatalog({MainStatusTexts(), MsgdlgTexts(), TdaErrorTexts(), TranzorTexts()});
}
