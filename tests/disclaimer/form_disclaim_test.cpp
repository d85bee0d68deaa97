// The terms window on its own, over a host of the test's making: its design,
// the acceptance rules, what it writes, and the print button.
#include "disclaimer/disclaimer_host.h"
#include "disclaimer/form_disclaim.h"
#include "disclaimer/pfm_client.h"
#include "lang/language_state.h"
#include "platform/qt/cp1252.h"
#include "tests/disclaimer/recording_conversation.h"

#include "ui_form_disclaim.h"

#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Host double: the flag is both what DisclaimAccepted reports and what AcceptDisclaimer sets, and
// every side effect the window asks for is appended to calls in order, so a test can compare the
// whole sequence at once.
struct FakeHost : DisclaimerHost {
    bool accepted = false;
    std::string programDir;
    std::string sharedDir;
    std::vector<std::string> calls; // "ShowMainWindow", "CloseMainWindow", "NotWritten <file>"

    bool DisclaimAccepted() const override { return accepted; }
    void AcceptDisclaimer() override { accepted = true; }
    std::string ProgramFolder() const override { return programDir; }
    std::string SharedFilesFolder() const override { return sharedDir; }
    void ReportSettingsNotWritten(const std::string& fileName) override
    {
        calls.push_back("NotWritten " + fileName);
    }
    void ShowMainWindow() override { calls.push_back("ShowMainWindow"); }
    void CloseMainWindow() override { calls.push_back("CloseMainWindow"); }
};

using Lines = std::vector<std::string>;

class TermsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash matters because the window appends names straight onto this folder:
        // the print test expects the layout folder as home plus "/report", and the settings are
        // expected at home's TRANZOR.INI.
        host.programDir = home.Path().string() + "/";
        // No language file to look for: the window shows its design.
        language.settingsLoaded = true;
        // The window gets no parent and a report client whose conversation logs into the fixture's
        // shared record, so tests can still read the calls after the window owns the client.
        window = std::make_unique<TFormDisclaim>(
            host, language, nullptr,
            std::make_unique<TPFMClient>(nullptr, std::make_unique<RecordingConversation>(record)));
    }

    Ui::TFormDisclaim& ui() { return window->ui(); }
    std::string Ini() const { return TempFolder::ReadAll(home.File("TRANZOR.INI")); }
    bool IniExists() const { return fs::exists(home.File("TRANZOR.INI")); }
    // The user types into the field.
    void Type(const char* keys) { QTest::keyClicks(ui().Edit1, keys); }
    // Emptying the field through select-all and one Backspace key event makes it a user edit,
    // unlike setText, which the window ignores (see TextSetByCodeDoesNotAccept).
    void Clear()
    {
        ui().Edit1->selectAll();
        QTest::keyClick(ui().Edit1, Qt::Key_Backspace);
    }
    // The caption is converted to CP1252 so it compares with narrow literals; it is "Abbrechen"
    // until acceptance and "OK" after.
    std::string ButtonCaption() { return ToCp1252(ui().BtDisclaimOK->text()); }
    // Empty rows are kept as empty strings, because the section test checks for the blank row
    // before each heading.
    std::vector<std::string> ListLines()
    {
        Lines lines;
        for (int i = 0; i < ui().ListBox1->count(); ++i)
            lines.push_back(ToCp1252(ui().ListBox1->item(i)->text()));
        return lines;
    }

    TempFolder home;
    FakeHost host;
    LanguageState language;
    std::shared_ptr<ConversationRecord> record = std::make_shared<ConversationRecord>();
    // Held by pointer so the refusal test can call SetUp again and replace the window with a fresh
    // one for each case.
    std::unique_ptr<TFormDisclaim> window;
};

TEST_F(TermsWindow, IsDesignedAsTheTermsWindow)
{
    EXPECT_EQ(window->objectName(), "FormDisclaim");
    EXPECT_EQ(ToCp1252(window->windowTitle()), "Nutzungsbestimmungen Quorix-Elektronik");
    EXPECT_EQ(window->size(), QSize(389, 376));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->font().family(), "Arial");
    EXPECT_EQ(window->font().pointSize(), 8);
    EXPECT_EQ(ui().ListBox1->size(), QSize(383, 305));
    EXPECT_EQ(ToCp1252(ui().Label1->text()),
              "Wenn Sie die Nutzungsbedingungen gelesen haben\n"
              "und damit einverstanden sind, geben Sie bitte im Eingabefeld\n"
              "  \"OK\"   ein.");
    EXPECT_EQ(ButtonCaption(), "Abbrechen");
    EXPECT_TRUE(ui().Edit1->text().isEmpty());
    // The print button is a glyph: no caption, no hint (so no language entry).
    EXPECT_FALSE(ui().RxSpeedButton1->icon().isNull());
    EXPECT_TRUE(ui().RxSpeedButton1->text().isEmpty());
    EXPECT_TRUE(ui().RxSpeedButton1->toolTip().isEmpty());
    // The print client is built with the window and must already hold its print settings: one
    // copy, preview, ADS type.
    ASSERT_NE(window->PFMClient1, nullptr);
    EXPECT_EQ(window->PFMClient1->objectName(), "PFMClient1");
    EXPECT_EQ(window->PFMClient1->Copies, 1);
    EXPECT_TRUE(window->PFMClient1->Preview);
    EXPECT_EQ(window->PFMClient1->Typ, tpfmtyp::ADS);
}

