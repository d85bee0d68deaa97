// The command-line switches with which the office software starts an
// unattended run ("/E3 VOM.DAT"). Pure logic: the window applies the plan.
#pragma once

#include "text/message_catalog.h"
#include "workflows/transfer_states.h"

#include <string>
#include <vector>

enum class SwitchKind {
    ReceiveZiv1993, // "/E", "/E1"
    ReceiveZiv2000, // "/E3"
    SendZiv1993,    // "/S", "/S1": also forces the fixed-length CSV settings
    SendZiv2000,    // "/S3"
    Rejected,       // "/E2", "/S2"
    FileName,       // anything else
};

struct SwitchAction {
    SwitchKind kind;
    // FileName: the argument by UpperAscii; Rejected: the argument in upper case.
    std::string text;
};

struct SwitchPlan {
    std::vector<SwitchAction> actions;    // one per argument, in order
    AutoTarget target = AutoTarget::None; // None, Send or Receive; the last switch wins
    std::string fileName;                 // the last file-name argument by UpperAscii
    std::string fileArgument;             // the same argument as the caller wrote it
    bool fileNameGiven = false;
    bool quitAfterStart = false; // a rejected switch was met
};

// `args` are the arguments after the program name, as CP1252 bytes.
SwitchPlan ParseSwitches(const std::vector<std::string>& args);

// The translation editor opens only for a first argument of exactly
// "-LANGUAGE" (letter case counts).
bool WantsTranslationEditor(const std::vector<std::string>& args);

// The name of the language-settings file: the program file's name without
// folder, cut before its first ".EXE" (any case), followed by ".INI".
std::string LanguageSettingsFileName(const std::string& programFileName);

// The window caption a direction switch sets ("Quorix Tranzor nach ZIV 1993").
// The suffixes come from the message lists, so the caption follows the language.
std::string SwitchCaption(SwitchKind kind, const MessageCatalog& messages);
// RadioGrpZIV item a direction switch selects: 0 ZIV 2000, 1 CSV.
int SwitchZivItem(SwitchKind kind);
// The notebook page a direction switch shows: "VOM" or "ZUM".
std::string SwitchNotebookPage(SwitchKind kind);
bool IsDirectionSwitch(SwitchKind kind);
