// The settings file as the configuration page loads, saves, discards and
// restores it, and the save question on the speed bar.
#include "main_window_fixture.h"

#include "app/design_colours.h"
#include "config/settings.h"
#include "device/ttda.h"
#include "platform/qt/cp1252.h"
#include "serial/tserial.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The text of the question the save button asks.
const std::string kSaveQuestion = "Konfiguration speichern?";

std::string ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened reads as "<missing>". The caller can then check that no file
    // was written, and any comparison with expected contents fails.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    // Truncate replaces any older content. A failed open ends only this helper, not the calling
    // test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string Fixture(const char* name)
{
    return ReadBytes(std::string(TEST_FIXTURE_DIR) + "/" + name);
}

// The [Main] section with the given lines, CR LF ended.
std::string MainSection(std::initializer_list<const char*> lines)
{
    // For example, {"Comport=3"} gives "[Main]\r\nComport=3\r\n".
    std::string text = "[Main]\r\n";
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

class SettingsPage : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Both flags are cleared before each test, so the checks on them show only what the loaded
        // file sets.
        session->disclaimAccepted = false;
        session->winChim = false;
    }

    std::string IniPath() const { return Home() + "TRANZOR.INI"; }
    void WriteIni(const std::string& bytes) { WriteBytes(IniPath(), bytes); }
    std::string Ini() const { return ReadBytes(IniPath()); }

    std::vector<std::string> Questions() const
    {
        // Only the question texts, in the order they were asked. Info and error boxes are skipped.
        std::vector<std::string> asked;
        for (const ShownMessage& m : messages)
            if (m.kind == MessageKind::Question)
                asked.push_back(m.text);
        return asked;
    }
};

TEST_F(SettingsPage, NoFileGivesTheDefaults)
{
    auto form = Start();
    auto& ui = form->ui();
    // The defaults when no settings file exists: port 1 and a port delay of 0.
    EXPECT_EQ(form->session().portNumber, 1);
    EXPECT_EQ(form->Protocol().PortNumber, 1);
    EXPECT_EQ(form->Protocol().PortDelay, 0);
    EXPECT_EQ(ToCp1252(ui.EditTrennzeichen->currentText()), "Semikolon");
    EXPECT_EQ(ToCp1252(ui.EditStringDelim->currentText()), "kein");
    EXPECT_EQ(ToCp1252(ui.EditDeziPunkt->currentText()), "Komma");
    EXPECT_FALSE(ui.CBoxDiagnose->isChecked());
    EXPECT_EQ(ui.EditDiagnose->text(), "Diagf");
    EXPECT_EQ(ui.RadioGrpZIV->itemIndex(), 1);
    EXPECT_FALSE(form->session().ziv2000Mode);
    EXPECT_FALSE(ui.CBoxBrenninName->isChecked());
    EXPECT_FALSE(ui.CBoxMaxBaut->isChecked());
    EXPECT_TRUE(ui.CBoxSemikol->isChecked());
    EXPECT_FALSE(ui.cBAutoende->isChecked());
    EXPECT_FALSE(session->disclaimAccepted);
    EXPECT_FALSE(session->winChim);
    EXPECT_FALSE(session->diagnoseOn);
    EXPECT_FALSE(session->configModified);
    EXPECT_EQ(Ini(), "<missing>") << "loading creates no file";
}

