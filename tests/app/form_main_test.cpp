/*
 * Drives the main window through the MainWindowTest fixture: Start builds and shows a window for
 * the given command-line arguments over the shared session, and the tests then act on its widgets
 * and check the window, the session and the messages the fixture records. Settings changes are
 * tracked in session->configModified, which switches leave false, user edits set, and entering the
 * settings page or a held-back direction press clears. Timer2Timer is called directly so the
 * delayed automatic run can be stepped tick by tick, and file dialogs go through an injected
 * runner instead of a real dialog.
 */
#include "main_window_fixture.h"

#include "app/design_colours.h"
#include "app/message_lists.h"
#include "app/str_holder.h"
#include "platform/qt/cp1252.h"

#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

using MainWindowStartUp = MainWindowTest;

// A plain start: no switches, so no automatic target, default file names in the program folder,
// and the start delay already running on a one-second timer.
TEST_F(MainWindowStartUp, StartsIdleOnTheStartPage)
{
    auto form = Start();
    auto& ui = form->ui();
    EXPECT_EQ(form->Caption(), "Quorix Tranzor");
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabStart);
    // The tab bar stays hidden; pages change only through the speed bar and the switches, as the
    // later tests do.
    EXPECT_FALSE(ui.PageControl->tabBar()->isVisible());
    EXPECT_EQ(form->session().programDir, Home());
    EXPECT_EQ(ToCp1252(ui.EditFilename->text()), Home() + "ZUM.DAT");
    EXPECT_EQ(ToCp1252(ui.EditDestfile->text()), Home() + "VOM.DAT");
    EXPECT_EQ(ToCp1252(ui.EditFilename->initialDir()), Home());
    EXPECT_EQ(ToCp1252(ui.EditDestfile->initialDir()), Home());
    EXPECT_EQ(form->session().autoTarget, AutoTarget::None);
    // With two ticks left, the run begins on the third Timer2 tick, about three seconds after
    // start (see DelayedStart).
    EXPECT_EQ(form->StartDelayTicks, 2);
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_EQ(form->Timer2->interval(), 1000);
    EXPECT_FALSE(form->QuitAfterStart);
    EXPECT_FALSE(session->configModified);
    // No message was recorded, so a plain start asks nothing of the user.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form->LanguageSettingsFile, "app_tests.INI");
}

TEST_F(MainWindowStartUp, HasEveryDesignedComponentByName)
{
    auto form = Start();
    const char* names[] = {"SpeedBar1",
                           "BtSelectvom",
                           "btSelectZum",
                           "BtKonfig",
                           "BtEnde",
                           "PageControl",
                           "TabStart",
                           "Image1",
                           "TabDaten",
                           "Notebook",
                           "VOM",
                           "ZUM",
                           "LabelVomMEss",
                           "LabelzumMess",
                           "EditDestfile",
                           "EditFilename",
                           "BtnVom",
                           "BtnZum",
                           "EditNr",
                           "Progress",
                           "EditMsg",
                           "LabelZeit",
                           "StatusBarZeit",
                           "cBAutoende",
                           "BtnMainAbbruch",
                           "TabKonfig",
                           "LabelDateiform",
                           "GrpBoxFormate",
                           "EditTrennzeichen",
                           "EditStringDelim",
                           "EditDeziPunkt",
                           "CBoxDiagnose",
                           "EditDiagnose",
                           "CBoxSemikol",
                           "BtnStandard",
                           "LabelComKofi",
                           "LabelKeinUSBCable",
                           "EditComport",
                           "CBoxMaxBaut",
                           "LabelZIVProto",
                           "RadioGrpZIV",
                           "BtnSpeichern",
                           "GrpBoxDemo",
                           "CBoxBrenninName",
                           "CBoxKuNrTausch",
                           "TabTda",
                           "MemoDaten",
                           "MemoInfo",
                           "BtnErzeugen",
                           "BtnStatus",
                           "BtnOpen",
                           "BtnAbbruchTDA",
                           "BtnOKTDA",
                           "RxMainMenu1",
                           "mnExit",
                           "MnKonfig",
                           "mnHilfe",
                           "mnProgramm",
                           "Sprache1",
                           "StrHolderMsgdlg",
                           "StrHolderMain",
                           "StrHolderTDaError",
                           "Timer2"};
    // findChild searches all descendants by object name, so each designed name must be set as an
    // objectName.
    for (const char* name : names)
        EXPECT_NE(form->findChild<QObject*>(name), nullptr) << name;
    // StrHolderMain must carry exactly 19 strings; any other count fails here.
    EXPECT_EQ(form->findChild<StrHolder*>("StrHolderMain")->Count(), 19);
}

