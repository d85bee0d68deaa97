// The report client: a non-visual component placed on a window (and owned by
// it) that has the report program render a report layout. PrintReport builds
// the command list from the properties and sends it in one conversation;
// nothing stays connected between prints, and nothing is reported back.
#pragma once

#include "disclaimer/report_commands.h"
#include "disclaimer/report_conversation.h"

#include <QObject>
#include <memory>
#include <string>
#include <vector>

class TPFMClient : public QObject {
    Q_OBJECT
public:
    // Without a conversation the client talks to the installed report program.
    explicit TPFMClient(QObject* owner = nullptr,
                        std::unique_ptr<ReportConversation> conversation = nullptr);
    ~TPFMClient() override;

    std::string Reportpath; // folder of the layout (CP1252)
    std::string Reportfile; // file name of the layout, "Disclaim.PFM"
    int Copies = 1;
    bool Preview = true;
    tpfmtyp Typ = tpfmtyp::ADS;

    // The report parameters, one per line; setting replaces the lines.
    const std::vector<std::string>& parameter() const { return parameter_; }
    void setParameter(const std::vector<std::string>& lines) { parameter_ = lines; }

    void PrintReport();

    ReportConversation& Conversation() { return *conversation_; }

private:
    std::vector<std::string> parameter_;
    std::unique_ptr<ReportConversation> conversation_;
    bool printing_ = false;
};
