#include "tests/help_docs/help_files.h"
#include "tests/help_docs/html_text.h"
#include "tests/help_docs/pdf_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

class ShippedManual : public ::testing::TestWithParam<Manual> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ShippedHelpDir().empty()) << "no share/tranzor in " << TRANZOR_BINARY_DIR;
        ASSERT_TRUE(ReadWholeFile(ShippedHelpDir() + GetParam().page, html_))
            << GetParam().page << " is not in " << ShippedHelpDir();
    }
    std::string html_;
};

// The copy in the build is the page as written, and a browser reads it as
// UTF-8 (everything else the program ships is CP1252: a page saved that way
// shows its umlauts as garbage).
TEST_P(ShippedManual, IsThePageAsWrittenInUtf8)
{
    std::string source;
    ASSERT_TRUE(ReadWholeFile(SourceHelpDir() + GetParam().page, source));
    EXPECT_EQ(html_, source) << "the shipped copy is stale";
    EXPECT_TRUE(IsValidUtf8(html_));
    EXPECT_NE(html_.find("<meta charset=\"utf-8\">"), std::string::npos);
    const HtmlPage page = ReadHtmlPage(html_);
    for (const std::string& problem : page.problems)
        ADD_FAILURE() << problem;
}

// Every picture is a PNG shipped beside the page, in the page's language.
TEST_P(ShippedManual, EveryPictureItShowsIsShipped)
{
    const HtmlPage page = ReadHtmlPage(html_);
    EXPECT_FALSE(page.images.empty()) << "a manual without its screenshots";
    for (const std::string& image : page.images) {
        EXPECT_EQ(image.rfind(GetParam().prefix, 0), 0u)
            << image << ": not a picture of this page's language";
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(ShippedHelpDir() + image, bytes))
            << image << " is not in " << ShippedHelpDir();
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8)) << image;
    }
}

// The PDF shows the whole page: no text lost to a missing font, a cell cut
// off at the page edge, a rendering that stopped half-way, or a PDF made from
// an older page.
TEST_P(ShippedManual, PdfCarriesTheSameWords)
{
    if (!TRANZOR_HELP_PDFS)
        GTEST_SKIP() << "this build had no weasyprint and made no PDFs";
    const std::string pdf = ShippedHelpDir() + GetParam().pdf;
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    ASSERT_FALSE(std::string(TRANZOR_PDFTOTEXT).empty())
        << "pdftotext not found: install poppler-utils (scripts/setup.sh)";
    std::string why;
    const std::optional<std::string> text = PdfText(TRANZOR_PDFTOTEXT, pdf, &why);
    ASSERT_TRUE(text.has_value()) << why;
    const std::string difference = FirstDifference(ReadHtmlPage(html_).words, PdfWords(*text));
    EXPECT_TRUE(difference.empty())
        << GetParam().pdf << " differs from its page:\n  " << difference;
}

INSTANTIATE_TEST_SUITE_P(help, ShippedManual, ::testing::Values(kGermanManual, kEnglishManual),
                         [](const auto& info) {
                             return std::string(info.param.prefix).substr(7, 2);
                         });

HtmlPage SourcePage(const Manual& manual)
{
    std::string html;
    EXPECT_TRUE(ReadWholeFile(SourceHelpDir() + manual.page, html)) << manual.page;
    return ReadHtmlPage(html);
}

std::vector<std::string> WithoutPrefix(const std::vector<std::string>& images, const Manual& m)
{
    std::vector<std::string> names;
    for (const std::string& image : images)
        names.push_back(image.rfind(m.prefix, 0) == 0 ? image.substr(std::string(m.prefix).size())
                                                      : image);
    return names;
}

// The German manual and its English translation.
struct ManualPair {
    Manual german;
    Manual english;
};

void PrintTo(const ManualPair& pair, std::ostream* out)
{
    *out << pair.german.page << " / " << pair.english.page;
}

class TranslatedManual : public ::testing::TestWithParam<ManualPair> {};

// A reader switching languages finds the same chapter at the same place with
// the same pictures.
TEST_P(TranslatedManual, HasTheSameSectionsAndPictures)
{
    const HtmlPage german = SourcePage(GetParam().german);
    const HtmlPage english = SourcePage(GetParam().english);
    ASSERT_EQ(german.headings.size(), english.headings.size());
    for (size_t i = 0; i < german.headings.size(); ++i) {
        EXPECT_EQ(german.headings[i].level, english.headings[i].level)
            << "\"" << german.headings[i].text << "\" / \"" << english.headings[i].text << "\"";
    }
    EXPECT_EQ(WithoutPrefix(german.images, GetParam().german),
              WithoutPrefix(english.images, GetParam().english));
}

// A screenshot neither manual shows is a leftover of an earlier window (and
// ships for nothing).
TEST_P(TranslatedManual, EveryCommittedPictureIsShown)
{
    std::set<std::string> shown;
    for (const Manual& manual : {GetParam().german, GetParam().english}) {
        for (const std::string& image : SourcePage(manual).images)
            shown.insert(image);
    }
    for (const auto& entry : std::filesystem::directory_iterator(SourceHelpDir() + "images")) {
        const std::string name = "images/" + entry.path().filename().string();
        EXPECT_EQ(shown.count(name), 1u) << name << " is shown by neither manual";
    }
}

INSTANTIATE_TEST_SUITE_P(help, TranslatedManual,
                         ::testing::Values(ManualPair{kGermanManual, kEnglishManual}),
                         [](const auto&) { return std::string("de_en"); });

} // namespace
