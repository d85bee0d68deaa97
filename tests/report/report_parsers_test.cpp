// The report program's two readers: the commands of a transaction and the
// report layouts. Plain text in, plain values out: no display needed.
#include "tools/report/report_commands.h"
#include "tools/report/report_layout.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using Lines = std::vector<std::string>;

// The file is read in binary mode, so the CR bytes reach the parser and CRLF handling is really
// tested.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReportCommands, TheTermsWindowsTransactionIsOnePreview)
{
    // The path mixes '/' and '\' and is kept exactly as written. With no other commands, the job
    // is one copy shown as a preview, with print false.
    const ReportCommands c = ParseReportCommands("Execute /home/anna/report\\Disclaim.PFM\r\n");
    EXPECT_TRUE(c.problems.empty());
    ASSERT_EQ(c.jobs.size(), 1u);
    EXPECT_EQ(c.jobs[0].layout, "/home/anna/report\\Disclaim.PFM");
    EXPECT_FALSE(c.jobs[0].print);
    EXPECT_EQ(c.jobs[0].copies, 1);
    EXPECT_TRUE(c.jobs[0].parameters.empty());
}

// Jobs are written as braced lists in ReportJob's member order: parameters, copies, print flag,
// layout.
struct CommandCase {
    const char* name;
    std::string text;
    std::vector<ReportJob> jobs;
    size_t problems;
};

// The job count is checked first. A failing ASSERT returns only from this helper, so the size
// check in the calling test still runs.
void ExpectJobs(const std::vector<ReportJob>& got, const std::vector<ReportJob>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].layout, want[i].layout) << i;
        EXPECT_EQ(got[i].parameters, want[i].parameters) << i;
        EXPECT_EQ(got[i].copies, want[i].copies) << i;
        EXPECT_EQ(got[i].print, want[i].print) << i;
    }
}

class ReportCommandText : public testing::TestWithParam<CommandCase> {};

TEST_P(ReportCommandText, IsReadIntoJobs)
{
    const ReportCommands c = ParseReportCommands(GetParam().text);
    ExpectJobs(c.jobs, GetParam().jobs);
    EXPECT_EQ(c.problems.size(), GetParam().problems);
}

// Example "Everything": "PAR " gives an empty parameter, and "PAR  zwei Blanks " keeps " zwei
// Blanks " with its spaces, so only the first blank after PAR separates. "PRINTER" counts as an
// unknown line, not as PRINT. Each Execute resets parameters, copies and print for the next job.
const CommandCase kCommandCases[] = {
    {"Everything",
     "PAR Kunde 4711\r\nPAR \r\nPAR  zwei Blanks \r\nCOPIES 3\r\nPRINT\r\nExecute C:\\r\\a.PFM\r\n",
     {{{"Kunde 4711", "", " zwei Blanks "}, 3, true, "C:\\r\\a.PFM"}},
     0},
    {"AnyLetterCaseAndLfAlone", "copies 2\nprint\nexecute a.PFM\n", {{{}, 2, true, "a.PFM"}}, 0},
    {"NoLineEndAtTheEnd", "Execute a.PFM", {{{}, 1, false, "a.PFM"}}, 0},
    {"EachExecuteStartsAfresh",
     "PAR x\r\nPRINT\r\nExecute a.PFM\r\nExecute b.PFM\r\n",
     {{{"x"}, 1, true, "a.PFM"}, {{}, 1, false, "b.PFM"}},
     0},
    {"BlankLinesArePassedOver", "\r\n  \r\nExecute a.PFM\r\n\r\n", {{{}, 1, false, "a.PFM"}}, 0},
    {"UnknownLinesAreReportedTheRestRuns",
     "SHOW\r\nPRINTER\r\nExecute a.PFM\r\n",
     {{{}, 1, false, "a.PFM"}},
     2},
    {"CopiesOutOfRangeOrNoNumber",
     "COPIES 0\r\nCOPIES 1000\r\nCOPIES x\r\nCOPIES 2x\r\nExecute a.PFM\r\n",
     {{{}, 1, false, "a.PFM"}},
     4},
    {"ExecuteWithoutFile", "Execute\r\nExecute   \r\n", {}, 2},
    {"PrintWithSomethingAfterIt", "PRINT now\r\nExecute a.PFM\r\n", {{{}, 1, false, "a.PFM"}}, 1},
    {"NothingToExecute", "PAR x\r\nPRINT\r\n", {}, 0},
    {"Empty", "", {}, 0},
};