TEST_F(SettingsPage, EveryKeyReachesItsControlOrFlag)
{
    // Every key the page reads, each with a value other than its default.
    WriteIni(MainSection({"Comport=3", "Trennzeichen=4", "Delimter=2", "Dezipunkt=0", "Diag=1",
                          "Diagnose=Probe", "Protokoll=0", "BrennInName=1", "Max=1", "TDATIME=250",
                          "Disclaim=1", "TrennzeichenVom=0", "AutoEnde=1", "WinChim=7"}));
    auto form = Start();
    auto& ui = form->ui();
    EXPECT_EQ(form->session().portNumber, 3);
    EXPECT_EQ(form->Protocol().PortNumber, 3);
    // TDATIME becomes the protocol's port delay.
    EXPECT_EQ(form->Protocol().PortDelay, 250);
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), 4);
    EXPECT_EQ(ui.EditStringDelim->currentIndex(), 2);
    EXPECT_EQ(ui.EditDeziPunkt->currentIndex(), 0);
    EXPECT_TRUE(ui.CBoxDiagnose->isChecked());
    EXPECT_EQ(ui.EditDiagnose->text(), "Probe");
    // Protokoll=0 selects the first radio item and turns on the ZIV 2000 mode. That mode changes
    // the caption and disables the format group.
    EXPECT_EQ(ui.RadioGrpZIV->itemIndex(), 0);
    EXPECT_TRUE(form->session().ziv2000Mode);
    EXPECT_EQ(form->Caption(), "Quorix Tranzor  nach ZIV 2000");
    EXPECT_FALSE(ui.GrpBoxFormate->isEnabled());
    EXPECT_TRUE(ui.CBoxBrenninName->isChecked());
    EXPECT_TRUE(ui.CBoxMaxBaut->isChecked());
    EXPECT_TRUE(session->disclaimAccepted);
    // TrennzeichenVom=0 leaves the semicolon box unchecked.
    EXPECT_FALSE(ui.CBoxSemikol->isChecked());
    EXPECT_TRUE(ui.cBAutoende->isChecked());
    EXPECT_TRUE(session->winChim) << "any non-zero value is true";
    // The start-up runs the diagnosis rule once on the loaded box.
    EXPECT_TRUE(session->diagnoseOn);
    EXPECT_FALSE(ui.EditDiagnose->isReadOnly());
    EXPECT_FALSE(session->configModified);
}

TEST_F(SettingsPage, FreshSaveWritesTheKeysInTheirOrder)
{
    auto form = Start();
    // answer is left untouched, so the question is answered Yes and the file is written.
    form->ui().BtnSpeichern->click();
    EXPECT_EQ(Questions(), std::vector<std::string>{kSaveQuestion});
    // A fresh save writes exactly these keys, in this order. Disclaim, TDATIME and WinChim are not
    // among them.
    EXPECT_EQ(Ini(), MainSection({"Comport=1", "Trennzeichen=2", "Delimter=0", "Dezipunkt=1",
                                  "Diag=0", "Diagnose=Diagf", "Protokoll=1", "BrennInName=0",
                                  "Max=0", "TrennzeichenVom=1", "AutoEnde=0"}));
    EXPECT_FALSE(session->configModified);
}

TEST_F(SettingsPage, DiagnoseNameIsShownWithItsBlanksAndSavedTrimmed)
{
    // The quotes let the value keep its leading and trailing blanks.
    WriteIni(MainSection({"Diagnose=\"  Diagf \""}));
    auto form = Start();
    auto& ui = form->ui();
    EXPECT_EQ(ui.EditDiagnose->text(), "  Diagf ");
    ui.BtnSpeichern->click();
    // The file gets the name trimmed and without quotes.
    EXPECT_NE(Ini().find("\r\nDiagnose=Diagf\r\n"), std::string::npos) << Ini();
    EXPECT_EQ(ui.EditDiagnose->text(), "  Diagf ") << "the field keeps what it shows";
}

TEST_F(SettingsPage, LongDiagnoseNameFromTheFileIsShownWhole)
{
    // A name of 100000 characters, far above the ten characters that typing allows.
    const std::string name(100000, 'D');
    WriteIni(MainSection({("Diagnose=" + name).c_str()}));
    auto form = Start();
    EXPECT_EQ(ToCp1252(form->ui().EditDiagnose->text()), name);
    form->ui().BtnSpeichern->click();
    EXPECT_NE(Ini().find("Diagnose=" + name + "\r\n"), std::string::npos);

    // Names typed after the standard values stop at ten characters again.
    form->ui().BtnStandard->click();
    // After Standard, maxLength is back at 10.
    EXPECT_EQ(form->ui().EditDiagnose->maxLength(), 10);
}

TEST_F(SettingsPage, TypingNeverLengthensALongNameFromTheFile)
{
    // A name of 15 characters, with diagnosis on, so the field is editable.
    WriteIni(MainSection({"Diag=1", "Diagnose=ABCDEFGHIJKLMNO"}));
    auto form = Start();
    QLineEdit* field = form->ui().EditDiagnose;
    ASSERT_FALSE(field->isReadOnly());
    // The cursor goes to the end without selecting, so the keys act there.
    field->end(false);

    QTest::keyClick(field, Qt::Key_X);
    EXPECT_EQ(field->text(), "ABCDEFGHIJKLMNO") << "already over ten: no room";
    // Six backspaces take the 15 characters down to 9.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    ASSERT_EQ(field->text(), "ABCDEFGHI");
    // Of "123" only the '1' fits, since the limit is ten characters.
    QTest::keyClicks(field, "123");
    EXPECT_EQ(field->text(), "ABCDEFGHI1") << "once shortened, typing stops at ten";
}

