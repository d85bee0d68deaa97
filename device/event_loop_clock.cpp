#include "device/event_loop_clock.h"

#include "device/event_wait.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

EventLoopClock::EventLoopClock(QObject* parent) : QObject(parent)
{
    Timer1.setInterval(100);
    // Ticks are the unit of every reply time-out: keep them on the 100 ms grid.
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (onTick_)
            onTick_();
    });
}

void EventLoopClock::StartTicks(std::function<void()> onTick)
{
    onTick_ = std::move(onTick);
    Timer1.start();
}

void EventLoopClock::SetTicking(bool on)
{
    if (on && !Timer1.isActive())
        Timer1.start();
    else if (!on && Timer1.isActive())
        Timer1.stop();
}

void EventLoopClock::SleepMs(int ms)
{
    if (ms <= 0)
        return;
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // Sleep inside the event loop so the window stays alive.
    WaitInEventLoop([] { return false; }, ms);
}

void EventLoopClock::WaitUntil(const std::function<bool()>& done)
{
    WaitInEventLoop(done);
}
