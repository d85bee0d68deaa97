/*
 * Maps a desktop-open result code to a German message for the user; codes that have a text of
 * their own are listed in the switch.
 */
#include "app/messages/shell_error_texts.h"

std::string ShellErrorText(int code)
{
    switch (code) {
    case 0:
        return "Zuwenig Speicher, Anwendung zerst\xF6rt oder Relokationswerte ung\xFCltig";
    case 2:
        return "Anwendung nicht gefunden";
    case 3:
        return "Verzeichnis nicht gefunden.";
    case 5:
        return "Gescheiterter dynamischer Link";
    case 6:
        return "Bibliothek forderte separate Datensegmente f\xFCr jede Task an.";
    case 8:
        return "Zuwenig Speicher, um die Anwendung zu starten.";
    case 10:
        return "Falsche Windows-Version.";
    case 11:
        return "Ung\xFCltige ausf\xFChrbare Anwendnung.";
    case 12:
        return "Anwendung f\xFCr ein anderes Betriebssystem.";
    case 13:
        return "Anwendung f\xFCr MS-DOS 4.0.";
    case 14:
        return "Typ der ausf\xFChrbaren Datei unbekannt.";
    case 15:
        return "Versuch, eine Real-Mode-Anwendung (fr\xFChere Windows-Version) zu laden.";
    case 16:
        return "Versuch, eine zweite Instanz zu laden.";
    case 19:
        return "Versuch, eine komprimierte ausf\xFChrbare Datei zu laden.";
    case 20:
        return "Ung\xFCltige dynamische Linkbibliothek (DLL).";
    case 21:
        return "Anwendung ben\xF6tigt Windows-32-Bit-Erweiterungen.";
    default:
        // Every unlisted code up to 32, negative ones included, gets the generic text with the
        // number appended. For example, code 7 gives the generic text ending in 7, and code 33
        // gives an empty string.
        return code > 32 ? std::string() : "Ausf\xFChrungsfehler " + std::to_string(code);
    }
}
