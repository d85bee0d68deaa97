/*
 * Maps the Settings struct onto keys of the [Main] section. Loading reads every key, with the
 * struct's own default as fallback, and saving writes a fixed subset of keys back. The *File forms
 * wrap both around an IniFile loaded for the call and saved afterwards. Two helpers turn stored
 * list and radio indexes into selections, giving none where a control cannot show the value.
 */
#include "config/settings.h"

#include "config/ini_file.h"
#include "text/text_helpers.h"

#include <algorithm>

std::string SettingsFilePath(std::string_view programDir)
{
    std::string path(programDir);
    // A separator is added only when the directory does not already end in '/' or '\\'; an empty
    // directory gives the bare file name.
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path += kSettingsFileName;
    return path;
}

int ClampPortDelay(int milliseconds)
{
    return std::clamp(milliseconds, 0, kMaxPortDelayMs);
}

Settings LoadSettings(const IniFile& ini)
{
    // A default-constructed Settings supplies each fallback, so the defaults are kept only in the
    // struct's initialisers.
    const Settings d;
    const std::string_view m = kMainSection;
    Settings s;
    s.Comport = ini.ReadInteger(m, "Comport", d.Comport);
    s.Trennzeichen = ini.ReadInteger(m, "Trennzeichen", d.Trennzeichen);
    s.Delimter = ini.ReadInteger(m, "Delimter", d.Delimter);
    s.Dezipunkt = ini.ReadInteger(m, "Dezipunkt", d.Dezipunkt);
    s.Diag = ini.ReadBool(m, "Diag", d.Diag);
    s.Diagnose = ini.ReadString(m, "Diagnose", d.Diagnose);
    s.Protokoll = ini.ReadInteger(m, "Protokoll", d.Protokoll);
    s.BrennInName = ini.ReadBool(m, "BrennInName", d.BrennInName);
    s.Max = ini.ReadBool(m, "Max", d.Max);
    // Clamped on every load: 20000 becomes 10000, and -5 becomes 0.
    s.TDATIME = ClampPortDelay(ini.ReadInteger(m, "TDATIME", d.TDATIME));
    s.Disclaim = ini.ReadBool(m, "Disclaim", d.Disclaim);
    s.TrennzeichenVom = ini.ReadBool(m, "TrennzeichenVom", d.TrennzeichenVom);
    s.AutoEnde = ini.ReadBool(m, "AutoEnde", d.AutoEnde);
    s.WinChim = ini.ReadBool(m, "WinChim", d.WinChim);
    return s;
}

void SaveSettings(IniFile& ini, const Settings& s)
{
    const std::string_view m = kMainSection;
    ini.WriteInteger(m, "Comport", s.Comport);
    ini.WriteInteger(m, "Trennzeichen", s.Trennzeichen);
    ini.WriteInteger(m, "Delimter", s.Delimter);
    ini.WriteInteger(m, "Dezipunkt", s.Dezipunkt);
    ini.WriteBool(m, "Diag", s.Diag);
    // Blanks are trimmed only when writing, so " Diagf " is loaded as read but saved as "Diagf".
    ini.WriteString(m, "Diagnose", TrimBlanks(s.Diagnose));
    ini.WriteInteger(m, "Protokoll", s.Protokoll);
    ini.WriteBool(m, "BrennInName", s.BrennInName);
    ini.WriteBool(m, "Max", s.Max);
    ini.WriteBool(m, "TrennzeichenVom", s.TrennzeichenVom);
    ini.WriteBool(m, "AutoEnde", s.AutoEnde);
}

void WriteDisclaim(IniFile& ini, bool accepted)
{
    ini.WriteBool(kMainSection, "Disclaim", accepted);
}

Settings LoadSettingsFile(std::string_view path)
{
    return LoadSettings(IniFile::Load(path));
}

void SaveSettingsFile(std::string_view path, const Settings& settings)
{
    // The file is loaded again here instead of reusing an earlier IniFile, so the keys
    // SaveSettings does not write keep their current values in the file.
    IniFile ini = IniFile::Load(path);
    SaveSettings(ini, settings);
    ini.Save();
}

void SaveDisclaimFile(std::string_view path, bool accepted)
{
    IniFile ini = IniFile::Load(path);
    WriteDisclaim(ini, accepted);
    ini.Save();
}

std::optional<int> ListItem(int index, int count)
{
    if (index < 0 || index >= count)
        return std::nullopt;
    // Index 2 with count 5 gives 2; index 5 with count 5 gives none, and so does any index when
    // count is 0.
    return index;
}

std::optional<int> ProtokollItem(int value)
{
    if (value < 0)
        return std::nullopt;
    // A stored 0 or 1 selects itself, and 7 selects 1.
    return value > 1 ? 1 : value;
}