TEST_F(SettingsPage, AnsweringNoShowsTheSavedSeparatorAgain)
{
    WriteIni(MainSection({"Trennzeichen=1"}));
    const std::string before = Ini();
    auto form = Start();
    auto& ui = form->ui();
    ui.BtKonfig->click();
    // Item 3 replaces the saved item 1 and marks the settings modified.
    Pick(ui.EditTrennzeichen, 3);
    ASSERT_TRUE(session->configModified);

    answer = false;
    // No discards the change and reads the file again, so the list shows the saved item once more.
    ui.BtnSpeichern->click();
    EXPECT_EQ(Questions(), std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(ToCp1252(ui.EditTrennzeichen->currentText()), "Komma");
    EXPECT_FALSE(session->configModified);
    EXPECT_EQ(Ini(), before) << "discarding writes nothing";
}

TEST_F(SettingsPage, StandardThenNoRestoresTheFileValues)
{
    WriteIni(MainSection({"Trennzeichen=0", "Delimter=1", "Dezipunkt=0", "Diag=1", "Diagnose=Abc",
                          "TrennzeichenVom=1"}));
    auto form = Start();
    auto& ui = form->ui();
    ui.BtKonfig->click();
    // Standard resets the page to its defaults, for example separator item 2, without writing the
    // file.
    ui.BtnStandard->click();
    ASSERT_EQ(ui.EditTrennzeichen->currentIndex(), 2);
    ASSERT_TRUE(session->configModified);
    EXPECT_TRUE(messages.empty()) << "Standard asks nothing and writes nothing";

    answer = false;
    // Answering No reads the file again and brings back every value it holds.
    ui.BtnSpeichern->click();
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), 0);
    EXPECT_EQ(ui.EditStringDelim->currentIndex(), 1);
    EXPECT_EQ(ui.EditDeziPunkt->currentIndex(), 0);
    EXPECT_TRUE(ui.CBoxDiagnose->isChecked());
    EXPECT_EQ(ui.EditDiagnose->text(), "Abc");
    EXPECT_TRUE(ui.CBoxSemikol->isChecked());
    EXPECT_FALSE(session->configModified);
}

TEST_F(SettingsPage, SpeichernAsksAlsoWithoutChanges)
{
    auto form = Start();
    answer = false;
    // Each press asks, even with nothing changed, so two presses give two questions.
    form->ui().BtnSpeichern->click();
    form->ui().BtnSpeichern->click();
    EXPECT_EQ(Questions().size(), 2u);
}

TEST_F(SettingsPage, HandEditedKeysAndSectionsSurviveEverySave)
{
    WriteIni(Fixture("hand_edited.ini"));
    auto form = Start();
    auto& ui = form->ui();
    // The fixture's port key is spelled in another case and still gives port 4.
    EXPECT_EQ(form->session().portNumber, 4) << "key names are read without regard to case";
    EXPECT_EQ(form->Protocol().PortDelay, 250);
    EXPECT_TRUE(session->winChim);
    EXPECT_TRUE(session->disclaimAccepted);

    ui.BtKonfig->click();
    Pick(ui.EditTrennzeichen, 3);
    ui.BtnSpeichern->click();
    // The saved file must match the fixture byte for byte: only the changed key differs, and the
    // hand-edited keys and sections stay.
    const std::string expected = Fixture("hand_edited_saved.ini");
    EXPECT_EQ(Ini(), expected);

    // A second and third save change nothing more.
    ui.BtnSpeichern->click();
    ui.BtnSpeichern->click();
    EXPECT_EQ(Ini(), expected);
}

