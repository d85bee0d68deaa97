// A named, translatable list of texts that code picks by index: one of the
// session's message lists, under the name a language file knows it by. Texts
// are CP1252 bytes and keep their trailing blanks.
#pragma once

#include "lang/qt/translatable_component.h"
#include "text/message_catalog.h"

#include <QObject>
#include <string>
#include <vector>

// The language files address its texts as "Strings[n]".
class StrHolder : public QObject, public TranslatableComponent {
    Q_OBJECT
public:
    StrHolder(const QString& name, MessageCatalog& catalog, MessageList list,
              QObject* parent = nullptr);

    const std::vector<std::string>& Strings() const { return catalog_.List(list_); }
    int Count() const { return catalog_.Count(list_); }
    // Empty text for an index outside the list.
    const std::string& At(int index) const { return catalog_.Entry(list_, index); }
    // Replaces one text; an index outside the list changes nothing.
    void SetString(int index, std::string text)
    {
        catalog_.SetEntry(list_, index, std::move(text));
    }

    // --- TranslatableComponent -----------------------------------------------
    ComponentKind translationKind() const override { return ComponentKind::StrHolder; }
    int translationItemCount() const override { return Count(); }
    std::string translationItem(int index) const override { return At(index); }
    void setTranslationItem(int index, const std::string& text) override { SetString(index, text); }

private:
    MessageCatalog& catalog_;
    MessageList list_;
};
