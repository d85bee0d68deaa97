// A large flat button of the speed bar: glyph above a word-wrapped caption,
// white on the dark bar, shown lowered while it is the pressed one of its group.
#pragma once

#include "lang/qt/translatable_component.h"

#include <QToolButton>

// A speed-bar button of its own kind for the language files, not a glyph button.
class SpeedItem : public QToolButton, public TranslatableComponent {
    Q_OBJECT
public:
    explicit SpeedItem(QWidget* parent = nullptr);

    ComponentKind translationKind() const override { return ComponentKind::SpeedItem; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
