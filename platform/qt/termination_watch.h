// Tells the event loop when the program is asked to end from outside
// (SIGTERM, SIGINT), so a running transfer can be aborted like the Abbruch
// button does instead of dying half-way.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    // False when the handlers could not be installed.
    bool Active() const { return notifier_ != nullptr; }

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};
