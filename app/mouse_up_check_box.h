// A check box that reports a mouse release over it after the release has
// toggled it, so a handler sees the new state; keyboard toggles do not report.
#pragma once

#include <QCheckBox>

class MouseUpCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

signals:
    void mouseReleased();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
