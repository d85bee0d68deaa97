#include "app/main_transfer_host.h"

#include "app/form_main.h"
#include "app/message_box.h"
#include "app/str_holder.h"

namespace {

constexpr int kMemoryOverflowEntry = 17; // "Speicherüberlauf bei Datensatz"

} // namespace

bool MainTransferHost::AbortFlag() const
{
    return form_.AbortFlag;
}

void MainTransferHost::SetAbortFlag(bool on)
{
    form_.AbortFlag = on;
}

bool MainTransferHost::Ziv2000Mode() const
{
    return form_.Ziv2000Mode;
}

void MainTransferHost::SetProgressMax(int n)
{
    form_.SetProgressMax(n);
}

void MainTransferHost::SetProgress(int i)
{
    form_.SetProgress(i);
}

void MainTransferHost::ShowInfo(const std::string& text)
{
    ::ShowInfo(text);
}

void MainTransferHost::ShowError(const std::string& text)
{
    ::ShowError(text);
}

std::string MainTransferHost::MemoryOverflowText() const
{
    return form_.StrHolderMain->At(kMemoryOverflowEntry);
}
