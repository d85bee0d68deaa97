/*
 * A ShellOpen result above 32 means success; a smaller code is shown via ShellErrorText and
 * returns false.
 */
#include "app/open_document.h"

#include "app/messages/shell_error_texts.h"
#include "platform/qt/message_box.h"
#include "platform/qt/shell_open.h"

bool OpenDocument(const std::string& path)
{
    const int code = ShellOpen(path);
    if (code > 32)
        return true;
    ShowInfo(ShellErrorText(code));
    return false;
}
