#include "device/event_wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

bool WaitInEventLoop(const std::function<bool()>& done, int limitMs)
{
    if (done())
        return true;
    QEventLoop loop;
    bool held = false;
    const auto check = [&] {
        if (!held && done()) {
            held = true;
            loop.quit();
        }
    };
    QElapsedTimer started;
    started.start();
    QTimer limit;
    if (limitMs >= 0) {
        limit.setSingleShot(true);
        limit.setTimerType(Qt::PreciseTimer);
        QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
            check();
            loop.quit();
        });
        limit.start(limitMs);
    }
    // Asked each time the loop has worked off what was pending and is about
    // to sleep, and when it wakes (a steady stream of events never lets it
    // sleep).
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection blocking =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, check);
    const QMetaObject::Connection waking =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &loop, check);
    loop.exec();
    QObject::disconnect(blocking);
    QObject::disconnect(waking);
    // Once the application is quitting, a local loop returns at once; the
    // wait still has to end the way it was meant to (a transfer finishes its
    // time-outs and lets go of the port), so it carries on event by event.
    while (!held && (limitMs < 0 || started.elapsed() < limitMs)) {
        if (done()) {
            held = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return held;
}
