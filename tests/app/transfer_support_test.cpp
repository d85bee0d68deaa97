// Progress, pause, abort and the automatic end of the main window. Ticks of
// TimerAuto are driven by hand (posted into the event loop), so nothing here
// waits for the real one-second timer.
#include "main_window_fixture.h"

#include "app/message_lists.h"
#include "app/str_holder.h"
#include "device/transfer_host.h"
#include "device/ttda.h"
#include "platform/qt/cp1252.h"

#include <QTimer>

namespace {

using TransferSupport = MainWindowTest;

// Runs `action` once the event loop next looks at posted events, i.e. from
// inside a pause.
template <typename Action> void Post(TFormMain& form, Action action)
{
    // Zero-delay single-shot timer with the form as context: the lambda runs only when control
    // next returns to the event loop, which in these tests happens inside PauseTicks. Qt drops it
    // if the form is destroyed first.
    QTimer::singleShot(0, &form, action);
}

// Hiding the bar first proves that SetProgressMax makes it visible again. The range always starts
// at 0, and SetProgress mirrors the position as decimal text in EditNr.
TEST_F(TransferSupport, ProgressShowsRangePositionAndCounter)
{
    auto form = Start();
    auto& ui = form->ui();
    ui.Progress->setVisible(false);
    form->SetProgressMax(250);
    EXPECT_FALSE(ui.Progress->isHidden());
    EXPECT_EQ(ui.Progress->minimum(), 0);
    EXPECT_EQ(ui.Progress->maximum(), 250);
    form->SetProgress(37);
    EXPECT_EQ(ui.Progress->value(), 37);
    EXPECT_EQ(ui.EditNr->text(), "37");
}

// The protocol's host is the window's own session object seen through its TransferHost base.
// Progress, abort, mode, message texts and error or info output sent through the host therefore
// land in the window's widgets and in the fixture's message log.
TEST_F(TransferSupport, ProtocolObjectSeesTheSessionThatTheWindowShows)
{
    auto form = Start();
    TransferHost& host = form->Protocol().Host();
    EXPECT_EQ(&host, static_cast<TransferHost*>(&form->session()));

    host.SetProgressMax(10);
    host.SetProgress(4);
    EXPECT_EQ(form->ui().Progress->maximum(), 10);
    EXPECT_EQ(form->ui().EditNr->text(), "4");

    EXPECT_FALSE(host.AbortRequested());
    // The abort button sets the session's abortFlag, and the host reports that same flag through
    // AbortRequested.
    form->ui().BtnMainAbbruch->click();
    EXPECT_TRUE(form->session().abortFlag);
    EXPECT_TRUE(host.AbortRequested());

    // Item index 0 of this radio group is what the host reports as Ziv2000 mode.
    form->ui().RadioGrpZIV->setItemIndex(0);
    EXPECT_TRUE(host.Ziv2000Mode());

    // The text at index 17 of the main string holder is what the host returns for
    // Msg::MemoryOverflow.
    form->StrHolderMain->SetString(17, "Memory overflow at record");
    EXPECT_EQ(host.Messages().Text(Msg::MemoryOverflow), "Memory overflow at record");

    host.ShowError("Fehler beim \xD6"
                   "ffnen der Schnittstelle COM3");
    host.ShowInfo("Hinweis");
    // The fixture records one entry per ShowError or ShowInfo call, in call order, with its kind
    // and its bytes.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, "Fehler beim \xD6"
                                "ffnen der Schnittstelle COM3");
    EXPECT_EQ(messages[1].kind, MessageKind::Info);
}

TEST_F(TransferSupport, OneProtocolObjectForTheLifeOfTheWindow)
{
    auto form = Start();
    Ttda* first = &form->Protocol();
    // Creating the serial port must keep the existing protocol object, so its address before and
    // after must match.
    form->CreateSerialPort();
    EXPECT_EQ(&form->Protocol(), first);
}

TEST_F(TransferSupport, TimerAutoIsIdleUntilTheFirstPause)
{
    auto form = Start();
    // The timer is set to one second, but it stays stopped with WaitCount 0 until a pause starts
    // it.
    EXPECT_EQ(form->TimerAuto->interval(), 1000);
    EXPECT_FALSE(form->TimerAuto->isActive());
    EXPECT_EQ(form->WaitCount, 0);
}

TEST_F(TransferSupport, PauseEndsAtTheTickNotAtOtherEvents)
{
    auto form = Start();
    int otherEvents = 0;
    // The first posted event only counts, and the second checks that WaitCount is still 1 before
    // it ticks. A pause of one tick therefore outlives unrelated events and ends only at the tick.
    Post(*form, [&] { ++otherEvents; });
    Post(*form, [&] {
        EXPECT_EQ(form->WaitCount, 1) << "still waiting after another event";
        form->TimerAutoTimer();
    });
    form->PauseTicks(1);
    EXPECT_EQ(otherEvents, 1);
    EXPECT_EQ(form->WaitCount, 0);
    EXPECT_EQ(form->session().transferState, TransferState::Idle);
    EXPECT_FALSE(form->TimerAuto->isActive()) << "an idle window wakes nobody after the pause";
    EXPECT_EQ(ToCp1252(form->ui().LabelZeit->text()), "Warte auf Daten       0");
}

