// A framed group of mutually exclusive choices addressed by item index, the
// way the settings page and the translation entries ("Item[n]") use it.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class RadioGroup : public QGroupBox {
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

signals:
    // A different item became selected, by the user or by code.
    void itemClicked(int index);

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
};
