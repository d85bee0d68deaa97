// The terms of use at start-up, on the real main window: the terms window
// comes before everything else while TRANZOR.INI does not say they are
// accepted; its answer lets the start-up go on or ends the program. The
// window's own rules are tested in tests/disclaimer.
#include "main_window_fixture.h"

#include "disclaimer/form_disclaim.h"
#include "platform/file_io.h"
#include "text/message_catalog.h"

#include "ui_form_disclaim.h"

#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

// The main window as a first start meets it: the terms window included.
class FirstStartFormMain : public TFormMain {
public:
    using TFormMain::TFormMain;
    void BtnVomClick() override {}
    void BtnZumClick() override {}
};

class TermsAtStartTest : public MainWindowTest {
protected:
    // Starts the window; `answer` acts in the terms window while it is shown
    // modally (null: nobody is at the screen to answer it).
    std::unique_ptr<FirstStartFormMain> StartWith(std::function<void(TFormDisclaim&)> answer,
                                                  const QStringList& args = {})
    {
        auto form = std::make_unique<FirstStartFormMain>(*session, *language, args);
        if (answer) {
            form->NobodyToAcceptTerms = [] { return false; };
            FirstStartFormMain* f = form.get();
            QTimer::singleShot(0, [f, answer, this] {
                TFormDisclaim* terms = f->FormDisclaim();
                shownModally = terms != nullptr && terms->isModal() && terms->isVisible();
                if (terms != nullptr)
                    answer(*terms);
            });
        }
        form->show();
        QCoreApplication::processEvents(); // what the event loop does first
        return form;
    }

    static void Type(TFormDisclaim& terms, const char* keys)
    {
        QTest::keyClicks(terms.ui().Edit1, keys);
    }
    static void Press(TFormDisclaim& terms)
    {
        QTest::mouseClick(terms.ui().BtDisclaimOK, Qt::LeftButton);
    }

    std::string Ini() const
    {
        std::string bytes;
        return ReadFileBytes(Home() + "TRANZOR.INI", bytes) ? bytes : "<none>";
    }
    void WriteIni(const std::string& bytes) const
    {
        ASSERT_TRUE(WriteFileAtomically(Home() + "TRANZOR.INI", bytes));
    }

    bool shownModally = false;
};

TEST_F(TermsAtStartTest, AcceptedTermsShowNoTermsWindow)
{
    WriteIni("[Main]\r\nDisclaim=1\r\n");
    auto form = StartWith([](TFormDisclaim&) { FAIL() << "the terms window was shown"; });
    EXPECT_EQ(form->FormDisclaim(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->TermsRefused());
    EXPECT_TRUE(messages.empty());
}

TEST_F(TermsAtStartTest, OkAcceptsForGoodAndTheStartUpGoesOn)
{
    WriteIni("[Main]\r\nComport=2\r\n");
    auto form = StartWith(
        [](TFormDisclaim& terms) {
            Type(terms, "ok");
            Press(terms);
        },
        {"/E3", "VOM.DAT"});
    EXPECT_TRUE(shownModally);
    EXPECT_EQ(Ini(), "[Main]\r\nComport=2\r\nDisclaim=1\r\n");
    EXPECT_TRUE(form->session().disclaimAccepted);
    EXPECT_FALSE(form->TermsRefused());
    EXPECT_TRUE(form->isVisible());
    // The rest of the start-up ran: the switch chose its run.
    EXPECT_EQ(form->session().autoTarget, AutoTarget::Receive);
    EXPECT_EQ(form->session().ExitStatus(), 6); // a run that never got to its end
    EXPECT_TRUE(form->Timer2->isActive());
    // One window for the whole run, closed with the main window.
    ASSERT_NE(form->FormDisclaim(), nullptr);
    EXPECT_FALSE(form->FormDisclaim()->isVisible());
}

TEST_F(TermsAtStartTest, RefusingEndsTheProgramWithItsOwnStatusAndTouchesNoFile)
{
    const std::function<void(TFormDisclaim&)> refusals[] = {
        [](TFormDisclaim& terms) { Press(terms); },
        [](TFormDisclaim& terms) {
            Type(terms, "nein");
            Press(terms);
        },
        [](TFormDisclaim& terms) {
            Type(terms, "OK");
            terms.ui().Edit1->selectAll();
            QTest::keyClick(terms.ui().Edit1, Qt::Key_Backspace);
            Press(terms);
        },
        [](TFormDisclaim& terms) { terms.close(); }, // the title bar's close button
    };
    for (size_t i = 0; i < std::size(refusals); ++i) {
        session = std::make_unique<Session>(DefaultMessageCatalog());
        session->portDiscovery = discovery;
        auto form = StartWith(refusals[i], {"/S2", "/E3"});
        EXPECT_TRUE(form->TermsRefused()) << i;
        EXPECT_EQ(form->session().ExitStatus(), 10) << i;
        EXPECT_EQ(Ini(), "<none>") << i;
        // The start-up stopped: no box for the unknown switch, no run to come.
        EXPECT_TRUE(messages.empty()) << i;
        EXPECT_EQ(form->session().autoTarget, AutoTarget::None) << i;
        EXPECT_FALSE(form->Timer2->isActive()) << i;
        EXPECT_FALSE(form->isVisible()) << i;
    }
}

TEST_F(TermsAtStartTest, AnEndAskedForWhileTheTermsShowEndsTheProgramAfterThem)
{
    // With and without the "OK" typed: a logout or kill must not leave the
    // main window open, nor start the run the switches asked for, and the
    // office software must not read a finished run.
    const struct {
        const char* typed;
        QStringList args;
        int status;
    } cases[] = {{"OK", {"/E3"}, 6}, {"OK", {}, 0}, {"", {"/E3"}, 10}};
    for (const auto& c : cases) {
        session = std::make_unique<Session>(DefaultMessageCatalog());
        session->portDiscovery = discovery;
        auto form = StartWith(
            [&](TFormDisclaim& terms) {
                Type(terms, c.typed);
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* main = dynamic_cast<TFormMain*>(window))
                        main->TerminationRequested();
            },
            c.args);
        EXPECT_FALSE(form->isVisible()) << c.typed;
        EXPECT_FALSE(form->Timer2->isActive()) << c.typed;
        EXPECT_EQ(form->session().autoTarget, AutoTarget::None) << c.typed;
        EXPECT_EQ(form->session().ExitStatus(), c.status) << c.typed;
        EXPECT_EQ(Ini(), "<none>") << c.typed;
    }
}