TEST_F(SettingsPage, SaveOfAnUntidyFileChangesOnlyTheChangedKey)
{
    // Garbage lines, binary bytes, a duplicate key and a long value: the
    // load keeps to the defaults and the first occurrence, and a save
    // touches nothing but the keys it writes.
    const std::string longName(100000, 'x');
    std::string original = "\x01\x02 garbage \xFF\xFE\r\n"
                           "[Main]\r\n"
                           "Comport=2\r\n"
                           "kein Schl\xFC"
                           "ssel\r\n"
                           "Trennzeichen=1\r\n"
                           "Trennzeichen=4\r\n"
                           "Delimter=0\r\n"
                           "Dezipunkt=1\r\n"
                           "Diag=0\r\n"
                           "Diagnose=" +
                           longName +
                           "\r\n"
                           "Protokoll=1\r\n"
                           "BrennInName=0\r\n"
                           "Max=0\r\n"
                           "TDATIME=zwei\r\n"
                           "TrennzeichenVom=1\r\n"
                           "AutoEnde=0\r\n"
                           "\x80\x81\x82=\x83\r\n"
                           "[Leer\r\n";
    // The length 11 keeps the three embedded NUL bytes. Building the string from the char pointer
    // alone would stop at the first NUL.
    original += std::string("\0\0\0binary\r\n", 11);
    WriteIni(original);
    auto form = Start();
    auto& ui = form->ui();
    // Of the two Trennzeichen lines, the first, with value 1, is used.
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), 1) << "the first of two keys counts";
    EXPECT_EQ(form->Protocol().PortDelay, 0) << "a value that is no number gives the default";

    ui.BtKonfig->click();
    Pick(ui.EditTrennzeichen, 3);
    ui.BtnSpeichern->click();
    std::string expected = original;
    const std::string from = "Trennzeichen=1\r\n";
    // find returns the first occurrence, so only the line the load used is expected to change.
    expected.replace(expected.find(from), from.size(), "Trennzeichen=3\r\n");
    // EXPECT_TRUE on == prints only the message on failure, not the two long files.
    EXPECT_TRUE(Ini() == expected) << "the save changed more than the separator";
}

TEST_F(SettingsPage, WriteFailureIsShownAndKeepsTheChangeUnsaved)
{
    auto form = Start();
    // A folder comes in the file's place: it can be neither read nor replaced.
    ASSERT_TRUE(QDir(QString::fromStdString(Home())).mkdir("TRANZOR.INI"));
    auto& ui = form->ui();
    ui.BtKonfig->click();
    Pick(ui.EditTrennzeichen, 3);

    ui.BtnSpeichern->click();
    // The question comes first. Answered Yes, it leads to the write error.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    EXPECT_EQ(messages[1].kind, MessageKind::Error);
    EXPECT_EQ(messages[1].text, "In " + IniPath() + " kann nicht geschrieben werden");
    EXPECT_TRUE(session->configModified);
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), 3) << "the change stays in the controls";

    // Still unsaved: the speed bar asks again and stays.
    ui.BtSelectvom->click();
    EXPECT_EQ(Questions().size(), 2u);
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabKonfig);
}

// --- the save question on the speed bar ---------------------------------------------

struct DirectionCase {
    // name gives the test its name, button fetches the speed-bar button from the form, and page is
    // what NotebookPage must report after the switch.
    const char* name;
    QAbstractButton* (*button)(Ui::TFormMain&);
    const char* page;
};

class SpeedBarQuestion : public SettingsPage,
                         public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(SpeedBarQuestion, ChangedSettingIsAskedAboutAndTheNextPressChangesThePage)
{
    const DirectionCase& c = GetParam();
    auto form = Start();
    auto& ui = form->ui();
    QAbstractButton* direction = c.button(ui);
    ui.BtKonfig->click();
    // Item 0 differs from the default item 2, so it counts as a change.
    Pick(ui.EditTrennzeichen, 0);

    // The first press asks and saves, but stays on the configuration page without checking the
    // direction button.
    direction->click();
    EXPECT_EQ(Questions(), std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabKonfig);
    EXPECT_TRUE(ui.BtKonfig->isChecked());
    EXPECT_FALSE(direction->isChecked());
    EXPECT_NE(Ini().find("\r\nTrennzeichen=0\r\n"), std::string::npos) << "answered Yes: saved";

    // The settings are now saved, so the second press switches the page without asking.
    direction->click();
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabDaten);
    EXPECT_EQ(form->NotebookPage(), c.page);

    // Settings without a handler of their own are used but neither asked
    // about nor saved.
    ui.BtKonfig->click();
    ui.CBoxMaxBaut->click();
    ui.cBAutoende->click();
    direction->click();
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabDaten);
    // The box clicks were not saved, so the file still holds Max=0.
    EXPECT_NE(Ini().find("\r\nMax=0\r\n"), std::string::npos);
}

