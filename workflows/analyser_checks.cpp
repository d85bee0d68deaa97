/*
 * Probes the session's port once and, on failure, tells the user and records a port error.
 */
#include "workflows/analyser_checks.h"

bool CheckAnalyserPort(Session& session)
{
    SessionView& view = *session.View();
    session.SetStatus(session.Text(Msg::CheckComport));
    const int port = session.portNumber;
    const PortProbe probe = view.ProbePort(port);
    if (probe.ok)
        return true;
    // Only a permission fault adds a status text.
    if (probe.fault == PortFault::NoPermission)
        session.SetStatus(session.Messages().Text(Msg::NoPermission, {std::to_string(port)}));
    view.ShowInfo(session.Text(Msg::PortOpenError));
    view.EnableWindow();
    session.lastOutcome = RunOutcome::PortError;
    return false;
}
