/*
 * Runs pdftotext on a rendered manual, cuts its text into words page by page and walks those words
 * against the HTML page's words to find where they first part. PdfText hands back the raw text, or
 * none with the reason in `why`. PdfWords takes that text and drops each page's trailing page
 * number. FirstDifference then uses two cursors, one per word list, and may glue several PDF words
 * into one HTML word before it calls them equal.
 */
#include "tests/help_docs/pdf_text.h"

#include "tests/help_docs/html_text.h"

#include <QProcess>
#include <QString>
#include <QStringList>

std::optional<std::string> PdfText(const std::string& pdftotext, const std::string& pdf,
                                   std::string* why)
{
    QProcess process;
    process.start(QString::fromStdString(pdftotext),
                  {"-raw", "-enc", "UTF-8", QString::fromStdString(pdf), "-"});
    // Waits up to 30 s for the process to start and up to 60 s for it to finish; running past
    // either limit counts as failure.
    if (!process.waitForStarted(30000)) {
        *why = "cannot start " + pdftotext;
        return std::nullopt;
    }
    // Stdin is closed at once, so the child gets end of input instead of waiting on a pipe nobody
    // writes.
    process.closeWriteChannel();
    // A timeout, a crash or a non-zero exit code all fail alike, and whatever pdftotext wrote to
    // stderr becomes the reason.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *why = pdftotext + " failed: " + process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput().toStdString();
}

std::vector<std::string> PdfWords(const std::string& text)
{
    std::vector<std::string> words;
    size_t begin = 0;
    int pageNumber = 0;
    // With `<=`, text that ends in a form feed gets one more, empty page after it. Its number is
    // counted, but it has no words to drop. For "eins\n1\fzwei\n2\f" the pages are "eins\n1",
    // "zwei\n2" and "".
    while (begin <= text.size()) {
        size_t end = text.find('\f', begin);
        if (end == std::string::npos)
            end = text.size();
        ++pageNumber;
        std::vector<std::string> page = SplitWords(text.substr(begin, end - begin));
        // Only a last word equal to the running page count is dropped, so "Status 7\n1" keeps "7".
        if (!page.empty() && page.back() == std::to_string(pageNumber))
            page.pop_back();
        words.insert(words.end(), page.begin(), page.end());
        // At the last page `end` is text.size(), so `begin` passes it and the loop ends.
        begin = end + 1;
    }
    return words;
}

namespace {

std::string Around(const std::vector<std::string>& words, size_t at)
{
    std::string shown;
    // Shows up to 8 words before `at` and 7 after it, with the word at `at` set off by >> and <<.
    const size_t from = at > 8 ? at - 8 : 0;
    for (size_t k = from; k < words.size() && k < at + 8; ++k)
        shown += (k == at ? " >>" : " ") + words[k] + (k == at ? "<<" : "");
    return shown;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

} // namespace

std::string FirstDifference(const std::vector<std::string>& html,
                            const std::vector<std::string>& pdf)
{
    size_t h = 0;
    size_t p = 0;
    while (h < html.size() && p < pdf.size()) {
        const std::string& want = html[h];
        std::string got = pdf[p];
        size_t next = p + 1;
        // Gluing example: want "Übertragung", got "Über-". That is no prefix, but "Über" is, so
        // the hyphen goes and "tragung" is appended. A path such as "/dev/serial/by-" is extended
        // twice, because each partial result stays a prefix.
        while (got != want && next < pdf.size()) {
            if (StartsWith(want, got)) {
                got += pdf[next++];
            } else if (got.size() > 1 && got.back() == '-' &&
                       StartsWith(want, got.substr(0, got.size() - 1))) {
                got.pop_back();
                got += pdf[next++];
            } else {
                break;
            }
        }
        // This also fails when the PDF runs out while `got` is still only a prefix of `want`.
        if (got != want) {
            return "HTML word " + std::to_string(h) + ":" + Around(html, h) + "\n  PDF word " +
                   std::to_string(p) + ":" + Around(pdf, p);
        }
        ++h;
        // Skips the PDF words that were glued on.
        p = next;
    }
    if (h < html.size())
        return "the PDF ends before the HTML word " + std::to_string(h) + ":" + Around(html, h);
    if (p < pdf.size())
        return "the PDF goes on after the HTML's last word:" + Around(pdf, p);
    return {};
}
