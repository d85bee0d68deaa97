// The store status query of the service page on virtual time: the report it
// puts into the log view for each way the analyser answers, and that a
// failure never leaves the query stuck.
#include "tests/workflows/link_harness.h"
#include "workflows/store_status.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct StatusHarness : LinkHarness {
    StoreStatusQuery query{session, *tda};
    // The report's last line as it must read at the end of the query.
    std::string Last(const std::string& text) const { return Stamped(view.LocalTimeMs(), text); }
};

struct StatusCase {
    const char* name;
    std::function<void(StatusHarness&)> arrange;
    Lines counters; // the lines before the last
    const char* ending;
    size_t errorBoxes;
};

class StoreStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(StoreStatus, ReportsTheCountersOrTheError)
{
    StatusHarness h;
    h.view.logView = {"an earlier transfer's log"};
    GetParam().arrange(h);
    h.query.BtnStatusClick();
    Lines expected = GetParam().counters;
    expected.push_back(h.Last(GetParam().ending));
    EXPECT_EQ(h.view.logView, expected);
    EXPECT_EQ(h.view.errors.size(), GetParam().errorBoxes);
    // The window is enabled again after a failure.
    EXPECT_EQ(h.view.enableCalls > 0, std::string(GetParam().ending) != "OK");
    EXPECT_FALSE(h.query.Running());
}

const StatusCase kStatusCases[] = {
    // Four different numbers, so that no two lines can swap unnoticed.
    {"Counters",
     [](StatusHarness& h) { h.model.store.statusOverride = "7;352;12;340"; },
     {"Records   : 7", "Gesamt    : 352", "Kunden    : 12", "Messdaten : 340"},
     "OK",
     0},
    // Zeros from nobody would read as an empty store.
    {"SilentAnalyser", [](StatusHarness& h) { h.model.faults.silent = true; }, {}, "Fehler 2", 0},
    {"SilentFromTheStatusCommandOn",
     [](StatusHarness& h) {
         h.model.store.statusOverride = "7;352;12;340";
         h.model.faults.silentAfterCommands = 2;
     },
     {},
     "Fehler 2",
     0},
    {"PortCannotBeSetUp", [](StatusHarness& h) { h.port->failApply = true; }, {}, "Fehler 1", 1},
};

INSTANTIATE_TEST_SUITE_P(TabTda, StoreStatus, testing::ValuesIn(kStatusCases),
                         [](const testing::TestParamInfo<StatusCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StoreStatusQuery, TakesTheFastModeSettingButReadsAtNineThousandSixHundredBaud)
{
    for (bool fast : {false, true}) {
        StatusHarness h;
        h.session.options.maxBaudRate = fast;
        h.query.BtnStatusClick();
        EXPECT_EQ(h.tda->FastMode, fast);
        for (int rate : h.port->OpenedBaudRates())
            EXPECT_EQ(rate, 9600) << fast;
    }
}

// A view whose error box breaks: what nobody expected must not leave the
// query running for ever, nor the port held.
class BrokenBoxView : public FakeView {
public:
    void ShowError(const std::string&) override { throw std::runtime_error("box broken"); }
};

TEST(StoreStatusQuery, AnUnexpectedFailureIsReportedAndTheQueryRunsAgain)
{
    StatusHarness h;
    BrokenBoxView view;
    view.clock = h.clock;
    view.session = &h.session;
    h.session.AttachView(&view);
    h.port->failApply = true;

    h.query.BtnStatusClick();
    ASSERT_EQ(view.logView.size(), 2u);
    EXPECT_EQ(view.logView[0], "Unerwarteter Fehler: box broken");
    EXPECT_EQ(view.logView[1], Stamped(view.LocalTimeMs(), "Fehler 1"));
    EXPECT_FALSE(h.query.Running());
    EXPECT_FALSE(h.port->Active());

    h.port->failApply = false;
    h.session.AttachView(&h.view);
    h.model.store.statusOverride = "1;2;1;1";
    h.query.BtnStatusClick();
    EXPECT_EQ(h.view.logView.back(), h.Last("OK"));
}

} // namespace
