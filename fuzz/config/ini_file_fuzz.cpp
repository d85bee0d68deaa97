// libFuzzer target for the settings file reader and writer: any bytes must
// load, come back unchanged, and take a save whose keys then read back as
// written, without crashing.
#include "config/ini_file.h"
#include "config/port_entries.h"
#include "config/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::FromBytes(bytes);
    if (ini.Bytes() != bytes)
        std::abort();

    Settings loaded = LoadSettings(ini);
    (void)ReadPortEntries(ini);
    (void)ini.ReadSection("Main");

    // A diagnosis name taken from the input, as typed into the page.
    Settings saved = loaded;
    saved.Diagnose = std::string(bytes.substr(0, 40));
    saved.Comport = static_cast<int>(size);
    SaveSettings(ini, saved);

    const Settings again = LoadSettings(IniFile::FromBytes(ini.Bytes()));
    // Saved without blanks at its ends, then cut at a line break by the file.
    std::string name = saved.Diagnose;
    const size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string()
                                      : name.substr(first, name.find_last_not_of(' ') - first + 1);
    name = name.substr(0, name.find_first_of("\r\n"));
    if (again.Diagnose != name || again.Comport != saved.Comport ||
        again.Trennzeichen != saved.Trennzeichen || again.AutoEnde != saved.AutoEnde ||
        again.TDATIME != loaded.TDATIME || again.WinChim != loaded.WinChim ||
        again.Disclaim != loaded.Disclaim)
        std::abort();
    return 0;
}
