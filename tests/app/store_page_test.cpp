// The service page "Tda" in the real window: the status query against the
// analyser simulator, the test customer file, the file viewer and the page's
// abort button.
#include "main_window_fixture.h"

#include "interchange/test_customer_file.h"
#include "platform/file_io.h"
#include "tests/support/sim_process.h"

#include <QRegularExpression>

#include <QTimer>
#include <filesystem>

namespace {

using Lines = std::vector<std::string>;

// Fixture for the service page: it points COM1 at a chosen device, answers the page's file dialogs
// from `chosen` and records the kind of each dialog in `dialogs`, which the tests compare after
// their clicks.
class StorePage : public MainWindowTest {
protected:
    void WriteSettings(const std::string& devicePath)
    {
        // Disclaim=1 keeps the terms window from coming up at start; the [Ports] entry makes COM1,
        // the port Comport=1 selects, open devicePath, which is why the port error names COM1.
        const std::string ini =
            "[Main]\r\nComport=1\r\nDisclaim=1\r\n[Ports]\r\nCOM1=" + devicePath + "\r\n";
        ASSERT_TRUE(WriteFileAtomically(Home() + "TRANZOR.INI", ini));
    }

    // The window with its file dialogs answered by `chosen` (empty:
    // cancelled); the dialogs asked for are recorded.
    std::unique_ptr<RecordingFormMain> StartPage()
    {
        auto form = Start();
        // Installed after Start() and before any click, so every dialog the page opens goes
        // through this runner instead of a real file dialog.
        form->SetTdaDialogRunner([this](const FilenameEdit::DialogRequest& request) {
            dialogs.push_back(request.kind == FilenameEdit::DialogKind::Save ? "Save" : "Open");
            // The page opens its dialogs with no filter and no preset name; any change there fails
            // these checks in every test that opens a dialog.
            EXPECT_TRUE(request.nameFilters.isEmpty());
            EXPECT_TRUE(request.currentText.isEmpty());
            // An empty `chosen` stands for the user cancelling the dialog.
            return chosen.empty() ? std::nullopt
                                  : std::optional<QString>(QStringFromPathText(chosen));
        });
        return form;
    }

    static Lines MemoLines(const QPlainTextEdit* memo)
    {
        Lines lines;
        // Splitting on newline keeps a trailing empty entry, so text ending in a line break gives
        // a last "" and an empty memo gives a single "". Each line is turned into single-byte text
        // so the expectations can be written as byte strings.
        for (const QString& line : memo->toPlainText().split('\n'))
            lines.push_back(ToCp1252(line));
        return lines;
    }

    std::string chosen;
    Lines dialogs;
};

// A store of `customers` customers sharing `measurements` measurements.
std::string StoreFile(int customers, int measurements)
{
    std::string store;
    for (int c = 0; c < customers; ++c) {
        // Customer numbers count up from 300100. Each customer gets every customers-th
        // measurement, starting at its own index: StoreFile(2, 3) gives customer 0 measurements 0
        // and 2 and customer 1 measurement 1, three in all.
        store += "C 1;" + std::to_string(300100 + c) + ";Kunde " + std::to_string(c) + ";01;\n";
        for (int m = c; m < measurements; m += customers)
            store += "M 4;2411281040;;3.1;\n";
    }
    return store;
}

bool IsTimeStamp(const std::string& text)
{
    // Anchored, with two digits per field: 10:40:05 matches, 1:40:05 does not. Compiled once, on
    // the first call.
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    return stamp.match(QString::fromStdString(text)).hasMatch();
}

TEST_F(StorePage, StatusShowsTheSimulatorsCountersInTheLog)
{
    // 12 customers and 340 measurements make 352 records in all, the totals the log lines below
    // expect.
    ASSERT_TRUE(WriteFileAtomically(Home() + "status.store", StoreFile(12, 340)));
    SimProcess sim({"--store", QString::fromStdString(Home() + "status.store")});
    ASSERT_TRUE(sim.Started());
    WriteSettings(sim.Path());
    auto form = StartPage();
    // A line already in the log must be gone afterwards: five lines are expected and none of them
    // is this one.
    form->ui().MemoInfo->setPlainText("earlier log line");

    form->ui().BtnStatus->click();

    const Lines lines = MemoLines(form->ui().MemoInfo);
    ASSERT_EQ(lines.size(), 5u) << form->ui().MemoInfo->toPlainText().toStdString();
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{"Records   : 340", "Gesamt    : 352", "Kunden    : 12", "Messdaten : 340"}));
    // The fifth line is an hh:mm:ss time followed by the result.
    EXPECT_TRUE(IsTimeStamp(lines[4].substr(0, 8))) << lines[4];
    EXPECT_EQ(lines[4].substr(8), " OK");
    EXPECT_TRUE(messages.empty());
}

