// The conversion of downloaded stores, compared byte for byte (CR LF
// included) with reference files written by hand from the field tables.
#include "interchange/conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF as two bytes. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& name)
{
    return ReadBytes(fs::path(TEST_FIXTURE_DIR) / name);
}

// A store file holds one record line per LF-ended line (line 0 first).
std::vector<std::string> ReadStore(const std::string& name)
{
    std::vector<std::string> lines;
    std::istringstream in(Fixture(name));
    // getline drops each LF but leaves any CR in the line. A last line without an LF is still
    // kept.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Gives each test its own temporary folder. Parameterized names contain '/' (suite prefix
        // and case name), which is replaced so the name stays a single path component.
        std::string name =
            std::string("tranzor_conversion_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        root_ = fs::temp_directory_path() / name;
        // Clears anything an earlier, aborted run left behind before the test starts.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    ConversionRequest Request(const std::vector<std::string>& lines, bool ziv)
    {
        ConversionRequest request;
        request.recordLines = lines;
        // One less than the number of lines, which the full-store tests expect to give no short
        // read; ShortStoreIsConvertedOnceAndReported raises it to make the store short.
        request.announcedCount = static_cast<int>(lines.size()) - 1;
        request.protocolGeneration = 2;
        request.deviceId = "KRWC-1234";
        request.ziv2000Mode = ziv;
        request.outputPath = (root_ / "VOM.DAT").string();
        request.today = {2026, 3, 7};
        return request;
    }
    std::string Output() const { return ReadBytes(root_ / "VOM.DAT"); }

    fs::path root_;
};

TEST_F(ConversionTest, ZivStoreMatchesReference)
{
    const auto lines = ReadStore("store.txt");
    // The four control values pair with the formats as the CsvReferenceTest case names show; the
    // last one is the diagnosis file's base name.
    FormatSettings settings = ApplyFormatSettings({2, 1, 0, ""});
    const ConversionResult result = ConvertRecordLines(Request(lines, true), settings);
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.shortRead);
    EXPECT_EQ(result.linesConverted, 14);
    EXPECT_EQ(Output(), Fixture("ziv_main.DAT"));
}

// Changes generation, WinChim and the day together, and uses an empty identification. The output
// is compared with its own reference file.
TEST_F(ConversionTest, ZivNewerFirmwareWinChimAndEmptyIdentification)
{
    const auto lines = ReadStore("store_newer.txt");
    FormatSettings settings;
    ConversionRequest request = Request(lines, true);
    request.protocolGeneration = 3;
    request.winChim = true;
    request.deviceId = "";
    request.today = {2026, 12, 31};
    EXPECT_TRUE(ConvertRecordLines(request, settings).ok());
    EXPECT_EQ(Output(), Fixture("ziv_newer.DAT"));
}

struct CsvCase {
    const char* name;
    FormatControls controls;
    bool semicolonBox;
    const char* reference;
};

// Reuses the per-test folder and Request() of ConversionTest and takes one CsvCase per instance.
class CsvReferenceTest : public ConversionTest, public ::testing::WithParamInterface<CsvCase> {};

TEST_P(CsvReferenceTest, MatchesReference)
{
    const CsvCase& c = GetParam();
    const auto lines = ReadStore("store.txt");
    FormatSettings settings = ApplyFormatSettings(c.controls);
    ConversionRequest request = Request(lines, false);
    request.semicolonBox = c.semicolonBox;
    const ConversionResult result = ConvertRecordLines(request, settings);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(Output(), Fixture(c.reference));
}

