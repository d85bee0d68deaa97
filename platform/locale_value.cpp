/*
 * Maps a POSIX locale name to a Windows-style locale value by looking it up in a fixed table, and
 * picks the second-instance text by that value. LocaleValueFromEnvironment takes the name from the
 * environment and hands it to LocaleValueFromLocaleName. That function strips the codeset and
 * modifier, normalises letter case, and tries "language_TERRITORY" before the bare language. A
 * name that matches nothing yields an empty value, and SecondInstanceMessage then gives its
 * default text.
 */
#include "platform/locale_value.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace {

// One table row; a name holds either a language alone or a language and a territory joined by '_'.
struct LocaleEntry {
    std::string_view name; // "de" or "de_AT"
    std::string_view value;
};

// Territory entries come first so that they win over their language's default.
constexpr std::array<LocaleEntry, 64> kLocales = {{
    {"de_AT", "00000C07"}, {"de_CH", "00000807"}, {"de_LU", "00001007"}, {"de_LI", "00001407"},
    {"en_GB", "00000809"}, {"en_AU", "00000C09"}, {"en_CA", "00001009"}, {"en_NZ", "00001409"},
    {"en_IE", "00001809"}, {"en_ZA", "00001C09"}, {"fr_BE", "0000080C"}, {"fr_CA", "00000C0C"},
    {"fr_CH", "0000100C"}, {"fr_LU", "0000140C"}, {"it_CH", "00000810"}, {"sv_FI", "0000081D"},
    {"nl_BE", "00000813"}, {"es_MX", "0000080A"}, {"pt_BR", "00000416"}, {"zh_TW", "00000404"},
    {"zh_HK", "00000C04"}, {"de", "00000407"},    {"en", "00000409"},    {"it", "00000410"},
    {"sv", "0000041D"},    {"fr", "0000040C"},    {"es", "00000C0A"},    {"nl", "00000413"},
    {"pl", "00000415"},    {"cs", "00000405"},    {"da", "00000406"},    {"fi", "0000040B"},
    {"nb", "00000414"},    {"no", "00000414"},    {"nn", "00000814"},    {"pt", "00000816"},
    {"hu", "0000040E"},    {"el", "00000408"},    {"tr", "0000041F"},    {"ru", "00000419"},
    {"sk", "0000041B"},    {"sl", "00000424"},    {"hr", "0000041A"},    {"ro", "00000418"},
    {"bg", "00000402"},    {"et", "00000425"},    {"lv", "00000426"},    {"lt", "00000427"},
    {"uk", "00000422"},    {"is", "0000040F"},    {"ca", "00000403"},    {"ja", "00000411"},
    {"ko", "00000412"},    {"zh", "00000804"},    {"ar", "00000401"},    {"he", "0000040D"},
    {"th", "0000041E"},    {"vi", "0000042A"},    {"id", "00000421"},    {"ms", "0000043E"},
    {"lb", "0000046E"},    {"eu", "0000042D"},    {"gl", "00000456"},    {"sr", "0000241A"},
}};

// First non-empty of LC_ALL, LC_MESSAGES, LANG: the precedence POSIX gives
// the variables for the category of messages.
std::string_view PosixLocale()
{
    // The first variable that is set and not empty wins, even when its value is not in the table.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    // With none set, the empty name leads to an empty locale value.
    return {};
}

} // namespace

std::string LocaleValueFromLocaleName(std::string_view posix)
{
    // language[_territory][.codeset][@modifier]
    const std::size_t end = posix.find_first_of(".@");
    // When neither '.' nor '@' occurs, find gives npos and substr keeps the whole name, so
    // "de_AT.UTF-8@euro" and "de_AT" both give the head "de_AT".
    const std::string_view head = posix.substr(0, end);
    const std::size_t underscore = head.find('_');
    std::string language(head.substr(0, underscore));
    // Without '_' the territory stays empty, and "de_" gives an empty territory too; either way
    // only the language pass can match.
    std::string territory(underscore == std::string_view::npos ? std::string_view{}
                                                               : head.substr(underscore + 1));
    // Lowering the language and raising the territory makes "DE_at" match the table spelling
    // "de_AT".
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : territory)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An empty name, or one starting with '_', '.' or '@', has no language. "C" and "POSIX" get
    // this far but match no row.
    if (language.empty())
        return {};

    const std::string full = language + "_" + territory;
    for (const LocaleEntry& entry : kLocales) {
        // The territory pass skips an empty territory, since "de_" could never be a row name.
        // "de_DE" has no row of its own and falls to the language pass.
        if (!territory.empty() && entry.name == full)
            return std::string(entry.value);
    }
    for (const LocaleEntry& entry : kLocales) {
        // A territory without its own row takes the language default, so "en_US" gives the value
        // of "en".
        if (entry.name == language)
            return std::string(entry.value);
    }
    return {};
}

std::string LocaleValueFromEnvironment()
{
    return LocaleValueFromLocaleName(PosixLocale());
}

std::string SecondInstanceMessage(const std::string& localeValue)
{
    // Exact comparison with the full eight-character value; an empty or unlisted value gets the
    // last text.
    if (localeValue == "00000407")
        return "Programm l\xE4uft schon auf diesem Arbeitsplatz!";
    if (localeValue == "00000409")
        return "Program is already running!";
    if (localeValue == "00000410")
        return "Programma gi\xE0 che funziona!";
    if (localeValue == "0000041D")
        return "Program is already running!";
    return "Program already running!";
}
