/*
 * Checks how command-line arguments become a switch plan, and several related helpers: the
 * caption, ZIV item and notebook page of each direction switch, when the translation editor is
 * wanted, the name of the language settings file, and how a port number is read from a Comport
 * entry. The switch table runs each case through ParseSwitches and compares the target, file name
 * and quit flag. The other tests call each helper directly.
 */
#include "app/command_switches.h"
#include "app/comport_entries.h"
#include "app/messages/default_messages.h"

#include "text/text_helpers.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. target is the plan's target as an int: 0 with no direction switch, 1 after
// a send switch and 2 after a receive switch, as the rows show. fileName is the expected
// upper-cased name.
struct SwitchCase {
    const char* name;
    std::vector<std::string> args;
    int target;
    bool fileNameGiven;
    std::string fileName;
    // The expected quitAfterStart, which a rejected switch such as /s2 sets.
    bool quit;
};

class SwitchTable : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTable, GivesTargetFileNameAndQuit)
{
    const SwitchCase& c = GetParam();
    const SwitchPlan plan = ParseSwitches(c.args);
    // The caller's own spelling of the file is kept beside the upper-cased name.
    if (c.fileNameGiven) {
        EXPECT_EQ(UpperAscii(plan.fileArgument), plan.fileName);
    }
    EXPECT_EQ(static_cast<int>(plan.target), c.target);
    EXPECT_EQ(plan.fileNameGiven, c.fileNameGiven);
    EXPECT_EQ(plan.fileName, c.fileName);
    EXPECT_EQ(plan.quitAfterStart, c.quit);
    // Every argument yields exactly one action, whether it is a switch, a file name or a rejected
    // switch.
    EXPECT_EQ(plan.actions.size(), c.args.size());
}

