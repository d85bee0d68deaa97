// The send run in the real window against the analyser simulator: the user
// picks the delimited form on the configuration page, presses Start on the
// "ZUM" page, and the simulator's memory holds the customers of ZUM.DAT.
#include "main_window_fixture.h"

#include "platform/file_io.h"
#include "tests/support/sim_process.h"

namespace {

// One delimited form: the two control item numbers written to the settings file, the content of
// ZUM.DAT, and the lines the simulator must store.
struct DelimitedCase {
    const char* name;
    int separatorItem; // Trennzeichen: 1 comma, 2 semicolon, 3 TAB
    int quoteItem;     // Delimter: 0 none, 1 double quote, 2 single quote
    const char* file;
    const char* uploaded; // the lines the analyser stored, CR LF after each
};

// gtest prints a failing parameter by its name, not by its raw bytes.
void PrintTo(const DelimitedCase& c, std::ostream* os)
{
    *os << c.name;
}

class SendInWindow : public MainWindowTest, public ::testing::WithParamInterface<DelimitedCase> {
protected:
    // Protokoll=1, and COM1 is mapped in [Ports] to the given device. The item numbers go in
    // unchanged.
    void WriteSettings(const std::string& devicePath, int separatorItem, int quoteItem)
    {
        const std::string ini =
            "[Main]\r\nComport=1\r\nProtokoll=1\r\nDisclaim=1\r\nTrennzeichen=" +
            std::to_string(separatorItem) + "\r\nDelimter=" + std::to_string(quoteItem) +
            "\r\n[Ports]\r\nCOM1=" + devicePath + "\r\n";
        ASSERT_TRUE(WriteFileAtomically(Home() + "TRANZOR.INI", ini));
    }

    // The real window, shown and switched to the send page before Start is pressed.
    std::unique_ptr<TFormMain> StartWindow()
    {
        auto form = std::make_unique<TFormMain>(*session, QStringList{});
        form->show();
        form->btSelectZumClick();
        return form;
    }
};

TEST_P(SendInWindow, StartSendsEveryCustomerOfTheFile)
{
    const DelimitedCase& c = GetParam();
    const std::string uploadFile = Home() + "uploaded.txt";
    // The simulator writes what it stores to uploadFile. If the file is missing, nothing was
    // uploaded, and the status text is printed.
    SimProcess sim({"--upload-file", QString::fromStdString(uploadFile)});
    ASSERT_TRUE(sim.Started());
    WriteSettings(sim.Path(), c.separatorItem, c.quoteItem);
    ASSERT_TRUE(WriteFileAtomically(Home() + "ZUM.DAT", c.file));
    auto form = StartWindow();

    form->ui().BtnZum->click();

    std::string uploaded;
    ASSERT_TRUE(ReadFileBytes(uploadFile, uploaded)) << form->StatusText();
    EXPECT_EQ(uploaded, c.uploaded);
    // The status text's first eight characters are skipped. The rest must be exactly " Fertig"
    // padded with blanks.
    EXPECT_EQ(form->StatusText().substr(8), " Fertig                  ");
    EXPECT_TRUE(messages.empty());
    std::string log;
    ASSERT_TRUE(ReadFileBytes(Home() + "TDAQUORIX.LOG", log));
    EXPECT_NE(log.find(" Senden\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" Keine Fehler\r\n"), std::string::npos) << log;
    EXPECT_EQ(form->session().transferState, TransferState::Idle);
    EXPECT_EQ(form->session().lastOutcome, RunOutcome::Done);
    // The memo shows what was sent.
    EXPECT_EQ(form->ui().MemoDaten->toPlainText().count('\n') + 1,
              static_cast<int>(std::count(uploaded.begin(), uploaded.end(), '\n')));
}

// Each stored line is the customer number, then the name, then the count with two digits, joined
// by ';' with the quotes removed. For example, 'KD2000', 'Schulz' and 3 give "KD2000;Schulz;03".
// An empty count gives "0". The TAB case uses LF line ends and no final newline, yet still yields
// two CR LF lines.
INSTANTIATE_TEST_SUITE_P(Forms, SendInWindow,
                         ::testing::Values(DelimitedCase{"SemicolonDoubleQuotes", 2, 1,
                                                         "\"M\xFCller, Hans\";\"KD1000\";1\r\n"
                                                         "\"Meier\";\"KD1001\";12\r\n",
                                                         "KD1000;M\xFCller, Hans;01\r\n"
                                                         "KD1001;Meier;12\r\n"},
                                           DelimitedCase{"CommaSingleQuotes", 1, 2,
                                                         "'Schulz','KD2000',3\r\n"
                                                         "'Stra\xDF"
                                                         "er','KD2001',\r\n",
                                                         "KD2000;Schulz;03\r\n"
                                                         "KD2001;Stra\xDF"
                                                         "er;0\r\n"},
                                           DelimitedCase{"TabNoQuotes", 3, 0,
                                                         "Wagner\tKD3000\t7\nBecker\tKD3001\t8",
                                                         "KD3000;Wagner;07\r\n"
                                                         "KD3001;Becker;08\r\n"}));

TEST_F(MainWindowTest, SendWithAMissingFileSaysSoAndSendsNothing)
{
    const std::string uploadFile = Home() + "uploaded.txt";
    SimProcess sim({"--upload-file", QString::fromStdString(uploadFile)});
    ASSERT_TRUE(sim.Started());
    // No ZUM.DAT is written, so the send finds no source file.
    const std::string ini =
        "[Main]\r\nComport=1\r\nDisclaim=1\r\n[Ports]\r\nCOM1=" + sim.Path() + "\r\n";
    ASSERT_TRUE(WriteFileAtomically(Home() + "TRANZOR.INI", ini));
    auto form = std::make_unique<TFormMain>(*session, QStringList{});
    form->show();
    form->btSelectZumClick();

    form->ui().BtnZum->click();

    // "Datei" is padded to 24 characters, then comes the path, then the message padded with
    // blanks.
    EXPECT_EQ(form->StatusText(),
              "Datei                   " + Home() + "ZUM.DATnicht vorhanden         ");
    // The simulator stored nothing, so no upload file exists.
    EXPECT_FALSE(FileExists(uploadFile));
    EXPECT_EQ(form->session().lastOutcome, RunOutcome::CustomerFileError);
}

} // namespace
