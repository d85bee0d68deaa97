/*
 * Lays out one radio button per item in a group box and registers them in a QButtonGroup whose ids
 * equal the item indices, so checkedId reads back directly as the selected item index.
 */
#include "app/radio_group.h"

#include "platform/qt/cp1252.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // idToggled fires both for the button losing its check and for the one gaining it; only the
    // latter emits, so each change is reported once.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemClicked(id);
    });
}

QStringList RadioGroup::items() const
{
    QStringList result;
    for (auto* b : buttons_)
        result << b->text();
    return result;
}

void RadioGroup::setItems(const QStringList& items)
{
    // Old buttons leave the group before deletion, then new ones are built with ids 0 to n-1; none
    // of them starts checked.
    for (auto* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        layout()->addWidget(b);
        buttons_ << b;
    }
}

int RadioGroup::count() const
{
    return static_cast<int>(buttons_.size());
}

void RadioGroup::setItemText(int index, const QString& text)
{
    if (index >= 0 && index < count())
        buttons_[index]->setText(text);
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // Checking an in-range button is enough: the exclusive group unchecks the previous one.
    if (index >= 0 && index < count()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    group_->setExclusive(false);
    for (auto* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}

QRadioButton* RadioGroup::itemButton(int index) const
{
    return index >= 0 && index < count() ? buttons_[index] : nullptr;
}

std::string RadioGroup::translationItem(int index) const
{
    const QRadioButton* button = itemButton(index);
    // An out-of-range index gives an empty string.
    return button != nullptr ? ToCp1252(button->text()) : std::string();
}

void RadioGroup::setTranslationItem(int index, const std::string& text)
{
    setItemText(index, FromCp1252(text));
}