TEST_F(TermsWindow, ListsTheTermsWithTheirSectionsAndClosingLines)
{
    const Lines lines = ListLines();
    // At least 60 rows are required before searching, so the heading search below runs over the
    // real terms text and not a short list.
    ASSERT_GE(lines.size(), 60u);
    EXPECT_EQ(lines.front(), "Nutzungsbestimmungen ");
    // The sections in order, each a line of its own with its trailing blank,
    // each after an empty line.
    const Lines headings = {"A. Softwarenutzung ",
                            "B. Urheberrechte und Rechte Dritter ",
                            "C. \xDC"
                            "bertragung von Rechten ",
                            "D. Haftung ",
                            "E. Informationsinhalt ",
                            "F. Sonstiges "};
    // Each search starts at the previous heading's row, so the headings must appear in the given
    // order. Row 0 is the title, which is not a heading, so every heading is found at row 1 or
    // later and at - 1 is a valid row.
    size_t from = 0;
    for (const std::string& heading : headings) {
        const auto at = std::find(lines.begin() + static_cast<long>(from), lines.end(), heading);
        ASSERT_NE(at, lines.end()) << heading;
        EXPECT_EQ(*(at - 1), "") << heading;
        from = static_cast<size_t>(at - lines.begin());
    }
    // The closing text runs from the last heading ("F. Sonstiges ") to the end, joined with
    // newlines so the word searches can span rows.
    std::string closing;
    for (size_t i = from; i < lines.size(); ++i)
        closing += lines[i] + "\n";
    EXPECT_NE(closing.find("Gerichtsstand"), std::string::npos);
    EXPECT_NE(closing.find("CISG"), std::string::npos);
    EXPECT_NE(lines.back().find("01. November 2002"), std::string::npos);
}

TEST_F(TermsWindow, ShowingTranslatesTheWindowAndPutsTheFocusIntoTheField)
{
    // The English language file is loaded from the source tree; the texts only change once the
    // window is shown.
    ASSERT_TRUE(language.Load(TRANZOR_SOURCE_DIR "/resources/lang/ENG_TRANZOR.LNG"));
    window->show();
    EXPECT_EQ(ToCp1252(window->windowTitle()), "Quorix-Elektronik terms of use");
    EXPECT_EQ(ButtonCaption(), "Cancel");
    EXPECT_EQ(ListLines().front(), "Terms and conditions of use ");
    // Only the first 33 characters are compared, which is exactly "If you have read the terms of
    // use".
    EXPECT_EQ(ToCp1252(ui().Label1->text()).substr(0, 33), "If you have read the terms of use");
    EXPECT_EQ(window->focusWidget(), ui().Edit1);
    window->hide();
}

TEST_F(TermsWindow, CaptureListsItsTextsInTheOrderOfItsDesign)
{
    // In capture mode, showing the window writes its design texts into the table's "FormDisclaim"
    // section as Name.Property=text entries, in design order, instead of translating them. The
    // label's line breaks appear as the \xB6 byte.
    language.captureMode = true;
    window->show();
    const int section = language.table.FindSection("FormDisclaim");
    ASSERT_GE(section, 0);
    const Lines& captured = language.table.sections[static_cast<size_t>(section)].lines;
    ASSERT_GE(captured.size(), 4u);
    EXPECT_EQ(captured[0], "FormDisclaim.Caption=Nutzungsbestimmungen Quorix-Elektronik");
    EXPECT_EQ(captured[1], "Label1.Caption=Wenn Sie die Nutzungsbedingungen gelesen haben\xB6"
                           "und damit einverstanden sind, geben Sie bitte im Eingabefeld\xB6"
                           "  \"OK\"   ein.");
    EXPECT_EQ(captured[2], "BtDisclaimOK.Caption=Abbrechen");
    EXPECT_EQ(captured[3], "ListBox1.Items[0]=Nutzungsbestimmungen ");
    // One entry per line that is not empty; nothing for the glyph button.
    const Lines list = ListLines();
    const auto filled = std::count_if(list.begin(), list.end(), [](auto& l) { return !l.empty(); });
    // The count is three fixed entries (window caption, label, button) plus one per non-empty list
    // row. Empty rows and the glyph button contribute nothing.
    EXPECT_EQ(captured.size(), 3u + static_cast<size_t>(filled));
    for (const std::string& line : captured)
        EXPECT_EQ(line.find("RxSpeedButton1"), std::string::npos);
    // No entry may have the form "ListBox1.Items[1]=" with empty text, which rules out a captured
    // empty row at index 1.
    EXPECT_EQ(std::find(captured.begin(), captured.end(), "ListBox1.Items[1]="), captured.end());
    window->hide();
}

