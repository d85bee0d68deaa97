// A named, translatable list of texts that code picks by index. Texts are
// CP1252 bytes and keep their trailing blanks (status texts are padded to a
// column width).
#pragma once

#include <QObject>
#include <string>
#include <vector>

class StrHolder : public QObject {
    Q_OBJECT
public:
    StrHolder(const QString& name, std::vector<std::string> strings, QObject* parent = nullptr);

    const std::vector<std::string>& Strings() const { return strings_; }
    int Count() const { return static_cast<int>(strings_.size()); }
    // Empty text for an index outside the list.
    const std::string& At(int index) const;
    // Replaces one text; an index outside the list changes nothing.
    void SetString(int index, std::string text);

private:
    std::vector<std::string> strings_;
};
