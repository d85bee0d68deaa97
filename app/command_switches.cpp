/*
 * Turns the program's arguments into a plan of switch actions and answers small questions about a
 * switch kind: the caption, format item and notebook page it selects, and the name of the
 * language-settings file. ParseSwitches walks the arguments once, in order. A later direction
 * switch therefore overrides an earlier target, and a later file name overrides an earlier one.
 * The window then applies the actions one by one.
 */
#include "app/command_switches.h"

#include "text/text_helpers.h"

SwitchPlan ParseSwitches(const std::vector<std::string>& args)
{
    SwitchPlan plan;
    for (const std::string& arg : args) {
        // Switches are matched on an upper-cased copy, so "/e3" counts as "/E3"; anything matching
        // no switch falls through to a file name.
        const std::string upper = UpperAsciiLetters(arg);
        SwitchAction action{SwitchKind::FileName, {}};
        if (upper == "/E" || upper == "/E1")
            action.kind = SwitchKind::ReceiveZiv1993;
        else if (upper == "/E3")
            action.kind = SwitchKind::ReceiveZiv2000;
        else if (upper == "/S" || upper == "/S1")
            action.kind = SwitchKind::SendZiv1993;
        else if (upper == "/S3")
            action.kind = SwitchKind::SendZiv2000;
        else if (upper == "/S2" || upper == "/E2")
            action = {SwitchKind::Rejected, upper};
        else
            action = {SwitchKind::FileName, UpperAscii(arg)};

        switch (action.kind) {
        case SwitchKind::ReceiveZiv1993:
        case SwitchKind::ReceiveZiv2000:
            plan.target = AutoTarget::Receive;
            break;
        case SwitchKind::SendZiv1993:
        case SwitchKind::SendZiv2000:
            plan.target = AutoTarget::Send;
            break;
        case SwitchKind::Rejected:
            // A rejected switch leaves the target as it was but makes the program quit once
            // started.
            plan.quitAfterStart = true;
            break;
        case SwitchKind::FileName:
            plan.fileName = action.text;
            // fileArgument keeps the argument exactly as written, while fileName holds its
            // UpperAscii form for display.
            plan.fileArgument = arg;
            plan.fileNameGiven = true;
            break;
        }
        plan.actions.push_back(std::move(action));
    }
    return plan;
}

bool IsDirectionSwitch(SwitchKind kind)
{
    return kind == SwitchKind::ReceiveZiv1993 || kind == SwitchKind::ReceiveZiv2000 ||
           kind == SwitchKind::SendZiv1993 || kind == SwitchKind::SendZiv2000;
}

std::string SwitchCaption(SwitchKind kind, const MessageCatalog& messages)
{
    // Only the two 2000 kinds pick ZivCaptionSuffix; every other kind, Rejected and FileName
    // included, gets the 1993 suffix.
    const bool ziv2000 = kind == SwitchKind::ReceiveZiv2000 || kind == SwitchKind::SendZiv2000;
    return "Quorix Tranzor" +
           messages.Text(ziv2000 ? Msg::ZivCaptionSuffix : Msg::Ziv1993CaptionSuffix);
}

int SwitchZivItem(SwitchKind kind)
{
    // Item 0 for the two 2000 kinds, 1 for every other kind; SendZiv1993, for example, gives 1.
    return kind == SwitchKind::ReceiveZiv2000 || kind == SwitchKind::SendZiv2000 ? 0 : 1;
}

std::string SwitchNotebookPage(SwitchKind kind)
{
    // Only the two send kinds show "ZUM"; every other kind shows "VOM".
    return kind == SwitchKind::SendZiv1993 || kind == SwitchKind::SendZiv2000 ? "ZUM" : "VOM";
}

bool WantsTranslationEditor(const std::vector<std::string>& args)
{
    return !args.empty() && args.front() == "-LANGUAGE";
}

std::string LanguageSettingsFileName(const std::string& programFileName)
{
    std::string name = programFileName;
    // Both slash kinds count as folder separators, so "C:\A\Tool.Exe" becomes "Tool.Exe".
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // The search is case-blind but the cut is made in the name as given, at the first match:
    // "Tool.Exe" gives "Tool.INI", and "A.EXE.EXE" gives "A.INI".
    const size_t exe = UpperAsciiLetters(name).find(".EXE");
    if (exe != std::string::npos)
        name.erase(exe);
    return name + ".INI";
}