struct TypingCase {
    const char* name;
    // An empty step clears the field; any other step is typed key by key, so every prefix of it
    // passes through the field.
    std::vector<const char*> steps; // typed in turn; "" clears the field
    bool accepted;
};

class TermsTyping : public TermsWindow, public testing::WithParamInterface<TypingCase> {};

// Acceptance latches: once the field has held "ok" in any case mix, the host stays accepted even
// after more typing or clearing.
TEST_P(TermsTyping, AcceptanceIsLatched)
{
    for (const char* step : GetParam().steps) {
        if (*step == '\0')
            Clear();
        else
            Type(step);
    }
    EXPECT_EQ(host.accepted, GetParam().accepted);
    EXPECT_EQ(ButtonCaption(), GetParam().accepted ? "OK" : "Abbrechen");
    // Typing only sets the host flag; the settings file is written by the button, as the next
    // tests show.
    EXPECT_FALSE(IniExists()); // typing alone writes nothing
}

// In "OKA" the field passes through "O", "OK" and "OKA", and it accepts at the second state. " OK"
// (leading blank) and "0K" (zero) never make the field hold exactly ok.
const TypingCase kTypingCases[] = {
    {"Upper", {"OK"}, true},
    {"Lower", {"ok"}, true},
    {"Mixed", {"Ok"}, true},
    {"MixedOtherWay", {"oK"}, true},
    {"ExtendedAfterOk", {"OK", "AY"}, true},
    {"ClearedAfterOk", {"OK", ""}, true},
    {"TypingOkaPassesThroughOk", {"OKA"}, true}, // "OK" was in the field on the way
    {"Nothing", {}, false},
    {"OnlyO", {"O"}, false},
    {"Zero", {"0K"}, false},
    {"Blank", {" OK"}, false},
};