// The lambdas capture nothing, so they convert to the function pointer of DirectionCase.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SpeedBarQuestion,
    ::testing::Values(
        DirectionCase{"vom", [](Ui::TFormMain& ui) -> QAbstractButton* { return ui.BtSelectvom; },
                      "VOM"},
        DirectionCase{"zum", [](Ui::TFormMain& ui) -> QAbstractButton* { return ui.btSelectZum; },
                      "ZUM"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPage, NoToTheSpeedBarQuestionDiscardsAndStays)
{
    WriteIni(MainSection({"Trennzeichen=1"}));
    auto form = Start();
    auto& ui = form->ui();
    ui.BtKonfig->click();
    // Item 4 replaces the file's item 1.
    Pick(ui.EditTrennzeichen, 4);
    answer = false;
    ui.btSelectZum->click();
    // No discards and stays. The list shows the file's item 1 again and nothing counts as
    // modified.
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabKonfig);
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), 1);
    EXPECT_FALSE(session->configModified);
}

// --- values that do not fit their control ---------------------------------------------

struct RangeCase {
    // A single [Main] line, and the index each control must show after loading it. -1 means no
    // selection.
    const char* name;
    const char* line;
    int trennzeichen;
    int delimter;
    int dezipunkt;
    int protokoll;
};

class OutOfRange : public SettingsPage, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OutOfRange, LeavesTheListWithoutSelection)
{
    const RangeCase& c = GetParam();
    WriteIni(MainSection({c.line}));
    auto form = Start();
    auto& ui = form->ui();
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), c.trennzeichen);
    EXPECT_EQ(ui.EditStringDelim->currentIndex(), c.delimter);
    EXPECT_EQ(ui.EditDeziPunkt->currentIndex(), c.dezipunkt);
    EXPECT_EQ(ui.RadioGrpZIV->itemIndex(), c.protokoll);
}