// Twenty Execute lines are parsed. Only the first kMaxJobs layouts are kept, and each later one
// adds a problem naming its line and file.
TEST(ReportCommands, ATransactionRendersAtMostSixteenLayoutsAndTellsOfTheRest)
{
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text += "Execute " + std::to_string(i) + ".PFM\r\n";
    const ReportCommands c = ParseReportCommands(text);
    ASSERT_EQ(c.jobs.size(), kMaxJobs);
    EXPECT_EQ(c.jobs.back().layout, "16.PFM");
    EXPECT_EQ(c.problems,
              (Lines{"line 17: more than 16 layouts in one transaction, left out: 17.PFM",
                     "line 18: more than 16 layouts in one transaction, left out: 18.PFM",
                     "line 19: more than 16 layouts in one transaction, left out: 19.PFM",
                     "line 20: more than 16 layouts in one transaction, left out: 20.PFM"}));
}

TEST(ReportCommands, ProblemsQuoteTheirLineCutShort)
{
    // The line "SHOW " plus 100 x's is 105 characters long. The problem quotes its first 60 ("SHOW
    // " and 55 x's) and then adds "...".
    const ReportCommands c = ParseReportCommands("SHOW " + std::string(100, 'x') + "\r\n");
    EXPECT_EQ(c.problems, (Lines{"line 1: not understood: SHOW " + std::string(55, 'x') + "..."}));
}

// The case's name becomes the test name, so each name in kCommandCases must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Transactions, ReportCommandText, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

using Kind = LayoutBlock::Kind;

TEST(ReportLayout, EveryDirectiveAndParagraphsJoinedFromTheirLines)
{
    const LayoutParse parse = ParseLayout(ReadFile(TEST_FIXTURE_DIR "/all_directives.PFM"));
    ASSERT_TRUE(parse.layout) << parse.error;
    EXPECT_EQ(parse.layout->footer, "Seite {PAGE} von {PAGES}");
    // The expected text is CP1252. "einger\xFC" is split from "ckt" because 'c' would continue the
    // hex escape.
    EXPECT_EQ(parse.layout->blocks,
              (std::vector<LayoutBlock>{
                  {Kind::Title, "Bericht f\xFCr {PAR1}"},
                  {Kind::Subtitle, "Kunde {PAR2}"},
                  {Kind::Paragraph, "Erste Zeile des Absatzes zweite Zeile, einger\xFC"
                                    "ckt"},
                  {Kind::Heading, "1. Abschnitt"},
                  {Kind::Paragraph, ".PUNKT am Anfang und weiter"},
                  {Kind::Date, "Reutlingen, {PAR3}"},
              }));
    // The same file with LF alone reads the same.
    std::string lf = ReadFile(TEST_FIXTURE_DIR "/all_directives.PFM");
    // Searching again from the start after each erase removes every CR, which leaves LF-only
    // lines.
    for (size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r'))
        lf.erase(at, 1);
    const LayoutParse lfParse = ParseLayout(lf);
    ASSERT_TRUE(lfParse.layout);
    EXPECT_EQ(lfParse.layout->blocks, parse.layout->blocks);
}

TEST(ReportLayout, WhatIsNoLayoutSaysWhereAndWhy)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"empty file", "", "line 1: not a report layout"},
        {"no signature", ".TITLE x\r\n", "line 1: not a report layout"},
        {"other version", "PFM 2\r\n.TITLE x\r\n", "line 1: not a report layout"},
        {"unknown directive", "PFM 1\r\n.TITLE x\r\n.BOLD y\r\n",
         "line 3: unknown directive .BOLD"},
        {"directive without text", "PFM 1\r\n.HEADING   \r\n", "line 2: .HEADING needs a text"},
        {"only comments", "PFM 1\r\n; nothing\r\n.FOOTER f\r\n", "the layout has no text"},
    };
    for (const auto& c : cases) {
        const LayoutParse parse = ParseLayout(c.bytes);
        EXPECT_FALSE(parse.layout) << c.name;
        // rfind with position 0 checks for a prefix: the error must start with the expected text,
        // and it may say more after it.
        EXPECT_EQ(parse.error.rfind(c.error, 0), 0u) << c.name << ": " << parse.error;
    }
}