// Each case is named after its name field, so failures read as Edit1/TermsTyping.Upper and so on.
INSTANTIATE_TEST_SUITE_P(Edit1, TermsTyping, testing::ValuesIn(kTypingCases),
                         [](const testing::TestParamInfo<TypingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TermsWindow, TextSetByCodeDoesNotAccept)
{
    // setText does not count as a user edit for the window, so the acceptance and the caption stay
    // as they were.
    ui().Edit1->setText("OK");
    EXPECT_FALSE(host.accepted);
    EXPECT_EQ(ButtonCaption(), "Abbrechen");
}

TEST_F(TermsWindow, OkAndTheButtonWriteTheAcceptanceAndShowTheMainWindow)
{
    // A settings file already exists here; its content and its CRLF line ends must survive, and
    // the acceptance line is appended after Comport=3.
    TempFolder::WriteAll(home.File("TRANZOR.INI"), "[Main]\r\nComport=3\r\n");
    Type("OK");
    Type("AY");
    QTest::mouseClick(ui().BtDisclaimOK, Qt::LeftButton);
    EXPECT_EQ(Ini(), "[Main]\r\nComport=3\r\nDisclaim=1\r\n");
    EXPECT_EQ(host.calls, (Lines{"ShowMainWindow"}));
    // The dialog result stays Rejected even on acceptance, because the outcome reaches the program
    // through the host calls.
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(TermsWindow, RefusalsCloseTheMainWindowAndWriteNothing)
{
    const struct {
        const char* name;
        std::vector<const char*> steps;
    } cases[] = {{"nothing typed", {}}, {"other text", {"JA"}}, {"OK then cleared", {"OK", ""}}};
    for (const auto& c : cases) {
        // The same temp folder and record are reused, but each case gets a fresh window from SetUp
        // and a fresh host at the end.
        SetUp();
        for (const char* step : c.steps) {
            if (*step == '\0')
                Clear();
            else
                Type(step);
        }
        QTest::mouseClick(ui().BtDisclaimOK, Qt::LeftButton);
        // At least one call is required, and every recorded call must be CloseMainWindow; the
        // number of such calls is not fixed.
        EXPECT_FALSE(host.calls.empty()) << c.name;
        for (const std::string& call : host.calls)
            EXPECT_EQ(call, "CloseMainWindow") << c.name;
        EXPECT_FALSE(IniExists()) << c.name;
        host = FakeHost();
    }
}

TEST_F(TermsWindow, ASettingsFileThatCannotBeWrittenKeepsTheAcceptanceForThisRun)
{
    // A folder with the settings file's name cannot be opened as a file, so the write fails.
    fs::create_directory(home.File("TRANZOR.INI")); // not a file anyone can write
    Type("ok");
    QTest::mouseClick(ui().BtDisclaimOK, Qt::LeftButton);
    ASSERT_EQ(host.calls.size(), 2u);
    // rfind with position 0 tests whether the string starts with the prefix. The window reports
    // the failing file to the host, then still shows the main window.
    EXPECT_EQ(host.calls[0].rfind("NotWritten ", 0), 0u);
    EXPECT_NE(host.calls[0].find("TRANZOR.INI"), std::string::npos);
    EXPECT_EQ(host.calls[1], "ShowMainWindow");
    EXPECT_TRUE(host.accepted);
}

TEST_F(TermsWindow, ClosingTheWindowWithoutOkEndsTheProgram)
{
    window->show();
    window->close();
    // Closing without acceptance ends the program through the host and writes nothing.
    EXPECT_EQ(host.calls, (Lines{"CloseMainWindow"}));
    EXPECT_FALSE(IniExists());
}

TEST_F(TermsWindow, ClosingAfterOkLetsTheProgramRunButWritesNothing)
{
    window->show();
    Type("OK");
    window->close();
    // After acceptance, closing asks nothing of the host and does not write the file; only the
    // button writes it.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.accepted);
    EXPECT_FALSE(IniExists());
}

TEST_F(TermsWindow, PrintHandsTheLayoutOfTheLanguageToTheReportProgram)
{
    const std::string report = home.Path().string() + "/report";
    const struct {
        const char* languageName;
        const char* file;
    } cases[] = {{"GERMAN", "Disclaim.PFM"},
                 {"DEUTSCH", "Disclaim.PFM"},
                 {"ENGLISH", "Disclaim_GB.PFM"},
                 {"", "Disclaim_GB.PFM"}};
    for (const auto& c : cases) {
        record->calls.clear();
        language.languageName = c.languageName;
        QTest::mouseClick(ui().RxSpeedButton1, Qt::LeftButton);
        EXPECT_EQ(window->PFMClient1->Reportfile, c.file);
        EXPECT_EQ(window->PFMClient1->Reportpath, report);
        // The first "Execute " is added by the recording conversation. The rest is the client's
        // command text, with path and file joined by a backslash even though the path uses
        // slashes.
        EXPECT_EQ(record->calls,
                  (Lines{"Connect Pfmads Kommando",
                         "Execute Execute " + report + "\\" + c.file + "\r\n", "Close"}))
            << c.languageName;
    }
    // Printing touches neither the host nor the acceptance.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(host.accepted);
}

TEST_F(TermsWindow, AClickWhileTheReportProgramStartsPrintsNoSecondTime)
{
    QAbstractButton* button = ui().RxSpeedButton1;
    // The user clicks again while the first print waits for the report
    // program; the window system hands the click over after the wait.
    record->whileConnecting = [button] {
        const QPointF at = QRectF(button->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                button,
                new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    };
    window->show();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    const auto connects = std::count(record->calls.begin(), record->calls.end(),
                                     std::string("Connect Pfmads Kommando"));
    // Only one Connect may be recorded, so the click that arrived during the first print must not
    // start a second one.
    EXPECT_EQ(connects, 1);
    // And the button prints again afterwards.
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(std::count(record->calls.begin(), record->calls.end(),
                         std::string("Connect Pfmads Kommando")),
              2);
    window->hide();
}

TEST_F(TermsWindow, PrintFindsTheShippedLayoutWhenTheProgramFolderHasNone)
{
    TempFolder shared;
    fs::create_directories(shared.Path() / "report");
    // The program folder has no layout, so the layout for a non-German language is placed in the
    // shared folder's report subfolder. The report path must then point there.
    TempFolder::WriteAll((shared.Path() / "report" / "Disclaim_GB.PFM").string(), "PFM 1\r\n");
    host.sharedDir = shared.Path().string() + "/";
    QTest::mouseClick(ui().RxSpeedButton1, Qt::LeftButton);
    EXPECT_EQ(window->PFMClient1->Reportpath, shared.Path().string() + "/report");
}

} // namespace
