/*
 * Checks the designed message lists: their lengths, chosen entries, and the fixed widths of the
 * padded status texts. Also covered are the about text, which catalog text each Msg name reaches,
 * and how FillIn puts values into numbered places. StrHolder is checked as a window onto one
 * catalog list, where writes through the holder change the catalog itself. All texts are CP1252
 * byte strings, hence the escapes split to keep hex digits from running into the following
 * letters.
 */
#include "app/message_lists.h"
#include "app/messages/default_messages.h"
#include "app/str_holder.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageLists, HaveTheirLengthsAndKeyTexts)
{
    EXPECT_EQ(MsgdlgTexts().size(), 8u);
    EXPECT_EQ(MainStatusTexts().size(), 19u);
    EXPECT_EQ(TdaErrorTexts().size(), 14u);
    EXPECT_EQ(MsgdlgTexts()[0], " nach ZIV 2000");
    // The leading blank counts, giving 14 bytes.
    EXPECT_EQ(MsgdlgTexts()[0].size(), 14u);
    EXPECT_EQ(MsgdlgTexts()[1], "Fehler beim \xD6"
                                "ffnen der Schnittstelle COM");
    EXPECT_EQ(MsgdlgTexts()[3], "Konfiguration speichern?");
    EXPECT_EQ(TdaErrorTexts()[4], "Fehler: Pr\xFC"
                                  "fsumme");
    // An empty entry, one of the blank texts that capture mode leaves out.
    EXPECT_EQ(TdaErrorTexts()[6], "");
    EXPECT_EQ(TdaErrorTexts()[13], "error_canceled");
    EXPECT_EQ(MainStatusTexts()[18], "Pr\xFC"
                                     "fe Velmor Quorix Ger\xE4te-Version");
}

TEST(MessageLists, StatusTextsKeepTheirColumnWidths)
{
    const auto texts = MainStatusTexts();
    // The padded status texts fill 24 columns so the counter after them lines up.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7})
        EXPECT_EQ(texts[static_cast<size_t>(i)].size(), 24u) << i;
    EXPECT_EQ(texts[6], "Abbruch                 ");
    EXPECT_EQ(texts[9], "Warte auf Daten       ");
    EXPECT_EQ(texts[10], "Datenempfang l\xE4uft                   ");
    EXPECT_EQ(texts[11], "\xDC"
                         "bertragungsfehler    ");
}

TEST(MessageLists, AboutTextIsEightLinesJoinedByCarriageReturn)
{
    // Seven carriage returns give eight lines, three of them empty: the first, the fourth and the
    // seventh.
    EXPECT_EQ(AboutText(), "\rService-Programm\rTranzor\r\r-> csv Datei erstellen\r"
                           "+ ZIV Protokoll 2000   \r\rVersion. 1.4,008 w24");
}

// PortOpenError and ConnectOpenError share their words, as do PortInitError and ConnectInitError,
// so only the full table catches a name mapped to the wrong one.
TEST(MessageCatalog, EveryNamedTextHasItsDesignedWords)
{
    // A wrong list or index behind a name would show another text (or none).
    const struct {
        Msg id;
        const char* text;
    } rows[] = {
        {Msg::ZivCaptionSuffix, " nach ZIV 2000"},
        {Msg::PortOpenError, "Fehler beim \xD6"
                             "ffnen der Schnittstelle COM"},
        {Msg::PortInitError, "Fehler beim Initialisieren der Schnittstelle COM"},
        {Msg::SaveConfigQuestion, "Konfiguration speichern?"},
        {Msg::Preparing, "Me\xDF"
                         "ger\xE4t vorbereiten    "},
        {Msg::Transferring, "Daten \xFC"
                            "bertragen        "},
        {Msg::Done, "Fertig                  "},
        {Msg::Abort, "Abbruch                 "},
        {Msg::CreateError, "Dateierstellungsfehler"},
        {Msg::Waiting, "Warte auf Daten       "},
        {Msg::Receiving, "Datenempfang l\xE4uft                   "},
        {Msg::NoData, "Keine Messdaten vorhanden!?"},
        {Msg::Received, "Empfangen"},
        {Msg::MemoryOverflow, "Speicher\xFC"
                              "berlauf bei Datensatz"},
        {Msg::CheckingVersion, "Pr\xFC"
                               "fe Velmor Quorix Ger\xE4te-Version"},
        {Msg::CheckComport, "Check Comport"},
        {Msg::NoAnalyser, "Kein Velmor Quorix mit Version gr\xF6\xDF"
                          "er/gleich \"1.3\" gefunden!"},
        {Msg::Converting, "Datenkonvertierung"},
        {Msg::ComportRange, "Comport muss 1..99 sein"},
        {Msg::CommentFileError, "Dateierstellungsfehler Komment Datei"},
        {Msg::ConnectOpenError, "Fehler beim \xD6"
                                "ffnen der Schnittstelle COM"},
        {Msg::ConnectInitError, "Fehler beim Initialisieren der Schnittstelle COM"},
        {Msg::FileCreateError, "Dateierstellungsfehler"},
        {Msg::NoCableLabel, "Kein USB-Kable"},
        {Msg::PortsUnreadable, "Kann Registrierung nicht lessen!?"},
    };
    const MessageCatalog catalog = DefaultMessageCatalog();
    for (const auto& row : rows)
        EXPECT_EQ(catalog.Text(row.id), row.text) << static_cast<int>(row.id);
    EXPECT_EQ(catalog.ErrorText(5), "Fehler: Abbruch");
}

