// libFuzzer target for the command line: the input, cut at NUL bytes, is the
// argument list. Every argument gets one action; the last direction switch
// decides the run, the last other argument is the file; a rejected switch
// ends the program; the settings-file name always ends in ".INI".
#include "app/command_switches.h"
#include "text/text_helpers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const SwitchPlan plan = ParseSwitches(args);
    if (plan.actions.size() != args.size())
        std::abort();
    AutoTarget target = AutoTarget::None;
    bool rejected = false;
    std::string file;
    bool fileGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const SwitchKind kind = plan.actions[i].kind;
        if (kind == SwitchKind::ReceiveZiv1993 || kind == SwitchKind::ReceiveZiv2000)
            target = AutoTarget::Receive;
        if (kind == SwitchKind::SendZiv1993 || kind == SwitchKind::SendZiv2000)
            target = AutoTarget::Send;
        rejected = rejected || kind == SwitchKind::Rejected;
        if (kind == SwitchKind::FileName) {
            file = args[i];
            fileGiven = true;
            if (plan.actions[i].text != UpperAscii(args[i]))
                std::abort();
        }
        if (IsDirectionSwitch(kind) &&
            SwitchCaption(kind, MessageCatalog()).rfind("Quorix Tranzor", 0) != 0)
            std::abort();
    }
    if (plan.target != target || plan.quitAfterStart != rejected ||
        plan.fileNameGiven != fileGiven || plan.fileArgument != file ||
        (fileGiven && plan.fileName != UpperAscii(file)))
        std::abort();
    (void)WantsTranslationEditor(args);
    const std::string iniName = LanguageSettingsFileName(args.front());
    if (iniName.size() < 4 || iniName.compare(iniName.size() - 4, 4, ".INI") != 0)
        std::abort();
    return 0;
}
