// A framed group of mutually exclusive choices addressed by item index, the
// way the settings page and the translation entries ("Item[n]") use it.
#pragma once

#include "lang/qt/translatable_component.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// For the language files it is a radio group with items, not a group box.
class RadioGroup : public QGroupBox, public TranslatableComponent {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList& items);
    int count() const;
    // Replaces the text of one item; an index outside the list changes nothing.
    void setItemText(int index, const QString& text);

    // -1 when no item is selected.
    int itemIndex() const;
    // A value outside the items selects nothing.
    void setItemIndex(int index);

    QRadioButton* itemButton(int index) const;

    // --- TranslatableComponent: the items, as CP1252 texts --------------------
    ComponentKind translationKind() const override { return ComponentKind::RadioGroup; }
    int translationItemCount() const override { return count(); }
    std::string translationItem(int index) const override;
    void setTranslationItem(int index, const std::string& text) override;

signals:
    // A different item became selected, by the user or by code.
    void itemClicked(int index);

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};
