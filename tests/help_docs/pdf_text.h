// The text of a rendered manual as pdftotext reads it back, and how it is
// held against the words of the HTML it was made from.
#pragma once

#include <optional>
#include <string>
#include <vector>

// pdftotext in content-stream order (-raw) as UTF-8; none when it cannot be
// run or fails. `why` says what went wrong.
std::optional<std::string> PdfText(const std::string& pdftotext, const std::string& pdf,
                                   std::string* why);

// The words of the PDF text, pages in order, without the page number that
// the bottom margin of each page carries (drawn after the page's content, so
// it is the last word of every page).
std::vector<std::string> PdfWords(const std::string& text);

// Empty when the PDF shows the HTML's words in the same order; otherwise
// where they part, with the words around it.
//
// A line break in the PDF may fall inside an HTML word: after a hyphen
// ("USB-" / "Kable"), after a "/" in a path, and, were hyphenation ever
// turned on, with a hyphen the HTML does not have ("Über-" / "tragung").
// pdftotext then gives two words. So where the PDF's word is only the start
// of the HTML's word, the next PDF words are glued on (dropping a trailing
// hyphen that the HTML word has not there) until the two match. The other
// way round never happens: a PDF word that runs across an HTML word
// boundary is a fault.
std::string FirstDifference(const std::vector<std::string>& html,
                            const std::vector<std::string>& pdf);