TEST_F(MainWindowStartUp, SpeedBarCarriesCaptionsHintsAndColours)
{
    auto form = Start();
    auto& ui = form->ui();
    // Expected caption and hint per speed-bar button, as CP1252 bytes so they compare with
    // ToCp1252 output byte for byte; the literals are split after hex escapes because a following
    // hex-digit letter, such as the e before n, would otherwise be read into the escape.
    struct Row {
        QAbstractButton* button;
        const char* caption;
        const char* hint;
    } rows[] = {
        {ui.BtSelectvom,
         "Daten vom Me\xDF"
         "ger\xE4t",
         "Daten vom Me\xDF"
         "ger\xE4t holen"},
        {ui.btSelectZum,
         "Daten zum Me\xDF"
         "ger\xE4t",
         "Daten zum Me\xDF"
         "ger\xE4t senden"},
        {ui.BtKonfig, "Konfiguration", "Konfiguration"},
        {ui.BtEnde,
         "Schlie\xDF"
         "en",
         "Programm beenden"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ToCp1252(r.button->text()), r.caption);
        EXPECT_EQ(ToCp1252(r.button->toolTip()), r.hint);
        // Every button keeps the designed 90 by 70 size and has an icon.
        EXPECT_EQ(r.button->size(), QSize(90, 70));
        EXPECT_FALSE(r.button->icon().isNull());
    }
    EXPECT_EQ(ui.SpeedBar1->width(), 105);
    EXPECT_EQ(ui.SpeedBar1->palette().color(QPalette::Window), kSpeedBarColour);
}

TEST_F(MainWindowStartUp, HiddenPartsStayHidden)
{
    auto form = Start();
    auto& ui = form->ui();
    // The configuration menu exists but its menu entry is hidden, while the language menu stays
    // visible under its German title.
    EXPECT_FALSE(ui.MnKonfig->menuAction()->isVisible());
    EXPECT_TRUE(ui.Sprache1->menuAction()->isVisible());
    EXPECT_EQ(ui.Sprache1->title(), "Sprache");
    EXPECT_TRUE(ui.GrpBoxDemo->isHidden());
    EXPECT_TRUE(ui.BtnOKTDA->isHidden());
}

TEST_F(MainWindowStartUp, SettingsListsHoldTheirItems)
{
    auto form = Start();
    auto& ui = form->ui();
    // The order of the entries matters to later tests: index 2 is the standard delimiter
    // BtnStandard restores, index 4 the one the send switch forces.
    EXPECT_EQ(ComboItems(ui.EditTrennzeichen),
              (std::vector<std::string>{"kein", "Komma", "Semikolon", "Tab-Zeichen",
                                        "Feste L\xE4"
                                        "nge"}));
    EXPECT_EQ(ComboItems(ui.EditStringDelim),
              (std::vector<std::string>{"kein", "\" - Zeichen", "' - Zeichen"}));
    EXPECT_EQ(ComboItems(ui.EditDeziPunkt), (std::vector<std::string>{"Punkt", "Komma"}));
    // Item 0 is ZIV 2000 output and item 1 csv, which is what zivItem in the switch cases compares
    // against.
    EXPECT_EQ(ui.RadioGrpZIV->items(),
              (QStringList{"ZIV 2000 Datei erstellen", "csv Datei erstellen"}));
    EXPECT_EQ(ui.EditDiagnose->maxLength(), 10);
    EXPECT_EQ(ui.EditTrennzeichen->palette().color(QPalette::Text), kSettingTextColour);
    EXPECT_TRUE(ui.EditTrennzeichen->font().bold());
}

