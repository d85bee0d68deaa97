// The shipped language files and what they are checked against, read once
// per test from the source tree.
#pragma once

#include "app/messages/default_messages.h"
#include "tests/lang_files/form_design.h"
#include "tests/lang_files/lang_file_checks.h"
#include "tests/lang_files/lng_reader.h"

#include <set>
#include <string>

inline const std::string kGermanFile = "TRANZORDEU_.LNG";
inline const std::string kEnglishFile = "ENG_TRANZOR.LNG";

inline std::string SourceLanguageFile(const std::string& name)
{
    return std::string(TRANZOR_SOURCE_DIR) + "/resources/lang/" + name;
}

inline FormDesign MainWindowDesign()
{
    return ReadFormDesign(ReadBytes(std::string(TRANZOR_SOURCE_DIR) + "/resources/form_main.ui"),
                          "FormMain");
}

inline FormDesign DisclaimerWindowDesign()
{
    return ReadFormDesign(
        ReadBytes(std::string(TRANZOR_SOURCE_DIR) + "/resources/form_disclaim.ui"), "FormDisclaim");
}

// Each section's window: the main window and the terms window.
inline WindowDesigns TranslatedWindowDesigns()
{
    return {{"FormMain", MainWindowDesign()}, {"FormDisclaim", DisclaimerWindowDesign()}};
}

inline MessageLists DesignedMessageLists()
{
    return {
        {"StrHolderMsgdlg", MsgdlgTexts()},
        {"StrHolderMain", MainStatusTexts()},
        {"StrHolderTDaError", TdaErrorTexts()},
        {"StrHolderTranzor", TranzorTexts()},
    };
}

// Keys whose English text is the German one: names and identifiers.
inline const std::set<std::string> kSameInEnglish = {
    // The program's name.
    "FormMain.Caption",
    // "Start", "Status" and "OK" are English words too; "Tda" names the
    // hidden store page.
    "BtnVom.Caption", "BtnZum.Caption", "TabStart.Caption", "BtnStatus.Caption",
    "BtnOKTDA.Caption", "TabTda.Caption",
    // Port names.
    "COM1.Caption", "COM2.Caption", "COM3.Caption", "COM4.Caption",
    // The protocol's error code identifiers.
    "StrHolderTDaError.Strings[8]", "StrHolderTDaError.Strings[9]",
    "StrHolderTDaError.Strings[10]", "StrHolderTDaError.Strings[11]",
    "StrHolderTDaError.Strings[12]", "StrHolderTDaError.Strings[13]",
    // "Records" is English too (the store status report's first label).
    "StrHolderTranzor.Strings[24]",
};
