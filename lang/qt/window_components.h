// A window's components as language files see them: found by name, taken in
// the order of the window's design, each of one kind, with texts in CP1252
// and line breaks as CR LF (the file's convention; Qt's widgets use LF).
#pragma once

#include "lang/qt/translatable_component.h"

#include <QString>
#include <string>
#include <vector>

class QObject;
class QWidget;

// The objects the window owns, in design order: its widgets and other
// objects depth first, a menu bar followed by its items in menu order
// (each submenu's item before the submenu's own items), then named actions
// that sit in no menu. Only named objects count (Qt's internal "qt_..."
// children do not), and a translatable component's own children are not
// looked into.
std::vector<QObject*> WindowComponents(QWidget* window);

ComponentKind KindOf(const QObject* object);

// The object's name as a language file writes it (CP1252).
std::string ComponentName(const QObject* object);

// Text conversions at the widget boundary.
std::string FileTextFromQt(const QString& text); // LF -> CR LF, CP1252
QString QtTextFromFile(const std::string& text); // CR LF and CR -> LF

// Texts by kind; a kind without the text gives an empty one and ignores a set.
std::string ComponentCaption(const QObject* object, ComponentKind kind);
void SetComponentCaption(QObject* object, ComponentKind kind, const std::string& text);
std::string ComponentHint(const QObject* object, ComponentKind kind);
void SetComponentHint(QObject* object, ComponentKind kind, const std::string& text);
// The item list of a radio group, combo box, string holder or list box.
int ComponentItemCount(const QObject* object, ComponentKind kind);
std::string ComponentItem(const QObject* object, ComponentKind kind, int index);
// An index outside the list changes nothing.
void SetComponentItem(QObject* object, ComponentKind kind, int index, const std::string& text);