// --- command-line switches on the window ------------------------------------------

struct WindowSwitchCase {
    // Name of the generated test case; the name generator below passes it to the test framework,
    // so it may hold only letters, digits and underscores.
    const char* name;
    QStringList args;
    // Compared as an AutoTarget: the cases use 0 for no target, 1 for send and 2 for receive, in
    // line with AutoTarget::None and AutoTarget::Receive elsewhere in this file.
    int target;
    const char* page; // "start" or the notebook page
    std::string caption;
    // Expected RadioGrpZIV item: 0 for ZIV 2000, 1 for csv.
    int zivItem;
    std::string sendFile;    // empty: the default
    std::string receiveFile; // empty: the default
};

// Each WindowSwitchCase runs as its own test on a fresh fixture.
class MainWindowSwitches : public MainWindowTest,
                           public ::testing::WithParamInterface<WindowSwitchCase> {};

TEST_P(MainWindowSwitches, SetPageCaptionFormatAndFile)
{
    const WindowSwitchCase& c = GetParam();
    auto form = Start(c.args);
    auto& ui = form->ui();
    EXPECT_EQ(form->session().autoTarget, static_cast<AutoTarget>(c.target));
    // The start page has no notebook page, so only the data-page cases check NotebookPage.
    if (std::string(c.page) == "start") {
        EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabStart);
    } else {
        EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabDaten);
        EXPECT_EQ(form->NotebookPage(), c.page);
    }
    EXPECT_EQ(form->Caption(), c.caption);
    EXPECT_EQ(ui.RadioGrpZIV->itemIndex(), c.zivItem);
    EXPECT_EQ(ToCp1252(ui.EditFilename->text()),
              c.sendFile.empty() ? Home() + "ZUM.DAT" : c.sendFile);
    EXPECT_EQ(ToCp1252(ui.EditDestfile->text()),
              c.receiveFile.empty() ? Home() + "VOM.DAT" : c.receiveFile);
    EXPECT_FALSE(session->configModified) << "switches are no user change";
}

// Switches are read without regard to case, and the file name after one is upper-cased into the
// field for its direction, with the umlaut written as UE; a trailing 3 selects ZIV 2000, a switch
// without it item 1 with the ZIV 1993 caption, /X sets nothing, and with two switches the later
// one decides target, page and caption.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowSwitches,
    ::testing::Values(
        WindowSwitchCase{"receive_ziv2000_lower_case",
                         {"/e3", "kunden.dat"},
                         2,
                         "VOM",
                         "Quorix Tranzor nach ZIV 2000",
                         0,
                         "",
                         "KUNDEN.DAT"},
        WindowSwitchCase{
            "receive_ziv1993", {"/E"}, 2, "VOM", "Quorix Tranzor nach ZIV 1993", 1, "", ""},
        WindowSwitchCase{"send_with_umlaut_file",
                         {"/S", "M\u00fcller.dat"},
                         1,
                         "ZUM",
                         "Quorix Tranzor nach ZIV 1993",
                         1,
                         "MUELLER.DAT",
                         ""},
        WindowSwitchCase{"send_ziv2000",
                         {"/S3", "kd.txt"},
                         1,
                         "ZUM",
                         "Quorix Tranzor nach ZIV 2000",
                         0,
                         "KD.TXT",
                         ""},
        WindowSwitchCase{"unknown_switch_is_an_unused_file_name",
                         {"/X"},
                         0,
                         "start",
                         "Quorix Tranzor",
                         1,
                         "",
                         ""},
        WindowSwitchCase{"receive_after_send",
                         {"/S1", "/E3"},
                         2,
                         "VOM",
                         "Quorix Tranzor nach ZIV 2000",
                         0,
                         "",
                         ""}),
    [](const auto& info) { return std::string(info.param.name); });

