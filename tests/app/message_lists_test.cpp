#include "app/message_lists.h"
#include "app/str_holder.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageLists, HaveTheirLengthsAndKeyTexts)
{
    EXPECT_EQ(MsgdlgTexts().size(), 8u);
    EXPECT_EQ(MainStatusTexts().size(), 19u);
    EXPECT_EQ(TdaErrorTexts().size(), 14u);
    EXPECT_EQ(MsgdlgTexts()[0], " nach ZIV 2000");
    EXPECT_EQ(MsgdlgTexts()[0].size(), 14u);
    EXPECT_EQ(MsgdlgTexts()[1], "Fehler beim \xD6"
                                "ffnen der Schnittstelle COM");
    EXPECT_EQ(MsgdlgTexts()[3], "Konfiguration speichern?");
    EXPECT_EQ(TdaErrorTexts()[4], "Fehler: Pr\xFC"
                                  "fsumme");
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
    EXPECT_EQ(AboutText(), "\rService-Programm\rTranzor\r\r-> csv Datei erstellen\r"
                           "+ ZIV Protokoll 2000   \r\rVersion. 1.4,008 w24");
}

TEST(StrHolder, IndexesAndReplacesWithinTheList)
{
    StrHolder holder("StrHolderMsgdlg", {"a ", "b"});
    EXPECT_EQ(holder.objectName(), "StrHolderMsgdlg");
    EXPECT_EQ(holder.At(0), "a ");
    EXPECT_EQ(holder.At(2), "");
    EXPECT_EQ(holder.At(-1), "");
    holder.SetString(1, "c  ");
    holder.SetString(2, "ignored");
    EXPECT_EQ(holder.Count(), 2);
    EXPECT_EQ(holder.At(1), "c  ");
}

} // namespace
