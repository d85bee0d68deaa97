// What a reader sees of one of our manual pages: the words of its body in
// reading order, its section headings and the pictures it shows. Enough HTML
// for pages we write ourselves, not a general parser.
#pragma once

#include <string>
#include <vector>

struct HtmlHeading {
    int level = 0; // 2 for <h2>, 3 for <h3>
    std::string text;
};

struct HtmlPage {
    // The visible text split at white space. A list item starts with the
    // marker a renderer draws for it: "1.", "2." ... in an <ol>, "•" in a
    // <ul> ("◦" one level down, "▪" below that).
    std::vector<std::string> words;
    std::vector<HtmlHeading> headings; // <h2> and <h3>, in order
    std::vector<std::string> images;   // src of every <img>, in order
    std::vector<std::string> problems; // entities it cannot decode, unclosed tags
};

HtmlPage ReadHtmlPage(const std::string& utf8);

// The text split at white space (blanks, line ends, form feeds, no-break
// spaces); soft hyphens are dropped.
std::vector<std::string> SplitWords(const std::string& utf8);

bool IsValidUtf8(const std::string& bytes);