TEST(MessageCatalog, TextsWithValuesFillTheirPlaces)
{
    const MessageCatalog catalog = DefaultMessageCatalog();
    // Values fill "%1" and "%2" in order, here 14 and then 20.
    EXPECT_EQ(catalog.Text(Msg::ShortRead, {"14", "20"}),
              "Unvollst\xE4ndige Daten: 14 von 20 Zeilen empfangen");
    // Only the first 30 bytes are compared, enough to see the port number filled in.
    EXPECT_EQ(catalog.Text(Msg::NoPermission, {"3"}).substr(0, 30),
              "COM3: keine Berechtigung - der");
    EXPECT_EQ(catalog.Text(Msg::ConfigWriteError, {"/x/TRANZOR.INI"}),
              "In /x/TRANZOR.INI kann nicht geschrieben werden");
    EXPECT_EQ(catalog.Text(Msg::RunFailed, {"disk"}), "Unerwarteter Fehler: disk");
    EXPECT_EQ(catalog.Text(Msg::CableLabel, {"5"}), "USB-Kable (COM5)");
}

TEST(MessageCatalog, FillInLeavesWhatHasNoValue)
{
    // A translation may reorder the places, or use a '%' of its own.
    EXPECT_EQ(FillIn("%2 of %1", {"a", "b"}), "b of a");
    // A '%' without a digit, and a place with no value such as "%3" with one value, are kept as
    // written.
    EXPECT_EQ(FillIn("100% %1 %3", {"x"}), "100% x %3");
    EXPECT_EQ(FillIn("%", {"x"}), "%");
    // One value may fill the same place twice.
    EXPECT_EQ(FillIn("%1%1", {"ab"}), "abab");
}

TEST(StrHolder, IndexesAndReplacesWithinTheList)
{
    // Four lists with only the second filled. At(0) returning "a " below shows that Msgdlg sits at
    // that position.
    MessageCatalog catalog(
        std::array<std::vector<std::string>, kMessageListCount>{{{}, {"a ", "b"}, {}, {}}});
    StrHolder holder("StrHolderMsgdlg", catalog, MessageList::Msgdlg);
    EXPECT_EQ(holder.objectName(), "StrHolderMsgdlg");
    EXPECT_EQ(holder.At(0), "a ");
    EXPECT_EQ(holder.At(2), "");
    // Indexes below 0 or at the count and beyond read as empty.
    EXPECT_EQ(holder.At(-1), "");
    holder.SetString(1, "c  ");
    // Writing past the end is dropped: the count stays 2 and no entry is added.
    holder.SetString(2, "ignored");
    EXPECT_EQ(holder.Count(), 2);
    EXPECT_EQ(holder.At(1), "c  ");
    // The holder is the catalog's list: a replaced text is what the code gets.
    EXPECT_EQ(catalog.Entry(MessageList::Msgdlg, 1), "c  ");
}

} // namespace
