// libFuzzer target for what a connection to the report program delivers: the
// bytes, cut into chunks as the input says, make messages of bounded size
// whose NULs are gone, and each message parses into at most the allowed jobs
// and problems, every job with a layout and copies in range.
#include "platform/local_conversation.h"
#include "tools/report/report_commands.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the chunk size, the rest is the connection's bytes.
    const size_t chunk = 1 + data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ConversationMessageReader reader;
    size_t taken = 0;
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        const bool goOn = reader.Append(bytes.substr(at, chunk));
        while (auto message = reader.Next()) {
            if (message->size() > ConversationMessageReader::kMaxMessageBytes ||
                message->find('\0') != std::string::npos)
                std::abort();
            taken += message->size() + 1;
            const ReportCommands commands = ParseReportCommands(*message);
            if (commands.jobs.size() > kMaxJobs || commands.problems.size() > kMaxProblems + 1)
                std::abort();
            for (const ReportJob& job : commands.jobs)
                if (job.layout.empty() || job.copies < 1 || job.copies > kMaxCopies)
                    std::abort();
        }
        if (!goOn)
            break;
    }
    if (taken > bytes.size())
        std::abort();
    return 0;
}