// A value that is no number, such as "abc", leaves the default item 2. Protokoll=7 still shows
// item 1, while Protokoll=-1 shows no item.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRange,
    ::testing::Values(RangeCase{"separator_too_high", "Trennzeichen=5", -1, 0, 1, 1},
                      RangeCase{"separator_negative", "Trennzeichen=-1", -1, 0, 1, 1},
                      RangeCase{"separator_not_a_number", "Trennzeichen=abc", 2, 0, 1, 1},
                      RangeCase{"delimiter_too_high", "Delimter=3", 2, -1, 1, 1},
                      RangeCase{"decimal_too_high", "Dezipunkt=2", 2, 0, -1, 1},
                      RangeCase{"protocol_above_one", "Protokoll=7", 2, 0, 1, 1},
                      RangeCase{"protocol_negative", "Protokoll=-1", 2, 0, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPage, NegativeProtocolLeavesTheZivModeAsItWas)
{
    WriteIni(MainSection({"Protokoll=0"}));
    auto form = Start();
    ASSERT_TRUE(form->session().ziv2000Mode);
    WriteIni(MainSection({"Protokoll=-1"}));
    // The file is loaded again into the running window, without a new start.
    form->LoadConfig();
    EXPECT_EQ(form->ui().RadioGrpZIV->itemIndex(), -1);
    // The mode from the first load stays, and so does its caption.
    EXPECT_TRUE(form->session().ziv2000Mode);
    EXPECT_EQ(form->Caption(), "Quorix Tranzor  nach ZIV 2000");
}

TEST_F(SettingsPage, ListWithoutSelectionIsSavedAsNoSelection)
{
    WriteIni(MainSection({"Trennzeichen=9"}));
    auto form = Start();
    // The list with no selection is saved as -1, and loading -1 gives no selection again.
    form->ui().BtnSpeichern->click();
    EXPECT_NE(Ini().find("\r\nTrennzeichen=-1\r\n"), std::string::npos) << Ini();
    form->LoadConfig();
    EXPECT_EQ(form->ui().EditTrennzeichen->currentIndex(), -1);
}

// --- the port map and the protocol object ----------------------------------------------

TEST_F(SettingsPage, PortsSectionPointsComNumbersAtDevices)
{
    // [Ports] sends COM7 to a pseudo-terminal path, and Comport=7 makes it the port in use.
    WriteIni(MainSection({"Comport=7"}) + "[Ports]\r\nCOM7=/dev/pts/41\r\n");
    auto form = Start();
    EXPECT_EQ(form->session().portMap.DevicePath(7), "/dev/pts/41");
    auto& serial = dynamic_cast<TSerial&>(form->Protocol().Serial());
    // The serial object's own map must hold the same entry as the session's map.
    EXPECT_EQ(serial.GetPortMap().DevicePath(7), "/dev/pts/41");
    EXPECT_EQ(form->Protocol().PortNumber, 7);

    // A discard reads the file again, port entries included.
    WriteIni(MainSection({"Comport=8"}) + "[Ports]\r\nCOM8=/dev/pts/42\r\n");
    answer = false;
    // No discards the changes and reads the rewritten file, [Ports] included. The session, the
    // serial map and the protocol object all take the new port.
    form->ui().BtnSpeichern->click();
    EXPECT_EQ(form->session().portMap.DevicePath(8), "/dev/pts/42");
    EXPECT_EQ(serial.GetPortMap().DevicePath(8), "/dev/pts/42");
    EXPECT_EQ(form->Protocol().PortNumber, 8);
}

TEST_F(SettingsPage, DiscardShowsTheFilesPortInTheListAgain)
{
    WriteIni(MainSection({"Comport=1"}));
    auto form = Start();
    auto& ui = form->ui();
    // The list is refilled by hand with two ports, so the pick below can choose COM5.
    ui.EditComport->clear();
    ui.EditComport->addItems({"COM1", "COM5"});
    form->SelectComportEntry();
    ui.BtKonfig->click();
    Pick(ui.EditComport, 1);
    // The separator change gives the discard something to throw away, along with the port pick.
    Pick(ui.EditTrennzeichen, 0);
    ASSERT_EQ(form->session().portNumber, 5);

    answer = false;
    // The discard brings back the file's port 1 in the session, in the protocol object and in the
    // list.
    ui.BtnSpeichern->click();
    EXPECT_EQ(form->session().portNumber, 1);
    EXPECT_EQ(form->Protocol().PortNumber, 1);
    EXPECT_EQ(ui.EditComport->currentText(), "COM1") << "the list shows the port in use";
}

TEST_F(SettingsPage, PickedPortReachesTheProtocolObject)
{
    auto form = Start();
    auto& ui = form->ui();
    ui.EditComport->clear();
    ui.EditComport->addItems({"COM1", "COM5"});
    // The pick alone sets the protocol's port, without marking the settings modified.
    Pick(ui.EditComport, 1);
    EXPECT_EQ(form->Protocol().PortNumber, 5);
    EXPECT_FALSE(session->configModified);
}

// --- paths with letters outside ASCII --------------------------------------------------

TEST_F(SettingsPage, ProgramFolderWithAnUmlautShowsAndSavesRight)
{
    const QString folder = home.path() + QString::fromUtf8("/j\u00fcrgen");
    ASSERT_TRUE(QDir().mkpath(folder));
    // encodeName gives the file system's spelling of the folder. The settings file is written
    // under that spelling.
    const std::string native = QFile::encodeName(folder).toStdString() + "/";
    // TRANZOR_HOME points the program's home at the folder with the umlaut.
    qputenv("TRANZOR_HOME", QFile::encodeName(folder));
    WriteBytes(native + "TRANZOR.INI", MainSection({"Trennzeichen=0"}));

    auto form = Start();
    auto& ui = form->ui();
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), 0) << "the file is found in that folder";
    // The controls show the folder as Unicode text.
    EXPECT_EQ(ui.EditDestfile->text(), folder + "/VOM.DAT");
    EXPECT_EQ(ui.EditFilename->text(), folder + "/ZUM.DAT");
    EXPECT_EQ(ui.EditDestfile->initialDir(), folder + "/");
    // Inside the program a path is CP1252 text; the platform layer spells
    // it for the file system.
    EXPECT_EQ(form->DestFilePath(), ToCp1252(folder) + "/VOM.DAT");
    EXPECT_EQ(form->SourceFilePath(), ToCp1252(folder) + "/ZUM.DAT");
    EXPECT_EQ(form->session().options.destFile, form->DestFilePath());

    // The write error names the folder in the program's code page.
    QFile::remove(QString::fromStdString(native + "TRANZOR.INI"));
    ASSERT_TRUE(QDir(folder).mkdir("TRANZOR.INI"));
    // SaveConfig is called directly, so no question comes before the error.
    form->SaveConfig();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              "In " + ToCp1252(folder) + "/TRANZOR.INI kann nicht geschrieben werden");
}

