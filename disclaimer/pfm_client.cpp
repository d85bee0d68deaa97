#include "disclaimer/pfm_client.h"

#include "disclaimer/local_report_conversation.h"

TPFMClient::TPFMClient(QObject* owner, std::unique_ptr<ReportConversation> conversation)
    : QObject(owner), conversation_(conversation ? std::move(conversation)
                                                 : std::make_unique<LocalReportConversation>())
{
}

TPFMClient::~TPFMClient() = default;

void TPFMClient::PrintReport()
{
    // Starting the report program waits in the event loop; a print asked for
    // meanwhile would open a conversation inside this one.
    if (printing_)
        return;
    printing_ = true;
    const std::vector<std::string> commands =
        ReportCommandList({parameter_, Copies, Preview, Reportpath, Reportfile});
    if (conversation_->Connect(std::string(ReportServiceName(Typ)), std::string(kReportTopic)))
        conversation_->Execute(ReportTransactionText(commands));
    conversation_->Close();
    printing_ = false;
}
