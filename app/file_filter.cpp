/*
 * Converts Windows-style filter strings into Qt name filters whose globs ignore ASCII letter case.
 */
#include "app/file_filter.h"

#include "platform/qt/cp1252.h"

QString CaseInsensitiveGlob(const QString& pattern)
{
    const QString trimmed = pattern.trimmed();
    if (trimmed == "*.*")
        return "*";
    QString glob;
    for (QChar c : trimmed) {
        const bool asciiLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Each ASCII letter becomes a two-letter class, so "a" gives "[aA]"; other characters,
        // non-ASCII letters included, pass unchanged.
        if (asciiLetter)
            glob += QString("[%1%2]").arg(c.toLower()).arg(c.toUpper());
        else
            glob += c;
    }
    return glob;
}

QStringList QtNameFilters(std::string_view windowsFilter)
{
    const QStringList parts = FromCp1252(windowsFilter).split('|');
    QStringList filters;
    // Parts are taken in description/pattern pairs; a trailing description without a pattern is
    // left out, because the loop stops before it.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList globs;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts))
            globs << CaseInsensitiveGlob(pattern);
        if (globs.isEmpty())
            continue;
        filters << parts[i].trimmed() + " (" + globs.join(' ') + ")";
    }
    return filters;
}
