/*
 * Keeps the status line, counter, progress and log inside the session and mirrors every change to
 * the attached view, if there is one; with no view the state still changes and nothing is shown.
 * SetStatus feeds the log, so the log is the history of status texts, while the counter and
 * progress never reach it. ExitStatus turns the last outcome into the program's exit status.
 */
#include "workflows/session.h"

Session::Session(MessageCatalog messages) : messages_(std::move(messages)) {}

int Session::ExitStatus() const
{
    // A switch asked for an unattended run that never recorded an outcome, so it exits with the
    // status of Aborted, 6, instead of 0.
    if (lastOutcome == RunOutcome::None && runRequestedBySwitch)
        return ExitStatusOf(RunOutcome::Aborted);
    return ExitStatusOf(lastOutcome);
}

void Session::SetStatus(const std::string& text)
{
    // Like an edit field, the same text again is no change and no log line.
    if (text == status_)
        return;
    status_ = text;
    AddLogLine(text);
    if (view_)
        view_->ShowStatus(text);
}

void Session::SetCounter(const std::string& text)
{
    counter_ = text;
    if (view_)
        view_->ShowCounter(text);
}

void Session::ClearStatus()
{
    // An empty status adds an empty log line only when the status was not already empty.
    SetStatus("");
    SetCounter("");
    progress_ = 0;
    if (view_)
        view_->ShowProgress(progress_, progressMax_);
}

void Session::FillProgress()
{
    progress_ = progressMax_;
    if (view_)
        view_->ShowProgress(progress_, progressMax_);
}

void Session::AdvanceProgress()
{
    // At the maximum the value stays put, but the view is still refreshed.
    if (progress_ < progressMax_)
        ++progress_;
    if (view_)
        view_->ShowProgress(progress_, progressMax_);
}

void Session::ClearLog()
{
    log_.clear();
    if (view_)
        view_->ClearLogView();
}

void Session::AddLogLine(const std::string& line)
{
    log_.push_back(line);
    if (view_)
        view_->ShowLogLine(line);
}

void Session::SetProgressMax(int n)
{
    progressMax_ = n;
    // Progress is clamped into the new range: 80 with SetProgressMax(50) becomes 50, and with
    // SetProgressMax(-3) it becomes 0.
    if (progress_ > n)
        progress_ = n < 0 ? 0 : n;
    if (view_)
        view_->ShowProgress(progress_, progressMax_);
}

void Session::SetProgress(int i)
{
    // Unlike AdvanceProgress, this does not clamp; the counter shows the same number, so 7 shows
    // as "7".
    progress_ = i;
    if (view_)
        view_->ShowProgress(progress_, progressMax_);
    SetCounter(std::to_string(i));
}

void Session::ShowInfo(const std::string& text)
{
    if (view_)
        view_->ShowInfo(text);
}

void Session::ShowError(const std::string& text)
{
    if (view_)
        view_->ShowError(text);
}
