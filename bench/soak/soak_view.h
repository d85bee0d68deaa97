// A window without widgets for the soak: it keeps the last status, answers
// every box by writing it down, and pauses for a tenth of the window's
// one-second tick, so that two hundred runs take minutes, not hours.
#pragma once

#include "workflows/session_view.h"

#include <string>
#include <vector>

class Session;
class Ttda;

class SoakView : public SessionView {
public:
    explicit SoakView(Session& session) : session_(session) {}

    std::vector<std::string> boxes;
    // The link that may still hold the port when it is probed.
    Ttda* tda = nullptr;

    void ShowStatus(const std::string&) override {}
    void ShowCounter(const std::string&) override {}
    void ShowProgress(int, int) override {}
    void ShowLogLine(const std::string&) override {}
    void ClearLogView() override {}
    void ClearData() override {}
    void AppendData(const std::vector<std::string>&) override {}
    void ShowTransferButtons(bool, bool) override {}
    void ShowElapsed(const std::string&) override {}
    void ShowDataPage() override {}
    void EnableWindow() override {}
    void BringToFront() override {}
    void ShowInfo(const std::string& text) override { boxes.push_back("Info: " + text); }
    void ShowError(const std::string& text) override { boxes.push_back("Error: " + text); }
    void PauseTicks(int n) override;
    void ProcessEvents() override;
    long long LocalTimeMs() const override;
    PortProbe ProbePort(int portNumber) override;

private:
    Session& session_;
};