// As the case names pair them, the first control chooses none, comma, semicolon, tab or fixed
// width (0 to 4), the second a decimal comma, and the third the quote (1 double, 2 single). The
// last case sets the semicolon box over a comma setting.
INSTANTIATE_TEST_SUITE_P(
    Settings, CsvReferenceTest,
    ::testing::Values(
        CsvCase{"Semicolon", {2, 0, 0, ""}, false, "csv_semicolon.DAT"},
        CsvCase{"CommaDecimalCommaDoubleQuote", {1, 1, 1, ""}, false, "csv_comma_quoted.DAT"},
        CsvCase{"TabSingleQuote", {3, 0, 2, ""}, false, "csv_tab.DAT"},
        CsvCase{"FixedWidthDecimalComma", {4, 1, 0, ""}, false, "csv_fixed.DAT"},
        CsvCase{"NoSeparatorDoubleQuote", {0, 0, 1, ""}, false, "csv_none.DAT"},
        CsvCase{"SemicolonBoxOverComma", {1, 1, 0, ""}, true, "csv_forced_semicolon.DAT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionTest, FixedWidthLinesAre433Characters)
{
    const auto lines = ReadStore("store.txt");
    FormatSettings settings = ApplyFormatSettings({4, 0, 0, ""});
    ASSERT_TRUE(ConvertRecordLines(Request(lines, false), settings).ok());
    std::istringstream in(Output());
    int rows = 0;
    // getline removes the LF, so each row is 433 characters plus its CR.
    for (std::string line; std::getline(in, line); ++rows) {
        ASSERT_EQ(line.back(), '\r');
        EXPECT_EQ(line.size(), 433u + 1);
    }
    EXPECT_EQ(rows, 5);
}

TEST_F(ConversionTest, SemicolonBoxStaysUntilSettingsAreAppliedAgain)
{
    const auto lines = ReadStore("store.txt");
    const FormatControls comma{1, 0, 0, ""};
    // The conversion takes `settings` by reference and writes the semicolon box's choice back into
    // it.
    FormatSettings settings = ApplyFormatSettings(comma);
    ConversionRequest request = Request(lines, false);
    request.semicolonBox = true;
    ASSERT_TRUE(ConvertRecordLines(request, settings).ok());
    EXPECT_EQ(settings.separator, SeparatorKind::Semicolon);

    // Without the box the next run still writes ';' until the controls are
    // read again.
    request.semicolonBox = false;
    ASSERT_TRUE(ConvertRecordLines(request, settings).ok());
    EXPECT_EQ(Output().substr(0, 6), "4711;;");
    // Only applying the controls again, with the current settings passed in, brings the comma
    // back.
    settings = ApplyFormatSettings(comma, settings);
    EXPECT_EQ(settings.separator, SeparatorKind::Comma);
    ASSERT_TRUE(ConvertRecordLines(request, settings).ok());
    EXPECT_EQ(Output().substr(0, 6), "4711,,");
}

struct DiagnosisCase {
    const char* name;
    bool ziv;
    const char* komment;
};

class DiagnosisTest : public ConversionTest, public ::testing::WithParamInterface<DiagnosisCase> {};

// Both modes must write the same raw-line diagnosis file, named from the "Probe" control; only the
// comment file differs by mode.
TEST_P(DiagnosisTest, WritesRawLinesAndNumberedFields)
{
    const auto lines = ReadStore("store_diag.txt");
    FormatSettings settings = ApplyFormatSettings({2, 0, 0, "Probe"});
    ConversionRequest request = Request(lines, GetParam().ziv);
    request.diagnoseOn = true;
    const ConversionResult result = ConvertRecordLines(request, settings);
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.diagnosisFailed);
    EXPECT_FALSE(result.commentFailed);
    EXPECT_EQ(ReadBytes(root_ / "Probe.DAT"), Fixture("diag_expected.DAT"));
    EXPECT_EQ(ReadBytes(root_ / "Komment.DAT"), Fixture(GetParam().komment));
}

INSTANTIATE_TEST_SUITE_P(Modes, DiagnosisTest,
                         ::testing::Values(DiagnosisCase{"Ziv", true, "komment_ziv.DAT"},
                                           DiagnosisCase{"Csv", false, "komment_csv.DAT"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A store whose values hold control bytes: LF, NUL and CR in a customer
// name (the diagnosis file shows it), and in values that both writers put
// into the output: customer numbers, measured values, the identification.
std::vector<std::string> StoreWithControlBytes()
{
    auto lines = ReadStore("store.txt");
    // A failed ASSERT only leaves the lambda, so the remaining injections still run and the test
    // is marked failed.
    auto inject = [&](std::size_t index, const std::string& from, const std::string& to) {
        std::string& line = lines.at(index);
        const std::size_t at = line.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        line.replace(at, from.size(), to);
    };
    // Explicit lengths make the embedded NUL bytes part of the strings instead of ending them.
    inject(0, "10;14", std::string("10\x1B;14", 6));
    inject(1, "M\xFCller", std::string("M\n\xFC\0ller\r", 10));
    inject(2, "3.25", "3.\r25");
    inject(2, "410", "410\n");
    // The literal is split so that "\0" is not read together with the digits after it as one octal
    // escape.
    inject(2, "v18",
           std::string("v\0"
                       "18",
                       4));
    // A CR LF inside a customer number, and a DEL in an empty field.
    inject(4, "1;4712;Schmidt;;", "1;47\r\n12;Schmidt;\x7F;");
    // Split so that "\x1F" is not read together with the '6' as one longer hex escape.
    inject(5, "a6",
           "a\x1F"
           "6");
    return lines;
}

// The explicit length keeps the trailing NUL in the identification.
const std::string kDirtyDeviceId("KRWC\r\n-1234\0", 12);

// Control bytes as blanks, the way a reader of the files would want them.
std::string AsBlanks(std::string text)
{
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        // TAB stays, and bytes from 0x80 up (such as the "ü" byte) are left alone. The swap is one
        // byte for one byte, so lengths do not change.
        if ((b < 0x20 && b != '\t') || b == 0x7F)
            c = ' ';
    }
    return text;
}

// Checks that every line ends with CR LF, that CR and LF occur nowhere
// else and that no other control byte but TAB is left; gives the number of
// lines.
int CountWellFormedLines(const std::string& bytes, const std::string& what)
{
    // Lines are counted at each LF. Empty input gives 0 with no failure, and a stray CR or LF
    // fails but does not change the count.
    int lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n')
                << what << ": CR without LF at byte " << i;
        } else if (b == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << what << ": LF without CR at byte " << i;
            ++lines;
        } else {
            EXPECT_FALSE((b < 0x20 && b != '\t') || b == 0x7F)
                << what << ": control byte " << int(b) << " at byte " << i;
        }
    }
    EXPECT_TRUE(bytes.empty() || bytes.back() == '\n') << what << ": last line not ended";
    return lines;
}

struct ControlCase {
    const char* name;
    bool ziv;
    FormatControls controls;
};

void PrintTo(const ControlCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControlBytesTest : public ConversionTest, public ::testing::WithParamInterface<ControlCase> {
protected:
    struct Files {
        std::string output, diagnosis, comment;
    };
    // Converts into its own folder, with the diagnosis and comment files.
    Files Convert(const std::string& folder, const std::vector<std::string>& lines,
                  const std::string& deviceId)
    {
        // Each call writes into its own subfolder, so the three conversions in one test never
        // overwrite each other's files.
        fs::create_directories(root_ / folder);
        FormatSettings settings = ApplyFormatSettings(GetParam().controls);
        ConversionRequest request = Request(lines, GetParam().ziv);
        request.deviceId = deviceId;
        request.diagnoseOn = true;
        request.outputPath = (root_ / folder / "VOM.DAT").string();
        const ConversionResult result = ConvertRecordLines(request, settings);
        EXPECT_TRUE(result.ok());
        EXPECT_FALSE(result.diagnosisFailed);
        EXPECT_FALSE(result.commentFailed);
        return {ReadBytes(root_ / folder / "VOM.DAT"), ReadBytes(root_ / folder / "Probe.DAT"),
                ReadBytes(root_ / folder / "Komment.DAT")};
    }
};

TEST_P(ControlBytesTest, ControlBytesInValuesAreWrittenAsBlanks)
{
    const auto clean = ReadStore("store.txt");
    const auto dirty = StoreWithControlBytes();
    ASSERT_EQ(dirty.size(), clean.size());
    std::vector<std::string> blanked;
    for (const std::string& line : dirty)
        blanked.push_back(AsBlanks(line));

    const Files fromClean = Convert("clean", clean, "KRWC-1234");
    const Files fromDirty = Convert("dirty", dirty, kDirtyDeviceId);
    const Files fromBlanks = Convert("blanks", blanked, AsBlanks(kDirtyDeviceId));

    // Well-formed CR LF files with as many lines as without the control bytes.
    EXPECT_EQ(CountWellFormedLines(fromDirty.output, "output"),
              CountWellFormedLines(fromClean.output, "clean output"));
    // The diagnosis file has exactly one line per store line, even where an injected LF would
    // otherwise split a line.
    EXPECT_EQ(CountWellFormedLines(fromDirty.diagnosis, "diagnosis"),
              static_cast<int>(dirty.size()));
    EXPECT_EQ(CountWellFormedLines(fromDirty.comment, "comment"),
              CountWellFormedLines(fromClean.comment, "clean comment"));

    // Each control byte reads as one blank, in every file.
    EXPECT_EQ(fromDirty.output, fromBlanks.output);
    EXPECT_EQ(fromDirty.diagnosis, fromBlanks.diagnosis);
    EXPECT_EQ(fromDirty.comment, fromBlanks.comment);
    // Without this, the equalities above could pass on output that never contained the injected
    // values.
    EXPECT_NE(fromDirty.output, fromClean.output)
        << "the store must carry control bytes into the output";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ControlBytesTest,
    ::testing::Values(ControlCase{"Ziv", true, {2, 1, 0, "Probe"}},
                      ControlCase{"CsvSemicolon", false, {2, 0, 0, "Probe"}},
                      ControlCase{"CsvTabSingleQuote", false, {3, 0, 2, "Probe"}},
                      ControlCase{"FixedWidth", false, {4, 1, 0, "Probe"}},
                      ControlCase{"NoSeparatorDoubleQuote", false, {0, 0, 1, "Probe"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionTest, WithoutDiagnosisNoDiagnosisFileIsTouched)
{
    const auto lines = ReadStore("store_diag.txt");
    // With default settings and no diagnosis, files left by an earlier run must keep their old
    // content.
    std::ofstream(root_ / "Diagf.DAT", std::ios::binary) << "old";
    std::ofstream(root_ / "Komment.DAT", std::ios::binary) << "old";
    FormatSettings settings;
    ASSERT_TRUE(ConvertRecordLines(Request(lines, true), settings).ok());
    EXPECT_EQ(ReadBytes(root_ / "Diagf.DAT"), "old");
    EXPECT_EQ(ReadBytes(root_ / "Komment.DAT"), "old");
}

TEST_F(ConversionTest, ShortStoreIsConvertedOnceAndReported)
{
    const auto lines = ReadStore("store.txt");
    FormatSettings settings = ApplyFormatSettings({2, 1, 0, ""});
    ConversionRequest request = Request(lines, true);
    // More lines are announced than the store has, which makes a short read. The store is still
    // converted in full, and the output equals the reference.
    request.announcedCount = 20;
    std::vector<int> counters;
    request.progress = [&](int counter) {
        counters.push_back(counter);
        return true;
    };
    const ConversionResult result = ConvertRecordLines(request, settings);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.shortRead);
    EXPECT_EQ(result.linesConverted, 14);
    // Line index div 2, once per line.
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}));
    EXPECT_EQ(Output(), Fixture("ziv_main.DAT"));
}

TEST_F(ConversionTest, ShortCsvStoreStillWritesItsLastRow)
{
    auto lines = ReadStore("store.txt");
    // Keeps four lines, with 14 announced. Only the reference's first row, up to and including its
    // first LF, is expected.
    lines.resize(4); // status, customer 4711 and its two measurements
    FormatSettings settings = ApplyFormatSettings({2, 0, 0, ""});
    ConversionRequest request = Request(lines, false);
    request.announcedCount = 14;
    const ConversionResult result = ConvertRecordLines(request, settings);
    EXPECT_TRUE(result.shortRead);
    const std::string reference = Fixture("csv_semicolon.DAT");
    EXPECT_EQ(Output(), reference.substr(0, reference.find('\n') + 1));
}

TEST_F(ConversionTest, AbortLeavesEveryFileAsItWas)
{
    const auto lines = ReadStore("store_diag.txt");
    std::ofstream(root_ / "VOM.DAT", std::ios::binary) << "previous";
    FormatSettings settings;
    ConversionRequest request = Request(lines, false);
    request.diagnoseOn = true;
    int calls = 0;
    // The progress callback returns false on its second call. That aborts the run after one line.
    request.progress = [&](int) { return ++calls < 2; };
    const ConversionResult result = ConvertRecordLines(request, settings);
    EXPECT_EQ(result.status, ConversionStatus::Aborted);
    EXPECT_EQ(result.linesConverted, 1);
    // The earlier output is left as it was, and the diagnosis and comment files are never created.
    EXPECT_EQ(Output(), "previous");
    EXPECT_FALSE(fs::exists(root_ / "Diagf.DAT"));
    EXPECT_FALSE(fs::exists(root_ / "Komment.DAT"));
}

TEST_F(ConversionTest, OutputThatCannotBeWrittenIsReported)
{
    const auto lines = ReadStore("store_diag.txt");
    // The output folder does not exist; both writers must report it with a reason.
    for (bool ziv : {true, false}) {
        FormatSettings settings;
        ConversionRequest request = Request(lines, ziv);
        request.outputPath = (root_ / "missing" / "VOM.DAT").string();
        const ConversionResult result = ConvertRecordLines(request, settings);
        EXPECT_EQ(result.status, ConversionStatus::OutputNotWritten);
        EXPECT_FALSE(result.errorDetail.empty());
    }
}

TEST_F(ConversionTest, DiagnosisFileFailureSkipsCommentFileButKeepsOutput)
{
    const auto lines = ReadStore("store_diag.txt");
    // The diagnosis base name points into a folder that does not exist. The ".DAT" suffix is
    // appended to the name as given.
    FormatSettings settings = ApplyFormatSettings({2, 0, 0, "nope/Diag"});
    ConversionRequest request = Request(lines, true);
    request.diagnoseOn = true;
    const ConversionResult result = ConvertRecordLines(request, settings);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.diagnosisFailed);
    EXPECT_EQ(result.diagnosisFileName, "nope/Diag.DAT");
    EXPECT_FALSE(result.diagnosisError.empty()) << "the reason goes into the log";
    // When the diagnosis file fails, the comment file is not written, but the main output still
    // is.
    EXPECT_FALSE(fs::exists(root_ / "Komment.DAT"));
    EXPECT_FALSE(Output().empty());
}

TEST_F(ConversionTest, CommentFileFailureIsReported)
{
    const auto lines = ReadStore("store_diag.txt");
    // A directory named Komment.DAT makes the comment file impossible to create, while Diagf.DAT,
    // the default diagnosis name, is still written.
    fs::create_directories(root_ / "Komment.DAT"); // a folder in the way
    FormatSettings settings;
    ConversionRequest request = Request(lines, false);
    request.diagnoseOn = true;
    const ConversionResult result = ConvertRecordLines(request, settings);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.commentFailed);
    EXPECT_FALSE(result.commentError.empty()) << "the reason goes into the log";
    EXPECT_FALSE(result.diagnosisFailed);
    EXPECT_EQ(ReadBytes(root_ / "Diagf.DAT"), Fixture("diag_expected.DAT"));
}

