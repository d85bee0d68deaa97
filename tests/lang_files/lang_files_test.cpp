/*
 * Runs the language-file checks over the shipped German and English files and over the designs
 * read from the windows' Designer files. The plain tests expect the shipped files to hold no
 * faults and the design reader to find known texts of each kind. BrokenLanguageFile patches one
 * known snippet in the raw bytes of one file, rereads both files and gathers every fault. It then
 * expects one fault to contain the case's fragment. The cases depend on the exact bytes of the
 * shipped files: a case whose snippet is gone fails at its ASSERT rather than passing silently.
 */
#include "tests/lang_files/shipped_files.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Puts each fault on its own indented line so a failure lists them under the file name; no faults
// give an empty string.
std::string Joined(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& f : faults)
        text += "\n  " + f;
    return text;
}

TEST(ShippedLanguageFiles, AreWellFormedCp1252WithCrLf)
{
    // Each shipped file is paired with the language name its first line must hold.
    const struct {
        std::string file;
        std::string languageName;
    } cases[] = {{kGermanFile, "Deutsch"}, {kEnglishFile, "English"}};
    for (const auto& c : cases) {
        const LngFile lng = ReadLngFile(ReadBytes(SourceLanguageFile(c.file)));
        // Reader faults cover encoding, line ends, sections and entry syntax for the whole file.
        EXPECT_TRUE(lng.faults.empty()) << c.file << Joined(lng.faults);
        EXPECT_EQ(lng.languageName, c.languageName) << c.file;
        // A file that reads without faults because it holds nothing would pass the lines above;
        // this guards against that.
        EXPECT_FALSE(lng.entries.empty()) << c.file;
    }
}