// /S1 applies the fixed-length csv settings and locks the format group; the later /E3 turns on ZIV
// 2000 without restoring them.
TEST_F(MainWindowTest, SendSwitchForcesFixedLengthSettingsThatALaterSwitchKeeps)
{
    auto form = Start({"/S1", "/E3"});
    auto& ui = form->ui();
    EXPECT_TRUE(form->session().ziv2000Mode);
    EXPECT_FALSE(ui.GrpBoxFormate->isEnabled());
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), 4);
    EXPECT_EQ(ui.EditStringDelim->currentIndex(), 0);
    EXPECT_EQ(ui.EditDeziPunkt->currentIndex(), 1);
    EXPECT_FALSE(ui.CBoxDiagnose->isChecked());
    EXPECT_EQ(ui.EditDiagnose->text(), "Diagf");
    EXPECT_FALSE(ui.CBoxSemikol->isChecked());
    // Each locked field is painted silver, the same colour the diagnosis field has while
    // read-only.
    for (QWidget* field :
         {static_cast<QWidget*>(ui.EditTrennzeichen), static_cast<QWidget*>(ui.EditDeziPunkt),
          static_cast<QWidget*>(ui.EditStringDelim), static_cast<QWidget*>(ui.EditDiagnose)})
        EXPECT_EQ(FieldBackground(field), kSilver) << field->objectName().toStdString();
}

