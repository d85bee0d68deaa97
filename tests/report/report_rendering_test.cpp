// The pages the report program paints, and the whole way from the report
// client to a printed file: the client starts the real report program, which
// prints the terms into a PDF file in place of a printer.
#include "disclaimer/local_report_conversation.h"
#include "disclaimer/pfm_client.h"
#include "disclaimer/report_program.h"
#include "platform/qt/cp1252.h"
#include "tools/report/report_layout.h"
#include "tools/report/report_render.h"
#include "tools/report/report_service.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/scoped_env.h"

namespace {

// The tests read layout files from the source tree's report resources, and some tests splice this
// folder into the backslash paths the client sends.
const std::string kReportFolder = TRANZOR_SOURCE_DIR "/resources/report";

// Reads the file whole in binary mode, so its line ends reach the parser as written. A parse
// failure becomes a test failure carrying the parser's error, and an empty Layout is returned so
// the caller can go on.
Layout ShippedLayout(const std::string& file)
{
    std::ifstream in(kReportFolder + "/" + file, std::ios::binary);
    const LayoutParse parse = ParseLayout(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(parse.layout) << parse.error;
    return parse.layout.value_or(Layout{});
}

// Pages of a PDF file, counted by their page objects.
int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // Returning -1 for a missing file or one that is not yet a PDF lets the polling loop at the
    // end keep waiting while the report program has written nothing.
    if (!bytes.startsWith("%PDF"))
        return -1;
    // The negative lookahead counts page objects but not the "/Type /Pages" tree node, and
    // whitespace between the two names may be present or absent. The pattern is static, so it is
    // compiled once.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 maps every byte to one character, so the binary streams inside the PDF cannot make
    // the decoding fail.
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

TEST(ReportPages, TheTermsAreLaidOutAsTitleSectionsAndDate)
{
    // Lays out the German terms with no parameters. The first block must be the centred bold
    // title.
    const auto document = LayoutDocument(ShippedLayout("Disclaim.PFM"), {});
    QTextBlock block = document->begin();
    const QTextBlock title = block;
    EXPECT_EQ(title.text(), "Nutzungsbestimmungen");
    // The alignment is masked to its horizontal part because the block format may also carry
    // vertical flags.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(title.charFormat().fontWeight(), QFont::Bold);
    QTextBlock last;
    int headings = 0;
    for (; block.isValid(); block = block.next()) {
        last = block;
        // Every bold block after the title counts as a section heading, and each must be set
        // larger than 10 points.
        if (block.charFormat().fontWeight() == QFont::Bold && block != title) {
            ++headings;
            EXPECT_GT(block.charFormat().fontPointSize(), 10) << block.text().toStdString();
        }
    }
    EXPECT_EQ(headings, 6);
    EXPECT_EQ(last.text(), "Reutlingen, 01. November 2002");
    EXPECT_EQ(last.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(ReportPages, ParametersReachThePage)
{
    Layout layout;
    layout.blocks = {{LayoutBlock::Kind::Title, "Kunde {PAR1}"},
                     {LayoutBlock::Kind::Paragraph, "Ofen in der K\xFC"
                                                    "che: {PAR2}"}};
    // PAR1 and PAR2 take the first and second parameters in order. The non-ASCII byte in the
    // single-byte layout text must arrive as the character the expected Unicode string holds.
    const auto document = LayoutDocument(layout, {"4711", "ja"});
    EXPECT_EQ(document->toPlainText(), QString::fromUtf8("Kunde 4711\nOfen in der Küche: ja"));
}

TEST(ReportPages, EachCopyRepeatsEveryPage)
{
    QTemporaryDir dir;
    const Layout layout = ShippedLayout("Disclaim_GB.PFM");
    int pages = 0;
    // One rendering returns its page count. The file must then hold that count times the copies,
    // for example 3 pages with 2 copies giving 6, so each copy repeats the whole page run.
    for (int copies : {1, 2}) {
        const QString path = dir.filePath(QString("terms%1.pdf").arg(copies));
        {
            QPdfWriter pdf(path);
            SetReportPage(pdf);
            pages = PaintLayout(layout, {}, pdf, copies);
        }
        EXPECT_GE(pages, 1);
        EXPECT_EQ(PdfPages(path), pages * copies) << copies;
    }
}

// The report program's service itself, printing into a PDF file.
class ReportServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Pointing pdfOutput at a temporary file makes the service print there, so tests can count
        // its pages or check that no file appeared.
        service.pdfOutput = dir.filePath("out.pdf");
    }
    QTemporaryDir dir;
    ReportService service;
};

TEST_F(ReportServiceTest, PrintFindsAWindowsPathInAnyLetterCase)
{
    // The client's path: '\' before the file, the folder in other letters.
    std::string folder = kReportFolder;
    // Turns ".../report" into ".../REPORT" (7 characters), and the file name below is lower case
    // behind a backslash. The service must get past both the letter case and the separator to find
    // Disclaim_GB.PFM.
    folder.replace(folder.rfind("/report"), 7, "/REPORT");
    // The CRLF-separated COPIES 2, PRINT and Execute lines must give an even page count of at
    // least two and leave no window open.
    service.HandleTransaction("COPIES 2\r\nPRINT\r\nExecute " + folder + "\\disclaim_gb.pfm\r\n");
    const int pages = PdfPages(service.pdfOutput);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(pages % 2, 0);
    EXPECT_EQ(service.OpenWindows(), 0);
}

TEST_F(ReportServiceTest, AMissingOrBrokenLayoutPrintsNothing)
{
    QFile broken(dir.filePath("broken.PFM"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A header followed by a line the parser rejects. Together with a path that does not exist,
    // this gives the two layouts that must print nothing.
    broken.write("PFM 1\r\n.BOLD x\r\n");
    broken.close();
    for (const std::string& layout :
         {kReportFolder + "\\Missing.PFM", PathTextFromQString(broken.fileName())}) {
        service.HandleTransaction("PRINT\r\nExecute " + layout + "\r\n");
        // Not even an empty output file may be created by a failed print.
        EXPECT_FALSE(QFileInfo::exists(service.pdfOutput)) << layout;
        EXPECT_EQ(service.OpenWindows(), 0);
    }
}

TEST_F(ReportServiceTest, WithoutAScreenThePreviewOpensNoWindowThatNobodyCouldClose)
{
    // Execute without a PRINT line is the preview case. It must neither leave a window open nor
    // print a file.
    service.HandleTransaction("Execute " + kReportFolder + "\\Disclaim.PFM\r\n");
    EXPECT_EQ(service.OpenWindows(), 0);
    EXPECT_FALSE(QFileInfo::exists(service.pdfOutput));
}

// The real report program, found and started the way the client starts it:
// the service name as its file name in the build's bin folder, the topic as
// its argument.
TEST(ReportProgramRun, TheClientStartsTheReportProgramWhichPrintsTheTerms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder serves as XDG_RUNTIME_DIR, so it gets owner-only permissions as Qt expects of a
    // runtime directory.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString pdf = dir.filePath("terms.pdf");
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", dir.path().toLocal8Bit().constData());
    // TRANZOR_REPORT_PDF names the file the report program prints into instead of a printer. It is
    // set in this process's environment before the client starts the program.
    env.Set("TRANZOR_REPORT_PDF", pdf.toLocal8Bit().constData());
    env.Set("QT_QPA_PLATFORM", "offscreen");

    const std::vector<std::string> folders = {TRANZOR_BINARY_DIR "/bin/"};
    // Both service names must resolve to a program in the bin folder, so a missing build output
    // fails here with its name rather than later as a timeout.
    for (const char* service : {"Pfmads", "Pfmpdx"})
        ASSERT_FALSE(FindReportProgramIn(service, folders).empty()) << service;
    // The client's conversation starts programs only from the test's bin folder and waits by
    // running the event loop, so the report program's answers can arrive while it waits.
    TPFMClient client(nullptr, std::make_unique<LocalReportConversation>(
                                   [&](const std::string& service, const std::string& topic) {
                                       return StartReportProgramIn(service, topic, folders);
                                   },
                                   &LocalReportConversation::WaitInEventLoop));
    client.Reportpath = kReportFolder;
    client.Reportfile = "Disclaim.PFM";
    client.Preview = false;
    client.PrintReport();

    // The report program prints on its own time; a generous bound.
    QElapsedTimer clock;
    clock.start();
    // The client does not wait for the printing, so the test polls the file. PdfPages stays -1
    // until a valid PDF exists, and each 50 ms wait runs the event loop, for up to 30 seconds in
    // all.
    while (PdfPages(pdf) < 1 && clock.elapsed() < 30000)
        LocalReportConversation::WaitInEventLoop(50);
    EXPECT_GE(PdfPages(pdf), 1);
}

} // namespace