TEST(ShippedLanguageFiles, GermanHoldsEveryDesignedTextAsDesigned)
{
    const LngFile german = ReadLngFile(ReadBytes(SourceLanguageFile(kGermanFile)));
    // Both directions are checked: every German entry matches the design, and every designed text
    // and list text has an entry.
    const auto faults = GermanFileFaults(german, TranslatedWindowDesigns(), DesignedMessageLists());
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(ShippedLanguageFiles, EnglishTranslatesEveryGermanText)
{
    const LngFile german = ReadLngFile(ReadBytes(SourceLanguageFile(kGermanFile)));
    const LngFile english = ReadLngFile(ReadBytes(SourceLanguageFile(kEnglishFile)));
    // Only keys listed in kSameInEnglish may read the same in both files, and those must read the
    // same.
    const auto faults = TranslationFaults(german, english, kSameInEnglish);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The checks above see the design through this reader; if it found nothing,
// "every designed text has an entry" would hold for an empty file too.
TEST(MainWindowDesign, ReaderFindsTheTextsOfEveryKind)
{
    // Each case names a component, the kind the reader must assign, and a text it must hold as
    // CP1252 bytes with LF line breaks. The literals are split after each hex escape because C++
    // would otherwise read the following letters, such as 'e', as more hex digits.
    const FormDesign design = MainWindowDesign();
    const struct {
        std::string component;
        Kind kind;
        std::string property;
        std::string text; // CP1252
    } cases[] = {
        {"FormMain", Kind::Window, "Caption", "Quorix Tranzor"},
        {"LabelAdresse", Kind::Label, "Caption",
         "Velmor Messtechnik GmbH\nIndustriestra\xDF"
         "e 27\nD-72760 Reutlingen\nTelefon 07121 / 94 38-0\nTelefax 07121 / 94 38-19"},
        {"BtSelectvom", Kind::Button, "Hint",
         "Daten vom Me\xDF"
         "ger\xE4t holen"},
        {"BtnStandard", Kind::Button, "Caption", "Stan&dard"},
        {"GrpBoxFormate", Kind::GroupBox, "Hint", "Im Modus ZIV 2000 nicht m\xF6glich"},
        {"Hilfe1", Kind::MenuItem, "Caption", "&Hilfe"},
        {"mnProgramm", Kind::MenuItem, "Caption", "Programm &Info"},
        {"TabKonfig", Kind::TabSheet, "Caption", "Konfiguration"},
        {"CBoxDiagnose", Kind::CheckBox, "Caption", "Diagnose Datei erstellen"},
        {"CBoxKuNrTausch", Kind::CheckBox, "Caption", "K.-Nummer auch in K.-Name "},
        {"RadioGrpZIV", Kind::RadioGroup, "Item[1]", "csv Datei erstellen"},
        {"EditTrennzeichen", Kind::ComboBox, "Item[4]", "Feste L\xE4nge"},
        {"EditStringDelim", Kind::ComboBox, "Item[1]", "\" - Zeichen"},
        {"EditComport", Kind::ComboBox, "Hint",
         "Schnittstelle ausw\xE4hlen.\nEin angeschlossenes USB-Kabel wird in die Liste "
         "aufgenommen."},
    };
    for (const auto& c : cases) {
        const auto found = design.find(c.component);
        // ASSERT returns from the whole test, so a missing component stops the remaining cases.
        ASSERT_NE(found, design.end()) << c.component;
        EXPECT_EQ(found->second.kind, c.kind) << c.component;
        const auto text = found->second.texts.find(c.property);
        ASSERT_NE(text, found->second.texts.end()) << c.component << "." << c.property;
        EXPECT_EQ(text->second, c.text) << c.component << "." << c.property;
    }
    // Widgets without texts of their own take nothing.
    EXPECT_EQ(design.at("EditMsg").kind, Kind::Other);
    // at() throws when the reader lost the component, and gtest reports the exception as a
    // failure.
    EXPECT_EQ(design.at("Notebook").kind, Kind::Other);
}

TEST(DisclaimerWindowDesign, ReaderFindsTheTermsLinesAsItems)
{
    // The terms window is read through the same reader, and its list box lines become Items[n].
    const FormDesign design = DisclaimerWindowDesign();
    EXPECT_EQ(design.at("FormDisclaim").texts.at("Caption"),
              "Nutzungsbestimmungen Quorix-Elektronik");
    EXPECT_EQ(design.at("Label1").kind, Kind::Label);
    // The caption keeps its LF breaks and the inner runs of blanks exactly as designed.
    EXPECT_EQ(design.at("Label1").texts.at("Caption"),
              "Wenn Sie die Nutzungsbedingungen gelesen haben\n"
              "und damit einverstanden sind, geben Sie bitte im Eingabefeld\n"
              "  \"OK\"   ein.");
    // The design gives this OK-named button the caption "Abbrechen", and the checks compare
    // against that text.
    EXPECT_EQ(design.at("BtDisclaimOK").texts.at("Caption"), "Abbrechen");
    const DesignedComponent& list = design.at("ListBox1");
    EXPECT_EQ(list.kind, Kind::ListBox);
    // Lines keep their trailing blanks; empty lines have no text, so their
    // numbers are missing.
    EXPECT_EQ(list.texts.at("Items[0]"), "Nutzungsbestimmungen ");
    // An empty designed line gets no text, so its index is missing and a file entry for it draws
    // "the design has no such text".
    EXPECT_EQ(list.texts.count("Items[1]"), 0u);
    // List box lines are stored only as Items, never under the combo-box form Item.
    EXPECT_EQ(list.texts.count("Item[0]"), 0u);
    // The glyph button takes texts, but has none.
    EXPECT_EQ(design.at("RxSpeedButton1").kind, Kind::Button);
    EXPECT_TRUE(design.at("RxSpeedButton1").texts.empty());
}

// One fault put into a shipped file, and the fault the checks must report.
struct FaultCase {
    const char* name;
    bool inEnglish; // else in the German file
    // Bytes that must occur in the shipped file; only the first occurrence is replaced.
    std::string from;
    std::string to;
    // A fragment searched for in every collected fault; any fault containing it satisfies the
    // case.
    std::string fault;
};

// Empty fixture that lets each FaultCase run as its own named test.
class BrokenLanguageFile : public testing::TestWithParam<FaultCase> {};

TEST_P(BrokenLanguageFile, IsReported)
{
    const FaultCase& c = GetParam();
    std::string german = ReadBytes(SourceLanguageFile(kGermanFile));
    std::string english = ReadBytes(SourceLanguageFile(kEnglishFile));
    std::string& target = c.inEnglish ? english : german;
    // The first occurrence is taken, so each snippet must be long enough to hit the intended line.
    const size_t at = target.find(c.from);
    ASSERT_NE(at, std::string::npos) << "the file no longer holds: " << c.from;
    target.replace(at, c.from.size(), c.to);

    // Both files are reread even when only one changed, because the translation check needs the
    // pair.
    const LngFile g = ReadLngFile(german);
    const LngFile e = ReadLngFile(english);
    // Reader faults come only from the patched file. Both check functions then run on the pair, so
    // a German break can surface through the translation check too.
    std::vector<std::string> faults = c.inEnglish ? e.faults : g.faults;
    for (const auto& more : {GermanFileFaults(g, TranslatedWindowDesigns(), DesignedMessageLists()),
                             TranslationFaults(g, e, kSameInEnglish)})
        faults.insert(faults.end(), more.begin(), more.end());

    // Other faults may appear alongside the expected one; deleting a line, for example, can also
    // shift the key order.
    const bool reported = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
        return f.find(c.fault) != std::string::npos;
    });
    EXPECT_TRUE(reported) << "expected \"" << c.fault << "\" among:" << Joined(faults);
}