// /s2 is not accepted: the message names it upper-cased, the window is marked to quit after
// start-up, and the following /E3 still takes effect.
TEST_F(MainWindowTest, RejectedSwitchIsReportedAndEndsAfterStartUp)
{
    auto form = Start({"/s2", "/E3"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Info);
    EXPECT_EQ(messages[0].text, "Parameter /S2 nicht bekannt");
    EXPECT_TRUE(form->QuitAfterStart);
    EXPECT_EQ(form->session().autoTarget, AutoTarget::Receive);
}

// --- the format choice -------------------------------------------------------------

TEST_F(MainWindowTest, ZivChoiceSetsCaptionGroupAndFilters)
{
    // Choosing item 0 replaces a caption lacking the suffix with the base caption plus the suffix,
    // here with two blanks between them, and resets the destination filter to the first entry;
    // unlike a switch this counts as a user change.
    auto form = Start();
    auto& ui = form->ui();
    form->SetCaption("Irgendein Titel");
    ui.EditDestfile->setFilterIndex(2);

    ui.RadioGrpZIV->setItemIndex(0);
    EXPECT_TRUE(form->session().ziv2000Mode);
    EXPECT_EQ(form->Caption(), "Quorix Tranzor  nach ZIV 2000");
    EXPECT_FALSE(ui.GrpBoxFormate->isEnabled());
    EXPECT_EQ(ui.GrpBoxFormate->palette().color(QPalette::Window), kDisabledGroupGrey);
    EXPECT_EQ(ui.EditDestfile->filterIndex(), 0);
    EXPECT_TRUE(session->configModified);

    // Back to csv, the suffix is cut out, leaving the base with its trailing blank; the format
    // group is enabled again while CBoxBrenninName stays disabled.
    ui.RadioGrpZIV->setItemIndex(1);
    EXPECT_FALSE(form->session().ziv2000Mode);
    EXPECT_EQ(form->Caption(), "Quorix Tranzor ");
    EXPECT_TRUE(ui.GrpBoxFormate->isEnabled());
    EXPECT_FALSE(ui.CBoxBrenninName->isEnabled());
}

TEST_F(MainWindowTest, ZivChoiceReplacesTheZiv1993Caption)
{
    // The ZIV 1993 caption set by /E lacks the ZIV 2000 suffix, so it is replaced by the base
    // caption plus suffix.
    auto form = Start({"/E"});
    EXPECT_EQ(form->Caption(), "Quorix Tranzor nach ZIV 1993");
    form->ui().RadioGrpZIV->setItemIndex(0);
    EXPECT_EQ(form->Caption(), "Quorix Tranzor  nach ZIV 2000");
}

TEST_F(MainWindowTest, CaptionWithTheSuffixKeepsItsRestAroundIt)
{
    auto form = Start();
    auto& ui = form->ui();
    // A caption already holding the suffix anywhere is left as it is and the choice changes
    // nothing else; moving to csv removes the suffix from the middle, keeping the text on both
    // sides.
    form->SetCaption("Kunde nach ZIV 2000 (Test)");
    ui.RadioGrpZIV->setItemIndex(0);
    EXPECT_EQ(form->Caption(), "Kunde nach ZIV 2000 (Test)") << "already there: unchanged";
    EXPECT_TRUE(ui.GrpBoxFormate->isEnabled()) << "nothing else changes either";
    ui.RadioGrpZIV->setItemIndex(1);
    EXPECT_EQ(form->Caption(), "Kunde (Test)");
}

TEST_F(MainWindowTest, TranslatedSuffixOfAnotherLengthIsRemovedWhole)
{
    auto form = Start();
    // String 0 of StrHolderMsgdlg is the suffix searched for; set to a text two characters shorter
    // than the German one (12 against 14), it is still removed by its own length.
    form->StrHolderMsgdlg->SetString(0, " to ZIV 2000");
    form->SetCaption("Quorix Tranzor to ZIV 2000 (Test)");
    form->ui().RadioGrpZIV->setItemIndex(0);
    EXPECT_EQ(form->Caption(), "Quorix Tranzor to ZIV 2000 (Test)");
    form->ui().RadioGrpZIV->setItemIndex(1);
    EXPECT_EQ(form->Caption(), "Quorix Tranzor (Test)");
}

// --- size -------------------------------------------------------------------------------

TEST_F(MainWindowTest, KeepsItsStartUpSize)
{
    // FixedWidth and FixedHeight are taken at the first show and then hold the window to 531 by
    // 385 against both resize and maximize.
    auto form = Start();
    EXPECT_EQ(form->FixedWidth, 531);
    EXPECT_EQ(form->FixedHeight, 385);
    form->resize(800, 600);
    EXPECT_EQ(form->size(), QSize(531, 385));
    form->showMaximized();
    // processEvents lets the window handle the resize that showMaximized causes before the size is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(531, 385));
}

TEST_F(MainWindowTest, NoSizeIsHeldBeforeTheFirstShow)
{
    // Built directly and never shown, so no size is held yet and a resize takes effect.
    RecordingFormMain form{*session, QStringList()};
    EXPECT_EQ(form.FixedWidth, 0);
    form.resize(600, 420);
    EXPECT_EQ(form.size(), QSize(600, 420));
}

// --- speed bar --------------------------------------------------------------------------

TEST_F(MainWindowTest, SpeedBarSwitchesPagesWithOneButtonPressed)
{
    // The speed-bar buttons act as one exclusive group: pressing one unchecks the others, and the
    // direction buttons pick the VOM or ZUM notebook page on TabDaten.
    auto form = Start();
    auto& ui = form->ui();
    ui.BtSelectvom->click();
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabDaten);
    EXPECT_EQ(form->NotebookPage(), "VOM");
    ui.btSelectZum->click();
    EXPECT_EQ(form->NotebookPage(), "ZUM");
    EXPECT_TRUE(ui.btSelectZum->isChecked());
    EXPECT_FALSE(ui.BtSelectvom->isChecked());
    ui.BtKonfig->click();
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabKonfig);
    EXPECT_TRUE(ui.BtKonfig->isChecked());
    EXPECT_FALSE(ui.btSelectZum->isChecked());
}

TEST_F(MainWindowTest, PageChangeClearsTheStatus)
{
    // A page change empties the status line, the number field and the progress bar.
    auto form = Start();
    auto& ui = form->ui();
    form->SetStatusText("Fertig");
    ui.EditNr->setText("12");
    ui.Progress->setValue(40);
    ui.BtSelectvom->click();
    EXPECT_EQ(ui.EditMsg->text(), "");
    EXPECT_EQ(ui.EditNr->text(), "");
    EXPECT_EQ(ui.Progress->value(), 0);
}