// When switches conflict the last one decides: /S1 then /E3 ends at 2, and /E then /S3 ends at 1.
// Likewise b.dat replaces a.dat. A rejected /E2 sets quit but keeps the target of the earlier /E3.
// When upper-cased, the umlaut and sharp-s names are expected to grow to MUELLER and STRASSE.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchTable,
    ::testing::Values(
        SwitchCase{"none", {}, 0, false, "", false},
        SwitchCase{
            "receive_lower_case_with_file", {"/e3", "kunden.dat"}, 2, true, "KUNDEN.DAT", false},
        SwitchCase{"send_then_receive_last_wins", {"/S1", "/E3"}, 2, false, "", false},
        SwitchCase{"receive_then_send_last_wins", {"/E", "/S3"}, 1, false, "", false},
        SwitchCase{"bare_send", {"/S"}, 1, false, "", false},
        SwitchCase{"receive_one", {"/E1"}, 2, false, "", false},
        SwitchCase{"unknown_slash_is_a_file_name", {"/X"}, 0, true, "/X", false},
        SwitchCase{"umlaut_file_name", {"M\xFCller.dat"}, 0, true, "MUELLER.DAT", false},
        SwitchCase{"later_file_name_wins", {"a.dat", "/S3", "b.dat"}, 1, true, "B.DAT", false},
        SwitchCase{"rejected_s2", {"/s2"}, 0, false, "", true},
        SwitchCase{"rejected_e2_keeps_other_switches", {"/E3", "/E2"}, 2, false, "", true},
        SwitchCase{"language_code_is_a_file_name", {"/E3", "eng_"}, 2, true, "ENG_", false},
        SwitchCase{"language_switch_is_a_file_name", {"-language"}, 0, true, "-LANGUAGE", false},
        SwitchCase{
            "path_upper_cased", {"/S", "/home/anna/zum.dat"}, 1, true, "/HOME/ANNA/ZUM.DAT", false},
        SwitchCase{"sharp_s",
                   {"Stra\xDF"
                    "e.txt"},
                   0,
                   true,
                   "STRASSE.TXT",
                   false},
        // Only ASCII letters are upper-cased: "/\xE9" "3" is no switch and keeps its letter.
        SwitchCase{"accented_is_no_switch",
                   {"/\xE9"
                    "3"},
                   0,
                   true,
                   "/\xE9"
                   "3",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Switches, RejectedSwitchMessageHasTheSwitchUpperCased)
{
    // Lower-case switches appear upper-cased in the rejection text.
    const SwitchPlan plan = ParseSwitches({"/s2", "/e2"});
    ASSERT_EQ(plan.actions.size(), 2u);
    EXPECT_EQ(plan.actions[0].kind, SwitchKind::Rejected);
    const MessageCatalog messages = DefaultMessageCatalog();
    EXPECT_EQ(messages.Text(Msg::RejectedSwitch, {plan.actions[0].text}),
              "Parameter /S2 nicht bekannt");
    EXPECT_EQ(messages.Text(Msg::RejectedSwitch, {plan.actions[1].text}),
              "Parameter /E2 nicht bekannt");
}

TEST(Switches, DirectionSwitchesCarryCaptionItemAndPage)
{
    struct Row {
        SwitchKind kind;
        const char* caption;
        int item;
        const char* page;
    } rows[] = {
        {SwitchKind::ReceiveZiv1993, "Quorix Tranzor nach ZIV 1993", 1, "VOM"},
        {SwitchKind::ReceiveZiv2000, "Quorix Tranzor nach ZIV 2000", 0, "VOM"},
        {SwitchKind::SendZiv1993, "Quorix Tranzor nach ZIV 1993", 1, "ZUM"},
        {SwitchKind::SendZiv2000, "Quorix Tranzor nach ZIV 2000", 0, "ZUM"},
    };
    // ZIV 1993 switches carry item 1 and ZIV 2000 switches item 0. Receiving opens page VOM and
    // sending opens page ZUM, with one caption for each ZIV year.
    for (const Row& r : rows) {
        EXPECT_EQ(SwitchCaption(r.kind, DefaultMessageCatalog()), r.caption);
        EXPECT_EQ(SwitchZivItem(r.kind), r.item);
        EXPECT_EQ(SwitchNotebookPage(r.kind), r.page);
    }
}

TEST(Switches, TranslationEditorOnlyForExactFirstArgument)
{
    // The match is case-sensitive and looks only at the first argument; an empty list never asks
    // for the editor.
    EXPECT_TRUE(WantsTranslationEditor({"-LANGUAGE"}));
    EXPECT_TRUE(WantsTranslationEditor({"-LANGUAGE", "/E3"}));
    EXPECT_FALSE(WantsTranslationEditor({"-language"}));
    EXPECT_FALSE(WantsTranslationEditor({"/E3", "-LANGUAGE"}));
    EXPECT_FALSE(WantsTranslationEditor({}));
}

TEST(Switches, LanguageSettingsFileNameCutsBeforeExe)
{
    // The directory part is dropped and the name is cut at .exe in any letter case, so
    // TRANZOR.EXE.bak gives TRANZOR.INI. A name without .exe keeps all its text. .INI is then
    // appended.
    EXPECT_EQ(LanguageSettingsFileName("/opt/tranzor/tranzor"), "tranzor.INI");
    EXPECT_EQ(LanguageSettingsFileName("C:\\Programme\\Tranzor.exe"), "Tranzor.INI");
    EXPECT_EQ(LanguageSettingsFileName("TRANZOR.EXE.bak"), "TRANZOR.INI");
    EXPECT_EQ(LanguageSettingsFileName("tda.Exe"), "tda.INI");
}

TEST(ComportEntries, PortNumberFromFourthAndFifthCharacter)
{
    struct Row {
        const char* entry;
        int port;
    } rows[] = {{"COM3", 3},    {"COM12", 12},  {"COM1 (USB-Kabel)", 1},
                {"COM99x", 99}, {"COM123", 12}, {"COM", 0},
                {"", 0},        {"COMx7", 7}};
    // Only the characters at positions four and five are read, and only their digits count. COM123
    // gives 12, COMx7 gives 7, COM1 (USB-Kabel) gives 1, and a string too short gives 0.
    for (const Row& r : rows)
        EXPECT_EQ(PortNumberOfEntry(r.entry), r.port) << r.entry;
}

TEST(ComportEntries, FindsFirstEntryWithThePort)
{
    const std::vector<std::string> entries = {"COM1", "COM3", "COM3 (USB)", "COM12"};
    // The first matching index wins, so COM3 at index 1 is found before COM3 (USB) at index 2. No
    // match, or an empty list, gives -1.
    EXPECT_EQ(FindPortEntry(entries, 3), 1);
    EXPECT_EQ(FindPortEntry(entries, 12), 3);
    EXPECT_EQ(FindPortEntry(entries, 2), -1);
    EXPECT_EQ(FindPortEntry({}, 1), -1);
}

} // namespace