TEST_F(StorePage, StatusAtAPortThatCannotBeOpenedShowsTheBoxAndErrorOne)
{
    // A path that does not exist makes opening COM1 fail.
    WriteSettings(Home() + "no-such-device");
    auto form = StartPage();
    form->ui().BtnStatus->click();
    EXPECT_TRUE(form->isEnabled());
    // Once more with the window disabled by a run before: the query gives it
    // back.
    messages.clear();
    form->setEnabled(false);
    // A disabled window passes no click to its buttons, so the handler is called directly.
    form->BtnStatusClick();

    const Lines lines = MemoLines(form->ui().MemoInfo);
    // Only one line remains after two queries, so each query replaces the log instead of adding to
    // it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(IsTimeStamp(lines[0].substr(0, 8))) << lines[0];
    EXPECT_EQ(lines[0].substr(8), " Fehler 1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, "Fehler beim \xD6"
                                "ffnen der Schnittstelle COM1");
    // The failed query gives the window back enabled even though it was disabled before.
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(StorePage, ClosingTheWindowDuringTheStatusQueryClosesItAfterTheQuery)
{
    // The status reply comes late, so that the close falls into the query.
    ASSERT_TRUE(WriteFileAtomically(Home() + "status.store", StoreFile(2, 3)));
    // --delay-reply holds back the simulator's answer, so the query is still waiting when the
    // timer fires.
    SimProcess sim(
        {"--store", QString::fromStdString(Home() + "status.store"), "--delay-reply", "R301:1500"});
    ASSERT_TRUE(sim.Started());
    WriteSettings(sim.Path());
    auto form = StartPage();
    bool closedDuringQuery = false;
    // Parented to the window, so the timer is dropped if the window is destroyed first.
    QTimer::singleShot(200, form.get(), [&] {
        closedDuringQuery = true;
        form->close();
    });

    form->ui().BtnStatus->click();

    // click() returns only when the query is over, so the timer can only have fired while the
    // query processed events as it waited.
    EXPECT_TRUE(closedDuringQuery);
    // The close asked for during the query took effect once the query ended.
    EXPECT_FALSE(form->isVisible());
}

TEST_F(StorePage, GenerateWritesTheTestCustomerFileWhereTheUserSays)
{
    auto form = StartPage();
    chosen = Home() + "Test Kunden.txt";
    // Writes over an existing file: the exact byte comparison below shows that none of the old
    // content is left.
    ASSERT_TRUE(WriteFileAtomically(chosen, "old content that is longer than nothing"));
    form->ui().BtnErzeugen->click();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(chosen, bytes));
    EXPECT_EQ(bytes, TestCustomerFileBytes());
    EXPECT_EQ(dialogs, Lines{"Save"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(StorePage, GenerateCancelledWritesNothingAndAFolderThatRefusesIsReported)
{
    auto form = StartPage();
    const auto before = ListFiles(Home());
    // `chosen` is still empty, so the dialog counts as cancelled and the folder must stay as it
    // was.
    form->ui().BtnErzeugen->click();
    EXPECT_EQ(ListFiles(Home()), before);
    EXPECT_TRUE(messages.empty());

    // The folder part does not exist, so the write fails and the box names the full path.
    chosen = Home() + "no-such-folder/Test.txt";
    form->ui().BtnErzeugen->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_NE(messages[0].text.find(chosen), std::string::npos) << messages[0].text;
}

TEST_F(StorePage, OpenShowsAnyTextFileInTheDataMemo)
{
    auto form = StartPage();
    form->ui().MemoDaten->setPlainText("what was there before");
    // Each case gives the file's bytes and the memo lines expected. The byte strings are split
    // into adjacent literals because a hex escape would otherwise take in the following hex
    // letters.
    const struct {
        const char* name;
        std::string bytes;
        Lines shown;
    } cases[] = {
        {"crlf.txt",
         "KD0001;M\xFCller;1\r\nKD0002;B\xE4"
         "cker;2\r\n",
         {"KD0001;M\xFCller;1",
          "KD0002;B\xE4"
          "cker;2",
          ""}},
        {"lf.txt", "a\nb", {"a", "b"}},
        {"cr.txt", "a\rb\r", {"a", "b", ""}},
        {"empty.txt", "", {""}},
    };
    // CR LF, LF and a lone CR all become line breaks, and a file ending in a line end gives a
    // trailing empty line. Each open replaces the memo, including the text set before the loop.
    for (const auto& c : cases) {
        chosen = Home() + c.name;
        ASSERT_TRUE(WriteFileAtomically(chosen, c.bytes));
        form->ui().BtnOpen->click();
        EXPECT_EQ(MemoLines(form->ui().MemoDaten), c.shown) << c.name;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(StorePage, OpenCancelledKeepsTheMemoAndAMissingFileIsReported)
{
    auto form = StartPage();
    form->ui().MemoDaten->setPlainText("kept");
    // A cancelled open leaves the memo untouched, and the one dialog asked for was an open dialog.
    form->ui().BtnOpen->click();
    EXPECT_EQ(MemoLines(form->ui().MemoDaten), Lines{"kept"});
    EXPECT_EQ(dialogs, Lines{"Open"});

    chosen = Home() + "gone.txt";
    // A file that does not exist is reported in a box, and the memo keeps its text.
    form->ui().BtnOpen->click();
    EXPECT_EQ(MemoLines(form->ui().MemoDaten), Lines{"kept"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Datei " + chosen + " kann nicht gelesen werden");
}

TEST_F(StorePage, OpenRefusesWhatIsNoFileOrTooBigToShow)
{
    // A sparse file: big on paper, nothing on the disk.
    const std::string big = Home() + "big.txt";
    ASSERT_TRUE(WriteFileAtomically(big, "x"));
    // 16 * 1024 * 1024 + 1 = 16777217 bytes, just over 16 MiB, which the page refuses as too big
    // to show.
    std::filesystem::resize_file(big, 16 * 1024 * 1024 + 1);
    const struct {
        std::string path;
        std::string box;
    } cases[] = {
        {big, "Datei " + big + " ist zu gro\xDF zum Anzeigen"},
        // A device never ends; a folder is no text.
        {"/dev/zero", "Datei /dev/zero kann nicht gelesen werden"},
        {Home(), "Datei " + Home() + " kann nicht gelesen werden"},
    };
    auto form = StartPage();
    for (const auto& c : cases) {
        // Each case starts with no messages and a memo holding "kept", so each refusal is checked
        // on its own.
        messages.clear();
        form->ui().MemoDaten->setPlainText("kept");
        chosen = c.path;
        form->ui().BtnOpen->click();
        ASSERT_EQ(messages.size(), 1u) << c.path;
        EXPECT_EQ(messages[0].text, c.box);
        EXPECT_EQ(MemoLines(form->ui().MemoDaten), Lines{"kept"}) << c.path;
    }
}

TEST_F(StorePage, BothAbortButtonsGoBackToTheDataPageAndAbort)
{
    auto form = StartPage();
    for (QPushButton* button : {form->ui().BtnAbbruchTDA, form->ui().BtnOKTDA}) {
        // Reset before each button so that a flag set by the first button cannot pass the check
        // for the second.
        session->abortFlag = false;
        // The service page is made current first, so the switch to the data page can only come
        // from the button.
        form->ui().PageControl->setCurrentWidget(form->ui().TabTda);
        button->click();
        EXPECT_EQ(form->ui().PageControl->currentWidget(), form->ui().TabDaten)
            << button->objectName().toStdString();
        EXPECT_TRUE(session->abortFlag);
    }
}

} // namespace
