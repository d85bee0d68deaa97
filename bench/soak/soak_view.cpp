/*
 * Backs the soak's widgetless view with event-loop pauses, a local-time clock and a port probe; a
 * pause ends early when the session's abort flag changes, and then marks the transfer aborted.
 */
#include "bench/soak/soak_view.h"

#include "device/event_wait.h"
#include "device/ttda.h"
#include "workflows/session.h"

#include <QCoreApplication>
#include <QDateTime>

void SoakView::PauseTicks(int n)
{
    const bool abortBefore = session_.abortFlag;
    // Waits up to 100 ms a tick, and a negative count waits nothing; the flag is compared with its
    // earlier value, so one already set does not end the wait at once.
    WaitInEventLoop([&] { return session_.abortFlag != abortBefore; }, 100 * std::max(n, 0));
    if (session_.abortFlag != abortBefore)
        session_.transferState = TransferState::Aborted;
}

void SoakView::ProcessEvents()
{
    QCoreApplication::processEvents();
}

long long SoakView::LocalTimeMs() const
{
    const QDateTime now = QDateTime::currentDateTime();
    // Adds the UTC offset to the epoch time: an offset of 3600 s adds 3 600 000 ms.
    return now.toMSecsSinceEpoch() + static_cast<long long>(now.offsetFromUtc()) * 1000;
}

PortProbe SoakView::ProbePort(int portNumber)
{
    // The port is opened without sharing: our own link lets go of it first.
    if (tda != nullptr)
        tda->ClosePort();
    PortProbe probe;
    probe.ok = ::ProbePort(portNumber, session_.portMap, &probe.fault, &probe.errorText);
    return probe;
}