// The shipped layouts of the terms: a title, the sections A to F in order,
// the place of jurisdiction and the date at the end.
TEST(ReportLayout, TheShippedTermsAreAPageWithTitleSectionsAndDate)
{
    const struct {
        const char* file;
        const char* title;
        Lines headings;
        const char* jurisdiction;
        const char* date;
    } cases[] = {
        {"Disclaim.PFM",
         "Nutzungsbestimmungen",
         {"A. Softwarenutzung", "B. Urheberrechte und Rechte Dritter",
          "C. \xDC"
          "bertragung von Rechten",
          "D. Haftung", "E. Informationsinhalt", "F. Sonstiges"},
         "Gerichtsstand",
         "Reutlingen, 01. November 2002"},
        {"Disclaim_GB.PFM",
         "Terms and conditions of use",
         {"A. Use of the software", "B. Copyright and rights of third parties",
          "C. Transfer of rights and licences", "D. Liability", "E. Accuracy of the information",
          "F. Miscellaneous"},
         "place of jurisdiction",
         "Reutlingen, 1 November 2002"},
    };
    for (const auto& c : cases) {
        const LayoutParse parse =
            ParseLayout(ReadFile(std::string(TRANZOR_SOURCE_DIR "/resources/report/") + c.file));
        ASSERT_TRUE(parse.layout) << c.file << ": " << parse.error;
        const std::vector<LayoutBlock>& blocks = parse.layout->blocks;
        // The first block must be the title and the last the date, with both texts matching
        // exactly.
        EXPECT_EQ(blocks.front(), (LayoutBlock{Kind::Title, c.title})) << c.file;
        EXPECT_EQ(blocks.back(), (LayoutBlock{Kind::Date, c.date})) << c.file;
        Lines headings;
        for (const LayoutBlock& b : blocks)
            if (b.kind == Kind::Heading)
                headings.push_back(b.text);
        EXPECT_EQ(headings, c.headings) << c.file;
        // Every section has its text, and the last paragraph names the court.
        for (size_t i = 0; i + 1 < blocks.size(); ++i) {
            if (blocks[i].kind == Kind::Heading) {
                EXPECT_EQ(blocks[i + 1].kind, Kind::Paragraph) << c.file << " " << blocks[i].text;
            }
        }
        // The block before the date is expected to be the paragraph that names the court.
        EXPECT_NE(blocks[blocks.size() - 2].text.find(c.jurisdiction), std::string::npos) << c.file;
        EXPECT_NE(parse.layout->footer.find("{PAGE}"), std::string::npos) << c.file;
    }
}

// {PARn} is numbered from 1, and a missing value becomes "" (as "[{PAR3}]" becomes "[]" with one
// value). {PAR10} stays untouched even though a missing value would have emptied it, which shows
// it is not taken as a placeholder. The same holds for {PAR0}, lower case and an unclosed brace.
TEST(ReportLayout, ParametersAndPageNumbersAreFilledIn)
{
    const struct {
        std::string text;
        Lines parameters;
        std::string filled;
    } cases[] = {
        {"{PAR1} und {PAR2}", {"eins", "zwei"}, "eins und zwei"},
        {"{PAR2}{PAR2}", {"a", "b"}, "bb"},
        {"fehlt: [{PAR3}]", {"a"}, "fehlt: []"},
        // A value is never read for placeholders again.
        {"{PAR1}", {"{PAR2}", "x"}, "{PAR2}"},
        {"{PAR0} {PAR10} {par1} {PAR1", {"a"}, "{PAR0} {PAR10} {par1} {PAR1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillParameters(c.text, c.parameters), c.filled) << c.text;
    // {PAGE} is the current page and {PAGES} the page count, in any order within the footer.
    EXPECT_EQ(FooterText("Seite {PAGE} von {PAGES}", 2, 3), "Seite 2 von 3");
    EXPECT_EQ(FooterText("{PAGES}/{PAGE}", 1, 1), "1/1");
}

} // namespace
