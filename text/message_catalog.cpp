/*
 * Maps each message id onto a list and an index, fills numbered placeholders into a text, and
 * reads or replaces catalog entries. Text resolves an id through RefOf and then Entry, so an id
 * without a mapping, or a list too short for the index, yields the one shared empty string instead
 * of failing. SetEntry writes only into entries that already exist, so loading a language file can
 * never make a list longer.
 */
#include "text/message_catalog.h"

MessageRef RefOf(Msg id)
{
    // Indices are fixed positions in the window's lists, and some positions are never named
    // (Msgdlg 4 and 5, Main 11 and 13). Changing a number here repoints every use of that id.
    switch (id) {
    case Msg::ZivCaptionSuffix:
        return {MessageList::Msgdlg, 0};
    case Msg::PortOpenError:
        return {MessageList::Msgdlg, 1};
    case Msg::PortInitError:
        return {MessageList::Msgdlg, 2};
    case Msg::SaveConfigQuestion:
        return {MessageList::Msgdlg, 3};
    case Msg::HelpFileWord:
        return {MessageList::Msgdlg, 6};
    case Msg::HelpNotFound:
        return {MessageList::Msgdlg, 7};
    case Msg::OpeningPort:
        return {MessageList::Main, 0};
    case Msg::FileWord:
        return {MessageList::Main, 1};
    case Msg::NotPresent:
        return {MessageList::Main, 2};
    case Msg::Preparing:
        return {MessageList::Main, 3};
    case Msg::Transferring:
        return {MessageList::Main, 4};
    case Msg::Done:
        return {MessageList::Main, 5};
    case Msg::Abort:
        return {MessageList::Main, 6};
    case Msg::TransferFailed:
        return {MessageList::Main, 7};
    case Msg::CreateError:
        return {MessageList::Main, 8};
    case Msg::Waiting:
        return {MessageList::Main, 9};
    case Msg::Receiving:
        return {MessageList::Main, 10};
    case Msg::NoData:
        return {MessageList::Main, 12};
    case Msg::Received:
        return {MessageList::Main, 14};
    case Msg::Sending:
        return {MessageList::Main, 15};
    case Msg::ErrorWord:
        return {MessageList::Main, 16};
    case Msg::MemoryOverflow:
        return {MessageList::Main, 17};
    case Msg::CheckingVersion:
        return {MessageList::Main, 18};
    case Msg::CheckComport:
        return {MessageList::Tranzor, 0};
    case Msg::NoAnalyser:
        return {MessageList::Tranzor, 1};
    case Msg::Converting:
        return {MessageList::Tranzor, 2};
    case Msg::NoPermission:
        return {MessageList::Tranzor, 3};
    case Msg::ComportRange:
        return {MessageList::Tranzor, 4};
    case Msg::ShortRead:
        return {MessageList::Tranzor, 5};
    case Msg::ConfigWriteError:
        return {MessageList::Tranzor, 6};
    case Msg::RejectedSwitch:
        return {MessageList::Tranzor, 7};
    case Msg::RunFailed:
        return {MessageList::Tranzor, 8};
    case Msg::CommentFileError:
        return {MessageList::Tranzor, 9};
    case Msg::ConnectOpenError:
        return {MessageList::Tranzor, 10};
    case Msg::ConnectInitError:
        return {MessageList::Tranzor, 11};
    case Msg::FileCreateError:
        return {MessageList::Tranzor, 12};
    case Msg::NotZiv2000File:
        return {MessageList::Tranzor, 13};
    case Msg::FileUnreadable:
        return {MessageList::Tranzor, 14};
    case Msg::LineTooLong:
        return {MessageList::Tranzor, 15};
    case Msg::NotTextFile:
        return {MessageList::Tranzor, 16};
    case Msg::NoSeparator:
        return {MessageList::Tranzor, 17};
    case Msg::CableLabel:
        return {MessageList::Tranzor, 18};
    case Msg::NoCableLabel:
        return {MessageList::Tranzor, 19};
    case Msg::PortsUnreadable:
        return {MessageList::Tranzor, 20};
    case Msg::LineUnconfirmed:
        return {MessageList::Tranzor, 21};
    case Msg::Ziv1993CaptionSuffix:
        return {MessageList::Tranzor, 22};
    case Msg::TermsNotAccepted:
        return {MessageList::Tranzor, 23};
    case Msg::StatusRecords:
        return {MessageList::Tranzor, 24};
    case Msg::StatusAnnounced:
        return {MessageList::Tranzor, 25};
    case Msg::StatusCustomers:
        return {MessageList::Tranzor, 26};
    case Msg::StatusMeasurements:
        return {MessageList::Tranzor, 27};
    case Msg::FileTooLarge:
        return {MessageList::Tranzor, 28};
    }
    // A value outside the enumerators, such as a cast integer, gets index -1, which Entry turns
    // into the empty text.
    return {MessageList::Tranzor, -1};
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only a digit 1 to 9 right after '%' starts a placeholder; "%0", "%%" or a '%' at the end
        // is copied as it stands.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // The digit is one-based and the argument list zero-based, so FillIn("%2 von %1",
            // {"3", "5"}) gives "5 von 3"; "%3" with two arguments is kept as "%3".
            const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += *(args.begin() + n);
                // Skips the digit as well, so it is not copied after the argument.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

const std::string& MessageCatalog::Text(Msg id) const
{
    const MessageRef ref = RefOf(id);
    return Entry(ref.list, ref.index);
}

const std::string& MessageCatalog::Entry(MessageList list, int index) const
{
    // Static, so the reference returned for a missing entry stays valid after the call.
    static const std::string empty;
    const auto& texts = List(list);
    // A negative index, or one at or past the list's size, yields the empty text rather than
    // reading outside the vector.
    return index >= 0 && index < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(index)]
                                                                : empty;
}

void MessageCatalog::SetEntry(MessageList list, int index, std::string text)
{
    // The list is taken by reference so the entry is replaced in place; the moved-in text saves a
    // copy.
    auto& texts = lists_[static_cast<size_t>(list)];
    if (index >= 0 && index < static_cast<int>(texts.size()))
        texts[static_cast<size_t>(index)] = std::move(text);
}
