#include "app/str_holder.h"

StrHolder::StrHolder(const QString& name, std::vector<std::string> strings, QObject* parent)
    : QObject(parent), strings_(std::move(strings))
{
    setObjectName(name);
}

const std::string& StrHolder::At(int index) const
{
    static const std::string empty;
    return index >= 0 && index < Count() ? strings_[static_cast<size_t>(index)] : empty;
}

void StrHolder::SetString(int index, std::string text)
{
    if (index >= 0 && index < Count())
        strings_[static_cast<size_t>(index)] = std::move(text);
}