TEST_F(MainWindowTest, ChangedSettingStopsTheFirstDirectionPress)
{
    auto form = Start();
    auto& ui = form->ui();
    ui.BtKonfig->click();
    // setCurrentIndex alone does not emit activated, so the test emits it to run the handler a
    // user choice would run.
    ui.EditTrennzeichen->setCurrentIndex(3);
    emit ui.EditTrennzeichen->activated(3);
    ASSERT_TRUE(session->configModified);

    // With an unsaved change, the first direction press stays on the settings page, keeps BtKonfig
    // checked and clears the flag; only the second press leaves.
    ui.BtSelectvom->click();
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabKonfig);
    EXPECT_TRUE(ui.BtKonfig->isChecked());
    EXPECT_FALSE(ui.BtSelectvom->isChecked());
    EXPECT_FALSE(session->configModified);

    ui.BtSelectvom->click();
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabDaten);
    EXPECT_EQ(form->NotebookPage(), "VOM");
}

TEST_F(MainWindowTest, SettingsWithoutHandlersAreNoChange)
{
    // These widgets have no change handlers, so edits to them leave configModified false and the
    // next direction press is not held back.
    auto form = Start();
    auto& ui = form->ui();
    ui.BtKonfig->click();
    ui.CBoxMaxBaut->click();
    ui.cBAutoende->click();
    ui.CBoxSemikol->click();
    ui.EditDiagnose->setText("Neu");
    EXPECT_FALSE(session->configModified);
    ui.btSelectZum->click();
    EXPECT_EQ(form->NotebookPage(), "ZUM");
}

TEST_F(MainWindowTest, ChangesBeforeEnteringTheSettingsPageAreForgotten)
{
    auto form = Start();
    auto& ui = form->ui();
    // A change made outside the settings page sets the flag, but entering the page clears it, so
    // it cannot hold back a later direction press.
    ui.CBoxKuNrTausch->setChecked(true);
    ASSERT_TRUE(session->configModified);
    ui.BtKonfig->click();
    EXPECT_FALSE(session->configModified);
    ui.btSelectZum->click();
    EXPECT_EQ(ui.PageControl->currentWidget(), ui.TabDaten);
}

TEST_F(MainWindowTest, StandardResetsTheCsvSettingsUnsaved)
{
    auto form = Start();
    auto& ui = form->ui();
    ui.EditTrennzeichen->setCurrentIndex(0);
    ui.CBoxDiagnose->setChecked(true);
    ui.EditDiagnose->setText("xy");
    // BtnStandard restores the csv defaults, diagnosis off with Diagf, and marks them as modified
    // without saving them.
    ui.BtnStandard->click();
    EXPECT_EQ(ui.EditTrennzeichen->currentIndex(), 2);
    EXPECT_EQ(ui.EditStringDelim->currentIndex(), 0);
    EXPECT_EQ(ui.EditDeziPunkt->currentIndex(), 1);
    EXPECT_FALSE(ui.CBoxDiagnose->isChecked());
    EXPECT_EQ(ui.EditDiagnose->text(), "Diagf");
    EXPECT_EQ(FieldBackground(ui.EditTrennzeichen), kSilver);
    EXPECT_TRUE(session->configModified);
}

TEST_F(MainWindowTest, EndButtonClosesTheWindow)
{
    // Both the button and the menu entry close the window; the second Start gives a fresh window
    // for the menu path.
    auto form = Start();
    form->ui().BtEnde->click();
    EXPECT_FALSE(form->isVisible());
    auto second = Start();
    second->ui().mnExit->trigger();
    EXPECT_FALSE(second->isVisible());
}

// --- diagnosis check box ----------------------------------------------------------------

