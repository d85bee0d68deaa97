// A large flat button of the speed bar: glyph above a word-wrapped caption,
// white on the dark bar, shown lowered while it is the pressed one of its group.
#pragma once

#include <QToolButton>

class SpeedItem : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedItem(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