TEST_F(ConversionTest, OutputPathIsResolvedWithoutRegardToCase)
{
    const auto lines = ReadStore("store_newer.txt");
    fs::create_directories(root_ / "Office");
    FormatSettings settings;
    ConversionRequest request = Request(lines, true);
    // The folder is given as "OFFICE", but only "Office" exists. The file must land in the
    // existing folder under the file name as given.
    request.outputPath = (root_ / "OFFICE" / "vom.dat").string();
    ASSERT_TRUE(ConvertRecordLines(request, settings).ok());
    EXPECT_TRUE(fs::exists(root_ / "Office" / "vom.dat"));
}

TEST(ConversionPaths, FolderAndFileName)
{
    // FolderOf keeps the trailing separator and accepts both '/' and '\'. A bare file name has an
    // empty folder.
    EXPECT_EQ(FolderOf("/home/anna/VOM.DAT"), "/home/anna/");
    EXPECT_EQ(FolderOf("C:\\Daten\\VOM.DAT"), "C:\\Daten\\");
    EXPECT_EQ(FolderOf("VOM.DAT"), "");
    EXPECT_EQ(FileNameOf("/home/anna/VOM.DAT"), "VOM.DAT");
    EXPECT_EQ(FileNameOf("VOM.DAT"), "VOM.DAT");
}

} // namespace
