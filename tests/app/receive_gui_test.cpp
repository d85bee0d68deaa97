// The receive run in the real window against the analyser simulator on a
// pseudo-terminal: the Start button, the progress display and the abort
// button, as a user drives them.
#include "main_window_fixture.h"

#include "platform/file_io.h"
#include "platform/qt/cp1252.h"
#include "tests/support/sim_process.h"

#include <QFile>
#include <QTimer>

namespace {

class ReceiveInWindow : public MainWindowTest {
protected:
    // A settings file that points COM1 at the simulator's terminal.
    void WriteSettings(const std::string& devicePath, int protokoll)
    {
        const std::string ini = "[Main]\r\nComport=1\r\nProtokoll=" + std::to_string(protokoll) +
                                "\r\nDisclaim=1\r\n[Ports]\r\nCOM1=" + devicePath + "\r\n";
        ASSERT_TRUE(WriteFileAtomically(Home() + "TRANZOR.INI", ini));
    }

    std::unique_ptr<TFormMain> StartWindow()
    {
        auto form = std::make_unique<TFormMain>(*session, QStringList{});
        form->show();
        form->BtSelectvomClick();
        return form;
    }

    static std::string LastLogLine(const std::string& log)
    {
        std::string trimmed = log;
        while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r'))
            trimmed.pop_back();
        const auto end = trimmed.find_last_of('\n');
        return end == std::string::npos ? trimmed : trimmed.substr(end + 1);
    }
};

TEST_F(ReceiveInWindow, StartDownloadsAndWritesTheFileAndLog)
{
    SimProcess sim({"--store", TRANZOR_SOURCE_DIR "/tools/sim/stores/demo.store"});
    ASSERT_TRUE(sim.Started());
    WriteSettings(sim.Path(), 0);
    auto form = StartWindow();

    form->ui().BtnVom->click();

    const std::string status = form->StatusText();
    EXPECT_NE(status.find("Fertig"), std::string::npos) << status;
    std::string output;
    ASSERT_TRUE(ReadFileBytes(Home() + "VOM.DAT", output));
    EXPECT_EQ(output.rfind("00000002.02\r\n", 0), 0u);
    EXPECT_NE(output.find("5356070KRWC-1234\r\n"), std::string::npos);
    std::string log;
    ASSERT_TRUE(ReadFileBytes(Home() + "TDAQUORIX.LOG", log));
    EXPECT_NE(LastLogLine(log).find(" Fertig"), std::string::npos) << log;
    EXPECT_EQ(form->session().transferState, TransferState::Idle);
    // Every customer was fetched: the progress bar ends full.
    EXPECT_EQ(form->ui().Progress->value(), form->ui().Progress->maximum());
}

TEST_F(ReceiveInWindow, AbortButtonStopsTheDownloadWithoutOutputFile)
{
    SimProcess sim({"--store", TRANZOR_SOURCE_DIR "/tools/sim/stores/bench20.store"});
    ASSERT_TRUE(sim.Started());
    WriteSettings(sim.Path(), 0);
    auto form = StartWindow();

    // The user presses "Abbruch" while the third customer is being fetched.
    bool pressed = false;
    QObject::connect(
        form->ui().Progress, &QProgressBar::valueChanged, form.get(), [&](int customer) {
            if (customer == 2 && !pressed) {
                pressed = true;
                QTimer::singleShot(0, form.get(), [&] { form->ui().BtnMainAbbruch->click(); });
            }
        });
    form->ui().BtnVom->click();

    ASSERT_TRUE(pressed);
    // The report of the download, then the pause after it shows "Abbruch".
    EXPECT_EQ(form->StatusText(), "Abbruch                 ");
    EXPECT_FALSE(FileExists(Home() + "VOM.DAT"));
    std::string log;
    ASSERT_TRUE(ReadFileBytes(Home() + "TDAQUORIX.LOG", log));
    EXPECT_NE(log.find(" Fehler: Abbruch\r\n"), std::string::npos) << log;
    // The analyser was not asked for the rest of the store.
    EXPECT_EQ(sim.Log().find("R30219"), std::string::npos);
    EXPECT_EQ(form->session().transferState, TransferState::Idle);

    // The program stays usable: the next Start downloads the whole store.
    form->ui().BtnVom->click();
    EXPECT_TRUE(FileExists(Home() + "VOM.DAT"));
}

TEST_F(ReceiveInWindow, PortThatCannotBeOpenedShowsOneBoxAndWritesNoLog)
{
    WriteSettings(Home() + "no-such-device", 0);
    auto form = StartWindow();
    const QString memoBefore = form->ui().MemoInfo->toPlainText();

    form->ui().BtnVom->click();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Info);
    EXPECT_EQ(messages[0].text, "Fehler beim \xD6"
                                "ffnen der Schnittstelle COM");
    EXPECT_FALSE(FileExists(Home() + "TDAQUORIX.LOG"));
    EXPECT_FALSE(FileExists(Home() + "VOM.DAT"));
    EXPECT_EQ(form->session().transferState, TransferState::Idle);
}

} // namespace