// Pressing abort inside the pause ends it before any tick: the state becomes Aborted while
// WaitCount stays 1 and no status is shown. The next tick shows the abort status, stops the timer
// and resets WaitCount.
TEST_F(TransferSupport, AbortDuringAPauseEndsItAtOnceAndIsShownAtTheNextTick)
{
    auto form = Start();
    auto& ui = form->ui();
    form->session().transferState = TransferState::Working;
    Post(*form, [&] { ui.BtnMainAbbruch->click(); });
    form->PauseTicks(1);
    EXPECT_EQ(form->session().transferState, TransferState::Aborted);
    EXPECT_EQ(form->WaitCount, 1) << "ended before any tick";
    EXPECT_EQ(form->StatusText(), "");

    form->TimerAutoTimer();
    EXPECT_EQ(form->StatusText(), MainStatusTexts()[6]);
    EXPECT_EQ(form->StatusText().substr(0, 7), "Abbruch");
    EXPECT_FALSE(form->TimerAuto->isActive());
    EXPECT_EQ(form->WaitCount, 0);

    // The next transfer clears the flag, and its first pause starts the timer again.
    form->session().abortFlag = false;
    // The posted lambda samples the timer from inside the new pause and then ticks to end it.
    bool runningInThePause = false;
    Post(*form, [&] {
        runningInThePause = form->TimerAuto->isActive();
        form->TimerAutoTimer();
    });
    form->PauseTicks(1);
    EXPECT_TRUE(runningInThePause);
}

// Only a press during the pause ends it early. A flag already set beforehand is ignored, so the
// pause lasts until the tick and the state ends Idle, not Aborted.
TEST_F(TransferSupport, AbortSetBeforeThePauseDoesNotEndIt)
{
    auto form = Start();
    form->session().abortFlag = true;
    Post(*form, [&] { form->TimerAutoTimer(); });
    form->PauseTicks(1);
    EXPECT_EQ(form->WaitCount, 0) << "ended by the tick";
    EXPECT_EQ(form->session().transferState, TransferState::Idle);
}

TEST_F(TransferSupport, PauseWithoutTicksOnlyCatchesUp)
{
    auto form = Start();
    // Zero and negative counts return without waiting for any tick and leave WaitCount at 0.
    for (int n : {0, -3}) {
        form->PauseTicks(n);
        EXPECT_EQ(form->WaitCount, 0) << n;
    }
}

TEST_F(TransferSupport, FinishedAutomaticRunClosesTheWindowAtTheNextTick)
{
    auto form = Start();
    ASSERT_TRUE(form->isVisible());
    // With autoTarget Running, a tick leaves the window open. With Close, the tick that ends the
    // pause hides the window and sets the time label to "-".
    form->session().autoTarget = AutoTarget::Running;
    form->TimerAutoTimer();
    EXPECT_TRUE(form->isVisible());

    form->session().autoTarget = AutoTarget::Close;
    Post(*form, [&] { form->TimerAutoTimer(); });
    form->PauseTicks(1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ToCp1252(form->ui().LabelZeit->text()), "-");
}

// args are the command line given to Start; target is the AutoTarget value, as an int, that this
// command line is expected to set.
struct AutoRunCase {
    const char* name;
    QStringList args;
    int target;
};

class CommandLineRun : public MainWindowTest, public ::testing::WithParamInterface<AutoRunCase> {};

// Whatever target the arguments set, the first tick checks cBAutoende, switches autoTarget to
// Running and keeps the window open. It does this without marking the configuration as modified.
TEST_P(CommandLineRun, FirstTickTicksAutomaticEnd)
{
    const AutoRunCase& c = GetParam();
    auto form = Start(c.args);
    auto& ui = form->ui();
    ASSERT_EQ(form->session().autoTarget, static_cast<AutoTarget>(c.target));
    ASSERT_FALSE(ui.cBAutoende->isChecked());
    Post(*form, [&] { form->TimerAutoTimer(); });
    form->PauseTicks(1);
    EXPECT_TRUE(ui.cBAutoende->isChecked());
    EXPECT_EQ(form->session().autoTarget, AutoTarget::Running);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ToCp1252(ui.LabelZeit->text()), "-");
    EXPECT_FALSE(session->configModified) << "the tick is no settings change";
}

// The last lambda uses each case's name as the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRun,
                         ::testing::Values(AutoRunCase{"receive", {"/E3"}, 2},
                                           AutoRunCase{"send", {"/S1"}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// With AutoTarget None, the tick neither checks the box, changes the target nor closes the window.
TEST_F(TransferSupport, WithoutAnAutomaticRunTheTickLeavesTheBoxAlone)
{
    auto form = Start();
    form->TimerAutoTimer();
    EXPECT_FALSE(form->ui().cBAutoende->isChecked());
    EXPECT_EQ(form->session().autoTarget, AutoTarget::None);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
