// The program's settings as kept in section [Main] of TRANZOR.INI: which keys
// exist, their defaults, and which of them a save of the configuration page
// writes. Values are kept as read; the rules for values that do not fit a
// control are the small helpers at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class IniFile;

inline constexpr std::string_view kSettingsFileName = "TRANZOR.INI";
inline constexpr std::string_view kMainSection = "Main";

struct Settings {
    int Comport = 1;                // COM port number of the analyser
    int Trennzeichen = 2;           // CSV separator item (2 "Semikolon")
    int Delimter = 0;               // text delimiter item (the key's own spelling)
    int Dezipunkt = 1;              // decimal separator item (1 "Komma")
    bool Diag = false;              // write a diagnosis file
    std::string Diagnose = "Diagf"; // diagnosis file base name, blanks as read
    int Protokoll = 1;              // 0 ZIV 2000 file, 1 CSV file
    bool BrennInName = false;       // fuel text replaces the customer name
    bool Max = false;               // fast baud rate
    int TDATIME = 0;                // port delay in ms, 0..kMaxPortDelayMs; edited by hand
    bool Disclaim = false;          // terms of use accepted
    bool TrennzeichenVom = true;    // CSV output always uses ';'
    bool AutoEnde = false;          // close the program after a transfer
    bool WinChim = false;           // lower-case date line in ZIV 2000 headers; hand-edited
};

// ProgramDir (with its trailing separator) + "TRANZOR.INI".
std::string SettingsFilePath(std::string_view programDir);

// The longest wait before a port open that TDATIME can ask for: 10 seconds.
// A larger value (2147483647 would be 25 days before every open) is read as
// this, a negative one as 0.
inline constexpr int kMaxPortDelayMs = 10000;
int ClampPortDelay(int milliseconds);

// Every key of [Main] with its default; a missing or non-numeric value gives
// the default. TDATIME is clamped to 0..kMaxPortDelayMs; the file keeps what
// was written by hand (a save never writes TDATIME, see below), and every load
// clamps it again.
Settings LoadSettings(const IniFile& ini);

// Writes the keys the configuration page saves, in this order: Comport,
// Trennzeichen, Delimter, Dezipunkt, Diag, Diagnose (blanks at its ends
// removed), Protokoll, BrennInName, Max, TrennzeichenVom, AutoEnde. TDATIME,
// WinChim, Disclaim and the language keys are left as they are in the file.
void SaveSettings(IniFile& ini, const Settings& settings);

// The key the disclaimer window writes when the terms are accepted.
void WriteDisclaim(IniFile& ini, bool accepted);

// Whole-file forms of the above. Loading a missing or unreadable file gives
// the defaults. A save reads the file afresh (so keys written or edited since
// loading survive), applies the keys and replaces the file in one step: it
// either writes every key or, throwing ConfigWriteError, none.
Settings LoadSettingsFile(std::string_view path);
void SaveSettingsFile(std::string_view path, const Settings& settings);
void SaveDisclaimFile(std::string_view path, bool accepted);

// --- values that do not fit their control -----------------------------------

inline constexpr int kTrennzeichenItems = 5; // kein, Komma, Semikolon, Tab-Zeichen, Feste Länge
inline constexpr int kDelimterItems = 3;     // kein, ", '
inline constexpr int kDezipunktItems = 2;    // Punkt, Komma

// The list item to select for a stored index: none when it is outside
// 0..count-1.
std::optional<int> ListItem(int index, int count);
// The radio item for a stored Protokoll: above 1 selects 1, negative none.
std::optional<int> ProtokollItem(int value);