TEST_F(MainWindowTest, DiagnosisRuleFollowsMouseReleasesOnly)
{
    // The diagnosis rule runs at start-up and on mouse releases on the box, not on keyboard
    // toggles.
    auto form = Start();
    auto& ui = form->ui();
    // Run once at start-up on the unticked box.
    EXPECT_TRUE(ui.EditDiagnose->isReadOnly());
    EXPECT_EQ(FieldBackground(ui.EditDiagnose), kSilver);
    EXPECT_FALSE(session->diagnoseOn);

    // A point 6 pixels in and halfway down lies on the check indicator, so the click toggles the
    // box.
    const QPoint indicator(6, ui.CBoxDiagnose->height() / 2);
    QTest::mouseClick(ui.CBoxDiagnose, Qt::LeftButton, {}, indicator);
    ASSERT_TRUE(ui.CBoxDiagnose->isChecked());
    EXPECT_FALSE(ui.EditDiagnose->isReadOnly());
    EXPECT_EQ(FieldBackground(ui.EditDiagnose), StandardFieldBackground());
    EXPECT_TRUE(session->diagnoseOn);
    EXPECT_TRUE(session->configModified);

    // Space toggles the box without a mouse release, so the session's diagnosis flag keeps its
    // value too.
    QTest::keyClick(ui.CBoxDiagnose, Qt::Key_Space);
    ASSERT_FALSE(ui.CBoxDiagnose->isChecked());
    EXPECT_FALSE(ui.EditDiagnose->isReadOnly()) << "keyboard toggles leave the field as it was";
    EXPECT_TRUE(session->diagnoseOn);

    // From unchecked, two clicks check and then uncheck; the second release runs the rule on the
    // unticked box and makes the field read-only again.
    QTest::mouseClick(ui.CBoxDiagnose, Qt::LeftButton, {}, indicator);
    QTest::mouseClick(ui.CBoxDiagnose, Qt::LeftButton, {}, indicator);
    EXPECT_FALSE(ui.CBoxDiagnose->isChecked());
    EXPECT_TRUE(ui.EditDiagnose->isReadOnly());
    EXPECT_FALSE(session->diagnoseOn);
}

// --- port list ----------------------------------------------------------------------------

TEST_F(MainWindowTest, PickingAPortSetsItsNumberWithoutAChange)
{
    auto form = Start();
    auto& ui = form->ui();
    // Port numbers come from the entry text: COM12 gives 12, so numbers of more than one digit
    // work.
    ui.EditComport->addItems({"COM1", "COM3", "COM12"});
    struct Row {
        int index;
        int port;
    } rows[] = {{1, 3}, {2, 12}, {0, 1}};
    for (const Row& r : rows) {
        ui.EditComport->setCurrentIndex(r.index);
        emit ui.EditComport->activated(r.index);
        EXPECT_EQ(form->session().portNumber, r.port);
    }
    // Picking a port changes portNumber but does not count as a settings change.
    EXPECT_FALSE(session->configModified);

    // SelectComportEntry selects the entry matching portNumber; with no COM7 entry the selection
    // is cleared to -1.
    form->session().portNumber = 12;
    form->SelectComportEntry();
    EXPECT_EQ(ui.EditComport->currentIndex(), 2);
    form->session().portNumber = 7;
    form->SelectComportEntry();
    EXPECT_EQ(ui.EditComport->currentIndex(), -1);
}

// --- delayed automatic run --------------------------------------------------------------

struct TimerCase {
    const char* name;
    QStringList args;
    // Expected counts of receive and send runs once the third tick has passed.
    int receiveRuns;
    int sendRuns;
};