// Several cases splice whole lines. Removing "[FormMain]\r\n" leaves its entries before any
// section. KeyTwice repeats LabelZeile.Caption ahead of the first LabelInfo line. The
// InTheMainWindow and WrongSection cases put a terms-window entry just before the [FormDisclaim]
// header so it lands in FormMain. ListIndexOutside expects a list of eight texts to reject index
// 8. The Missing cases delete a line outright, so only the reverse sweep or the key lookup can
// notice.
const FaultCase kFaultCases[] = {
    // The file format.
    {"LfAlone", false, "\r\nLabelZeile.", "\nLabelZeile.", "without CR LF"},
    {"LastLineWithoutCrLf", false, "01. November 2002\r\n", "01. November 2002",
     "does not end with CR LF"},
    {"Utf8Text", false,
     "Schlie\xDF"
     "en",
     "Schlie\xC3\x9F"
     "en",
     "UTF-8"},
    {"Utf8TextInEnglish", true,
     "Industriestra\xDF"
     "e",
     "Industriestra\xC3\x9F"
     "e",
     "UTF-8"},
    {"UndefinedByte", false, "=Quorix Tranzor", "=Quorix\x81Tranzor", "not CP1252 text"},
    {"NoSection", false, "[FormMain]\r\n", "", "exactly the sections"},
    {"SecondSection", false, "[FormMain]\r\n", "[FormMain]\r\n[FormDisclaim]\r\n",
     "exactly the sections"},
    {"NoDisclaimerSection", false, "[FormDisclaim]\r\n", "", "exactly the sections"},
    {"EntryWithoutEquals", false, "BtnSpeichern.Caption=&Speichern", "BtnSpeichern.Caption",
     "not an entry line"},
    {"UnknownProperty", false, "LabelZeile.Caption=", "LabelZeile.Color=", "not an entry line"},
    {"TextBeginsWithSeparator", false, "LabelZeile.Caption=Zeile", "LabelZeile.Caption=.Zeile",
     "cannot begin with"},
    {"KeyTwice", false, "LabelInfo.", "LabelZeile.Caption=Zeile\r\nLabelInfo.", "key given twice"},
    // The German file against the design and the message lists.
    {"UnknownComponent", false, "LabelZeile.Caption", "LabelZeilen.Caption",
     "no component of that name"},
    {"PropertyTheKindDoesNotTake", false, "LabelZeile.Caption=Zeile", "LabelZeile.Hint=Zeile",
     "does not take Hint"},
    {"ItemTheDesignDoesNotHave", false,
     "EditDeziPunkt.Item[1]=", "EditDeziPunkt.Item[2]=", "the design has no such text"},
    {"ListIndexOutside", false,
     "StrHolderMsgdlg.Strings[7]=", "StrHolderMsgdlg.Strings[8]=", "the list has only 8 texts"},
    {"ListTextLostItsPadding", false, "StrHolderMain.Strings[1]=Datei                   \r\n",
     "StrHolderMain.Strings[1]=Datei\r\n", "differs from the designed text"},
    {"DesignedTextChanged", false, "BtnStandard.Caption=Stan&dard", "BtnStandard.Caption=Standard",
     "differs from the designed text"},
    {"DesignedTextMissing", false, "CBoxMaxBaut.Caption=Max Baudrate\r\n", "", "has no entry"},
    {"ListTextMissing", false, "StrHolderTDaError.Strings[2]=Fehler: Timeout\r\n", "",
     "has no entry"},
    // The terms window's section against its design.
    {"TermsLineLostItsTrailingBlank", false, "ListBox1.Items[0]=Nutzungsbestimmungen \r\n",
     "ListBox1.Items[0]=Nutzungsbestimmungen\r\n", "differs from the designed text"},
    {"TermsLineThatIsEmpty", false,
     "ListBox1.Items[0]=", "ListBox1.Items[1]=", "the design has no such text"},
    {"TermsLineAsItem", false, "ListBox1.Items[0]=", "ListBox1.Item[0]=", "does not take Item"},
    {"TermsButtonMissing", false, "BtDisclaimOK.Caption=Abbrechen\r\n", "", "has no entry"},
    {"TermsEntryInTheMainWindow", false, "[FormDisclaim]\r\n",
     "BtDisclaimOK.Caption=Abbrechen\r\n[FormDisclaim]\r\n", "no component of that name"},
    {"LanguageMenuAsDesigned", false, "Sprache1.Caption=&Sprache", "Sprache1.Caption=Sprache",
     "captioned &Sprache"},
    // The English file against the German one.
    {"KeyMissing", true, "BtnSpeichern.Caption=&Save\r\n", "", "missing in the translation"},
    {"KeyNotInGerman", true, "BtnSpeichern.Caption=&Save\r\n",
     "BtnSpeichern.Caption=&Save\r\nBtnSpeichern.Hint=Save\r\n", "not in the German file"},
    {"PlaceholderLost", true, "Cannot write to %1", "Cannot write to the file",
     "placeholders differ"},
    {"LeftInGerman", true, "LabelZeile.Caption=Record", "LabelZeile.Caption=Zeile",
     "not translated"},
    {"PaddingLost", true, "StrHolderMain.Strings[5]=Done                    \r\n",
     "StrHolderMain.Strings[5]=Done\r\n", "must be padded"},
    {"LeadingBlankLost", true, "StrHolderMsgdlg.Strings[0]= for", "StrHolderMsgdlg.Strings[0]=for",
     "must begin with a blank"},
    {"ShortcutLost", true, "mnExit.Caption=E&xit", "mnExit.Caption=Exit", "shortcut"},
    {"EmptyText", true, "LabelZeile.Caption=Record", "LabelZeile.Caption=", "empty"},
    {"SameAsGermanButChanged", true, "BtnOKTDA.Caption=OK", "BtnOKTDA.Caption=Okay",
     "listed as the same"},
    {"OtherOrder", true,
     "LabelDateiVom.Caption=File\r\nLabelzumMess.Caption=Send data to the analyser\r\n",
     "LabelzumMess.Caption=Send data to the analyser\r\nLabelDateiVom.Caption=File\r\n",
     "stands where the German file has"},
    {"GermanLanguageName", true, "English\r\n", "Deutsch\r\n", "language name"},
    {"TermsLineLeftInGerman", true, "ListBox1.Items[0]=Terms and conditions of use \r\n",
     "ListBox1.Items[0]=Nutzungsbestimmungen \r\n", "not translated"},
    {"TermsLineMissingInEnglish", true, "ListBox1.Items[73]=Reutlingen, 1 November 2002\r\n", "",
     "missing in the translation"},
    {"TermsButtonInTheWrongSection", true, "[FormDisclaim]\r\n",
     "BtDisclaimOK.Caption=Cancel\r\n[FormDisclaim]\r\n", "not in the German file"},
};

// The generator names each instance after its case instead of its index; gtest needs these names
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenLanguageFile, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
