/*
 * Checks three layers of report printing: ReportCommandList builds the command lines from a
 * request, ReportTransactionText joins them with CRLF, and TPFMClient sends that text as one
 * Execute between Connect and Close on the service its type names. The client is driven through a
 * recording conversation, so each test compares the exact sequence of calls.
 */
#include "disclaimer/pfm_client.h"
#include "disclaimer/report_commands.h"
#include "tests/disclaimer/recording_conversation.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct CommandCase {
    const char* name;
    ReportRequest request;
    Lines commands;
};

class ReportCommandList_ : public testing::TestWithParam<CommandCase> {};

TEST_P(ReportCommandList_, IsBuiltExactlyWithExecuteLast)
{
    const CommandCase& c = GetParam();
    // The expected text ends every line, including the last, with CRLF.
    EXPECT_EQ(ReportCommandList(c.request), c.commands);
    std::string text;
    for (const std::string& line : c.commands)
        text += line + "\r\n";
    EXPECT_EQ(ReportTransactionText(ReportCommandList(c.request)), text);
}

// Each request lists its parameters, copies, preview flag, path and file. One PAR line is made per
// parameter, COPIES appears whenever copies is not 1 (given as is, even zero or negative), PRINT
// appears when preview is off, and Execute always comes last. A backslash joins path and file
// unless the path already ends in one or is empty.
const CommandCase kCommandCases[] = {
    // The terms window: preview, one copy.
    {"TermsOfUse",
     {{}, 1, true, "C:\\Tranzor\\report", "Disclaim.PFM"},
     {"Execute C:\\Tranzor\\report\\Disclaim.PFM"}},
    {"PathEndingInBackslash",
     {{}, 1, true, "C:\\Tranzor\\report\\", "Disclaim_GB.PFM"},
     {"Execute C:\\Tranzor\\report\\Disclaim_GB.PFM"}},
    {"NoPath", {{}, 1, true, "", "Disclaim.PFM"}, {"Execute Disclaim.PFM"}},
    // Only a backslash counts as the separator the command already has.
    {"PathEndingInSlash",
     {{}, 1, true, "/opt/tranzor/report/", "Disclaim.PFM"},
     {"Execute /opt/tranzor/report/\\Disclaim.PFM"}},
    {"PrintAtOnce", {{}, 1, false, "r", "a.PFM"}, {"PRINT", "Execute r\\a.PFM"}},
    {"Copies", {{}, 3, true, "r", "a.PFM"}, {"COPIES 3", "Execute r\\a.PFM"}},
    {"ZeroAndNegativeCopiesAreSentAsGiven",
     {{}, 0, true, "r", "a.PFM"},
     {"COPIES 0", "Execute r\\a.PFM"}},
    {"NegativeCopies", {{}, -2, true, "r", "a.PFM"}, {"COPIES -2", "Execute r\\a.PFM"}},
    {"Everything",
     {{"Kunde 4711", "", "x y "}, 12, false, "r", "a.PFM"},
     {"PAR Kunde 4711", "PAR ", "PAR x y ", "COPIES 12", "PRINT", "Execute r\\a.PFM"}},
    {"NoFile", {{}, 1, true, "r", ""}, {"Execute r\\"}},
};

INSTANTIATE_TEST_SUITE_P(Properties, ReportCommandList_, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ReportService, FollowsTheType)
{
    EXPECT_EQ(ReportServiceName(tpfmtyp::ADS), "Pfmads");
    EXPECT_EQ(ReportServiceName(tpfmtyp::PDX), "Pfmpdx");
    // The enum values are pinned to 0 for ADS and 1 for PDX.
    EXPECT_EQ(static_cast<int>(tpfmtyp::ADS), 0);
    EXPECT_EQ(static_cast<int>(tpfmtyp::PDX), 1);
}

struct ClientTest : testing::Test {
    std::shared_ptr<ConversationRecord> record = std::make_shared<ConversationRecord>();
    TPFMClient client{nullptr, std::make_unique<RecordingConversation>(record)};
};

TEST_F(ClientTest, StartsWithOneCopyPreviewAndTheAdsService)
{
    EXPECT_EQ(client.Copies, 1);
    EXPECT_TRUE(client.Preview);
    EXPECT_EQ(client.Typ, tpfmtyp::ADS);
    EXPECT_TRUE(client.Reportpath.empty());
    EXPECT_TRUE(client.Reportfile.empty());
    EXPECT_TRUE(client.parameter().empty());
}

TEST_F(ClientTest, SendsTheListInOneTransactionAndCloses)
{
    client.Reportpath = "C:\\Tranzor\\report";
    client.Reportfile = "Disclaim.PFM";
    client.setParameter({"eins", "zwei"});
    // A second setParameter call replaces the first list rather than adding to it, so only "PAR
    // drei" is sent.
    client.setParameter({"drei"}); // replaces
    client.Typ = tpfmtyp::PDX;
    client.Preview = false;
    client.PrintReport();
    EXPECT_EQ(record->calls, (Lines{"Connect Pfmpdx Kommando",
                                    "Execute PAR drei\r\nPRINT\r\nExecute "
                                    "C:\\Tranzor\\report\\Disclaim.PFM\r\n",
                                    "Close"}));

    // Nothing stays from one print to the next.
    record->calls.clear();
    // Resetting parameters, type and preview brings the text back to the bare Execute line.
    client.setParameter({});
    client.Typ = tpfmtyp::ADS;
    client.Preview = true;
    client.PrintReport();
    EXPECT_EQ(record->calls,
              (Lines{"Connect Pfmads Kommando",
                     "Execute Execute C:\\Tranzor\\report\\Disclaim.PFM\r\n", "Close"}));
}

TEST_F(ClientTest, WithoutAnAnsweringProgramNothingIsSent)
{
    record->answers = false;
    client.Reportfile = "Disclaim.PFM";
    client.PrintReport();
    // After a refused Connect, no Execute is recorded, but Close is still called.
    EXPECT_EQ(record->calls, (Lines{"Connect Pfmads Kommando", "Close"}));
}

} // namespace
