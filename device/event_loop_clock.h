// The protocol clock of the program: Timer1 is a QTimer and every wait blocks
// in the Qt event loop, so clicks, the other timers and the serial port's
// notifications are handled while the engine waits, and a wait costs no CPU.
// Needs a QCoreApplication (or QApplication) on the calling thread.
#pragma once

#include "device/protocol_clock.h"

#include <QObject>
#include <QTimer>

class EventLoopClock : public QObject, public ProtocolClock {
    Q_OBJECT
public:
    explicit EventLoopClock(QObject* parent = nullptr);

    void StartTicks(std::function<void()> onTick) override;
    void SetTicking(bool on) override;
    void SleepMs(int ms) override;
    void WaitUntil(const std::function<bool()>& done) override;

    QTimer Timer1;

private:
    std::function<void()> onTick_;
};
