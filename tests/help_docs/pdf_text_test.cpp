#include "tests/help_docs/html_text.h"
#include "tests/help_docs/pdf_text.h"

#include <gtest/gtest.h>

namespace {

// The comparison of a PDF's text with its page forgives line breaks and
// nothing else: a check that let everything through would pass a PDF that
// lost half its text.
struct ComparisonCase {
    const char* name;
    const char* html; // the page's body
    const char* pdf;  // pdftotext -raw output, pages parted by form feeds
    bool same;
};

const ComparisonCase kCases[] = {
    {"SameWords", "<p>Daten vom Meßgerät</p>", "Daten vom\nMeßgerät\n1\n\f", true},
    {"BreakAfterHyphen", "<p>Kein USB-Kable gefunden</p>", "Kein USB-\nKable gefunden\n1\f", true},
    {"BreakInsidePath", "<p>/dev/serial/by-id/usb-CP2102 fehlt</p>",
     "/dev/serial/by-\nid/usb-\nCP2102 fehlt\n1\f", true},
    {"HyphenationTheHtmlHasNot", "<p>Übertragung</p>", "Über-\ntragung\n1\f", true},
    {"ListMarkersAndEntities", "<ol><li>Start &amp; Ende</li></ol><ul><li>a</li></ul>",
     "1. Start & Ende\n\u2022 a\n1\f", true},
    {"InlineMarkupPartsNoWords", "<p><b>Start</b>. <code>/E3</code>-Lauf</p>",
     "Start. /E3-Lauf\n1\f", true},
    {"PageNumbersOfEveryPage", "<p>eins</p><p>zwei</p>", "eins\n1\fzwei\n2\f", true},
    {"WordLost", "<p>Abbruch und Fertig</p>", "Abbruch Fertig\n1\f", false},
    {"WordsRunTogether", "<p>OK eingeben</p>", "OKeingeben\n1\f", false},
    {"PdfEndsEarly", "<p>Seite eins</p><p>Seite zwei</p>", "Seite eins\n1\f", false},
    {"PdfHasMore", "<p>Fertig</p>", "Fertig\nFertig\n1\f", false},
    {"OtherWord", "<p>Komma</p>", "Punkt\n1\f", false},
    {"NumberInsideAPageIsText", "<p>Status</p>", "Status 7\n1\f", false},
};

void PrintTo(const ComparisonCase& c, std::ostream* out)
{
    *out << c.name;
}

class PdfComparison : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(PdfComparison, ForgivesLineBreaksOnly)
{
    const ComparisonCase& c = GetParam();
    const std::string html =
        std::string("<html><head><title>x</title></head><body>") + c.html + "</body></html>";
    const std::string difference = FirstDifference(ReadHtmlPage(html).words, PdfWords(c.pdf));
    EXPECT_EQ(difference.empty(), c.same) << difference;
}

INSTANTIATE_TEST_SUITE_P(help, PdfComparison, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
