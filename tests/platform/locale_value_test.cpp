/*
 * Tests how POSIX locale names become the eight-character hex locale values, which environment
 * variable decides, and which second-instance text each value selects.
 */
#include <gtest/gtest.h>

#include "platform/locale_value.h"
#include "tests/support/scoped_env.h"

namespace {

struct LocaleCase {
    const char* posix;
    const char* value;
};

// Only language and territory count. A codeset or modifier after '.' or '@' is dropped and case is
// ignored. An unknown territory falls back to the language's value. C, POSIX, an empty name, an
// unknown language or a missing language give an empty string.
const LocaleCase kLocaleCases[] = {
    {"de_DE.UTF-8", "00000407"},
    {"de_DE", "00000407"},
    {"de", "00000407"},
    {"de_DE@euro", "00000407"},
    {"de_AT.UTF-8", "00000C07"},
    {"de_CH", "00000807"},
    {"en_US.UTF-8", "00000409"},
    {"en_GB.UTF-8", "00000809"},
    {"en", "00000409"},
    {"it_IT.UTF-8", "00000410"},
    {"sv_SE.UTF-8", "0000041D"},
    {"fr_FR.UTF-8", "0000040C"},
    {"fr_BE", "0000080C"},
    {"es_ES.UTF-8", "00000C0A"},
    {"nl_NL.UTF-8", "00000413"},
    {"pl_PL.UTF-8", "00000415"},
    {"cs_CZ.UTF-8", "00000405"},
    {"da_DK.UTF-8", "00000406"},
    {"fi_FI.UTF-8", "0000040B"},
    {"nb_NO.UTF-8", "00000414"},
    {"no_NO", "00000414"},
    {"pt_PT.UTF-8", "00000816"},
    {"pt_BR.UTF-8", "00000416"},
    {"hu_HU.UTF-8", "0000040E"},
    {"DE_de", "00000407"}, // letter case of the parts does not matter
    {"de_XX", "00000407"}, // unknown territory: the language's default
    {"C", ""},
    {"C.UTF-8", ""},
    {"POSIX", ""},
    {"", ""},
    {"xx_YY.UTF-8", ""},
    {"_DE", ""},
};

TEST(LocaleValue, PosixNameGivesWindowsLocaleValue)
{
    for (const LocaleCase& c : kLocaleCases) {
        EXPECT_EQ(LocaleValueFromLocaleName(c.posix), c.value) << c.posix;
    }
}

// One setting of the three variables, where null means unset, together with the value expected
// from it.
struct PrecedenceCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* value;
};

// LC_ALL wins over LC_MESSAGES over LANG; an empty variable counts as unset.
const PrecedenceCase kPrecedenceCases[] = {
    {"it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "00000410"},
    {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "0000040C"},
    {nullptr, nullptr, "de_DE.UTF-8", "00000407"},
    {"", "", "sv_SE.UTF-8", "0000041D"},
    {"C", nullptr, "de_DE.UTF-8", ""},
    {nullptr, nullptr, nullptr, ""},
};

TEST(LocaleValue, EnvironmentFollowsPosixPrecedence)
{
    for (const PrecedenceCase& c : kPrecedenceCases) {
        ScopedEnv env;
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(LocaleValueFromEnvironment(), c.value)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

struct MessageCase {
    const char* locale;
    std::string message;
};

TEST(SecondInstanceMessage, ChosenByExactLocaleValue)
{
    // The value is compared as an exact string. Only 00000407, 00000409, 00000410 and 0000041D
    // change the text; a lower-case, shortened or padded form gets the common fallback.
    const MessageCase cases[] = {
        {"00000407", "Programm l\xE4uft schon auf diesem Arbeitsplatz!"},
        {"00000409", "Program is already running!"},
        {"00000410", "Programma gi\xE0 che funziona!"},
        {"0000041D", "Program is already running!"},
        {"0000041d", "Program already running!"}, // the comparison is case-sensitive
        {"0000040C", "Program already running!"},
        {"00000809", "Program already running!"},
        {"00000C07", "Program already running!"},
        {"407", "Program already running!"},
        {" 00000407", "Program already running!"},
        {"", "Program already running!"},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(SecondInstanceMessage(c.locale), c.message) << c.locale;
    }
}

} // namespace