class DelayedStart : public MainWindowTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(DelayedStart, ThirdTickStartsTheRequestedRunAndStopsTheTimer)
{
    const TimerCase& c = GetParam();
    auto form = Start(c.args);
    // Timer2Timer is called directly; the first two calls only count StartDelayTicks down from 2
    // to 0 while the timer keeps running.
    form->Timer2Timer();
    form->Timer2Timer();
    EXPECT_EQ(form->StartDelayTicks, 0);
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_EQ(form->receiveRuns + form->sendRuns, 0);
    // The third call stops the timer and starts the run the switches asked for; a file name
    // without a switch asks for none.
    form->Timer2Timer();
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(form->receiveRuns, c.receiveRuns);
    EXPECT_EQ(form->sendRuns, c.sendRuns);
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedStart,
                         ::testing::Values(TimerCase{"receive", {"/E3"}, 1, 0},
                                           TimerCase{"send", {"/S"}, 0, 1},
                                           TimerCase{"none", {}, 0, 0},
                                           TimerCase{"file_only", {"kunden.dat"}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, DelayRunningOutBeforeATargetStartsNothing)
{
    // Ticks that arrive while start-up is still busy (the terms window) count down too.
    RecordingFormMain form(*session, {"/E3"});
    // Not started through Start; with the count already at zero, one tick stops the timer and
    // starts no receive run although /E3 was passed.
    form.StartDelayTicks = 0;
    form.Timer2Timer();
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_EQ(form.receiveRuns, 0);
}

// --- status line and log ---------------------------------------------------------------------

TEST_F(MainWindowTest, EveryStatusTextGoesIntoTheLog)
{
    auto form = Start();
    // Each new status text becomes one log line with trailing blanks kept; repeating the current
    // text adds nothing, and ClearStatus adds an empty line, hence the blank line before Abbruch.
    form->SetStatusText("Schnittstelle \xF6"
                        "ffnen    ");
    form->SetStatusText("Fertig                  ");
    form->SetStatusText("Fertig                  "); // unchanged: no new line
    form->ClearStatus();
    form->SetStatusText("Abbruch");
    EXPECT_EQ(form->StatusLog(), "Schnittstelle \xF6"
                                 "ffnen    \nFertig                  \n\nAbbruch");
}

TEST_F(MainWindowTest, ClickOnTheStatusLineShowsItsText)
{
    auto form = Start();
    auto& ui = form->ui();
    QTest::mouseClick(ui.EditMsg, Qt::LeftButton);
    EXPECT_TRUE(messages.empty()) << "an empty status line shows nothing";
    form->SetStatusText("\xDC"
                        "bertragungsfehler");
    // Clicking a status line that holds text shows that text as one Info message.
    QTest::mouseClick(ui.EditMsg, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Info);
    EXPECT_EQ(messages[0].text, "\xDC"
                                "bertragungsfehler");
}

TEST_F(MainWindowTest, AboutBoxShowsTheProgramInfo)
{
    auto form = Start();
    // The program menu entry shows AboutText as one Info message.
    form->ui().mnProgramm->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Info);
    EXPECT_EQ(messages[0].text, AboutText());
}

// --- file-name fields ------------------------------------------------------------------------

TEST_F(MainWindowTest, BrowseButtonClearsStatusThenAsksInTheProgramFolder)
{
    auto form = Start();
    auto& ui = form->ui();
    // The injected runner records each request and returns choice, so no real dialog opens; an
    // empty optional stands for a cancelled dialog.
    std::vector<FilenameEdit::DialogRequest> requests;
    std::optional<QString> choice = QString("/daten/NEU.DAT");
    ui.EditDestfile->setDialogRunner([&](const FilenameEdit::DialogRequest& r) {
        EXPECT_EQ(ui.EditMsg->text(), "") << "status cleared before the dialog";
        requests.push_back(r);
        return choice;
    });
    form->SetStatusText("Fertig");
    ui.EditDestfile->button()->click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ToCp1252(requests[0].initialDir), Home());
    // EditDestfile names the receive target, so it asks through a save dialog, offering the four
    // data-file filters with the first one selected.
    EXPECT_EQ(requests[0].kind, FilenameEdit::DialogKind::Save);
    EXPECT_EQ(requests[0].nameFilters.size(), 4);
    EXPECT_EQ(requests[0].filterIndex, 0);
    EXPECT_EQ(ui.EditDestfile->text(), "/daten/NEU.DAT");

    choice.reset(); // cancelled
    ui.EditDestfile->button()->click();
    // A cancelled dialog leaves the previous name in place.
    EXPECT_EQ(ui.EditDestfile->text(), "/daten/NEU.DAT");
}

} // namespace
