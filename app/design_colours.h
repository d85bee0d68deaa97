// Colours of the main window's design.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

inline const QColor kSpeedBarColour(48, 48, 128);
inline const QColor kTitleColour(128, 0, 0);       // maroon page titles
inline const QColor kSettingTextColour(255, 0, 0); // bold red settings
inline const QColor kSilver(192, 192, 192);        // fields set by "Standard" and "/S1"
inline const QColor kDisabledGroupGrey(128, 128, 128);

// The background of an edit or drop-down field.
inline QColor FieldBackground(const QWidget* field)
{
    return field->palette().color(QPalette::Base);
}

// Sets the background of an edit or drop-down field (drop-down lists paint
// their face with the button colour).
inline void SetFieldBackground(QWidget* field, const QColor& colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    field->setPalette(palette);
}

// The standard window colour of a field.
inline QColor StandardFieldBackground()
{
    return QPalette().color(QPalette::Base);
}
