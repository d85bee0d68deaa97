/*
 * Keeps the list's name as its object name; the texts themselves stay in the catalog.
 */
#include "app/str_holder.h"

StrHolder::StrHolder(const QString& name, MessageCatalog& catalog, MessageList list,
                     QObject* parent)
    : QObject(parent), catalog_(catalog), list_(list)
{
    setObjectName(name);
}