TEST_F(TermsAtStartTest, OkThenTheTitleBarRunsThisTimeButAsksAgainNextTime)
{
    auto form = StartWith([](TFormDisclaim& terms) {
        Type(terms, "OK");
        terms.close();
    });
    EXPECT_FALSE(form->TermsRefused());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Ini(), "<none>");
    form.reset();

    session = std::make_unique<Session>(DefaultMessageCatalog());
    session->portDiscovery = discovery;
    bool askedAgain = false;
    auto again = StartWith([&](TFormDisclaim& terms) {
        askedAgain = true;
        Type(terms, "OK");
        Press(terms);
    });
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(Ini(), "[Main]\r\nDisclaim=1\r\n");
}

TEST_F(TermsAtStartTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheProgramRuns)
{
    // The settings file can be read at the start; when the terms are accepted,
    // a folder has come in its place.
    auto form = StartWith([this](TFormDisclaim& terms) {
        std::filesystem::create_directory(Home() + "TRANZOR.INI");
        Type(terms, "OK");
        Press(terms);
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text,
              session->Messages().Text(Msg::ConfigWriteError, {Home() + "TRANZOR.INI"}));
    EXPECT_TRUE(form->session().disclaimAccepted);
    EXPECT_FALSE(form->TermsRefused());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TermsAtStartTest, ASettingsFileThatCannotBeReadEndsTheProgramBeforeTheTerms)
{
    // Unread settings would ask for the terms again and could be saved over.
    std::filesystem::create_directory(Home() + "TRANZOR.INI");
    auto form = StartWith([](TFormDisclaim&) { FAIL() << "the terms window was shown"; }, {"/E3"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, "Datei " + Home() + "TRANZOR.INI kann nicht gelesen werden");
    EXPECT_EQ(form->session().ExitStatus(), 11);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->session().autoTarget, AutoTarget::None);
    EXPECT_TRUE(std::filesystem::is_directory(Home() + "TRANZOR.INI"));
}

TEST_F(TermsAtStartTest, NobodyAtTheScreenGetsOneLineAndTheProgramEndsAsARefusal)
{
    WriteIni("[Main]\r\nComport=2\r\n");
    auto form = StartWith(nullptr, {"/E3", "VOM.DAT"});
    EXPECT_EQ(form->FormDisclaim(), nullptr); // nothing that waits for a key
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, session->Text(Msg::TermsNotAccepted));
    EXPECT_NE(messages[0].text.find("\"OK\""), std::string::npos);
    EXPECT_TRUE(form->TermsRefused());
    EXPECT_EQ(form->session().ExitStatus(), 10);
    EXPECT_EQ(Ini(), "[Main]\r\nComport=2\r\n");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TermsAtStartTest, NobodyAtTheScreenReadsTheLineInTheChosenLanguage)
{
    WriteIni("[Main]\r\nLanguagefile=" TRANZOR_SOURCE_DIR "/resources/lang/ENG_TRANZOR.LNG\r\n");
    auto form = StartWith(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("The terms of use have not been accepted", 0), 0u)
        << messages[0].text;
}

} // namespace