TEST_F(SettingsPage, SwitchFileNameKeepsItsUpperCasedForm)
{
    // The umlaut of the switch's file name appears as "UE" in the upper-cased name, both in the
    // control and in the path the runs use.
    auto form = Start({"/E3", "m\u00fcller.dat"});
    EXPECT_EQ(form->ui().EditDestfile->text(), "MUELLER.DAT");
    EXPECT_EQ(form->DestFilePath(), "MUELLER.DAT");
}

} // namespace

// --- what the transfers see of the page -----------------------------------------------------

// The runs read the settings from the session, never from a widget: every way
// a control changes (the user, the settings file, a switch, "Standard") must
// reach the session before the next transfer.
TEST_F(SettingsPage, EveryControlTheRunsUseReachesTheSession)
{
    auto form = Start();
    auto& ui = form->ui();
    const RunOptions& options = form->session().options;

    // Each check follows its change immediately, so the session must update when the control
    // changes, not on save.
    ui.cBAutoende->setChecked(!ui.cBAutoende->isChecked());
    EXPECT_EQ(options.autoEnd, ui.cBAutoende->isChecked());
    ui.CBoxMaxBaut->setChecked(!ui.CBoxMaxBaut->isChecked());
    EXPECT_EQ(options.maxBaudRate, ui.CBoxMaxBaut->isChecked());
    ui.CBoxSemikol->setChecked(!ui.CBoxSemikol->isChecked());
    EXPECT_EQ(options.semicolonBox, ui.CBoxSemikol->isChecked());
    ui.EditTrennzeichen->setCurrentIndex(3);
    ui.EditDeziPunkt->setCurrentIndex(0);
    ui.EditStringDelim->setCurrentIndex(2);
    // FromCp1252 turns the byte text into the field's text. The session must hold the same bytes
    // again.
    ui.EditDiagnose->setText(FromCp1252("Pr\xFC"
                                        "f"));
    EXPECT_EQ(options.formatControls.separatorItem, 3);
    EXPECT_EQ(options.formatControls.decimalItem, 0);
    EXPECT_EQ(options.formatControls.stringDelimiterItem, 2);
    EXPECT_EQ(options.formatControls.diagnoseText, "Pr\xFC"
                                                   "f");
    ui.EditDestfile->setText(FromCp1252(Home() + "Ausgabe.DAT"));
    EXPECT_EQ(options.destFile, Home() + "Ausgabe.DAT");
    ui.EditFilename->setText(FromCp1252(Home() + "Kunden.DAT"));
    EXPECT_EQ(options.sourceFile, Home() + "Kunden.DAT");

    // Standard must reset the session's options as well as the controls.
    form->BtnStandardClick();
    EXPECT_EQ(options.formatControls.separatorItem, 2);
    EXPECT_EQ(options.formatControls.stringDelimiterItem, 0);
    EXPECT_EQ(options.formatControls.decimalItem, 1);
    EXPECT_EQ(options.formatControls.diagnoseText, "Diagf");
    EXPECT_FALSE(options.semicolonBox);
}

TEST_F(SettingsPage, SettingsFileAndSwitchesReachTheSession)
{
    WriteBytes(Home() + "TRANZOR.INI", MainSection({"Max=1", "AutoEnde=1", "TrennzeichenVom=1",
                                                    "Trennzeichen=0", "Diagnose=Probe"}));
    {
        auto form = Start();
        const RunOptions& options = form->session().options;
        EXPECT_TRUE(options.maxBaudRate);
        EXPECT_TRUE(options.autoEnd);
        EXPECT_TRUE(options.semicolonBox);
        EXPECT_EQ(options.formatControls.separatorItem, 0);
        EXPECT_EQ(options.formatControls.diagnoseText, "Probe");
        EXPECT_EQ(options.destFile, Home() + "VOM.DAT");
    }
    // "/S1" forces the fixed-length settings.
    auto form = Start({"/S1"});
    const RunOptions& options = form->session().options;
    // With /S1 the separator is item 4, which overrides the file's item 0, and the semicolon box
    // is off.
    EXPECT_EQ(options.formatControls.separatorItem, 4);
    EXPECT_EQ(options.formatControls.stringDelimiterItem, 0);
    EXPECT_EQ(options.formatControls.decimalItem, 1);
    EXPECT_FALSE(options.semicolonBox);
}
