/*
 * Watches the termination-signal descriptor with a read notifier owned by this object and emits
 * terminationRequested from the event loop.
 */
#include "platform/qt/termination_watch.h"

#include "platform/termination_signals.h"

#include <QSocketNotifier>

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent)
{
    const int descriptor = TerminationSignalDescriptor();
    // On -1 no notifier is made, so Active() reports false.
    if (descriptor < 0)
        return;
    notifier_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this, descriptor] {
        if (TakeTerminationSignals(descriptor) != 0)
            emit terminationRequested();
    });
}
