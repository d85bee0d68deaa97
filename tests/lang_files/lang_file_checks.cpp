/*
 * Turns read language files into fault lines, each a readable sentence. GermanFileFaults walks
 * every German entry and sends it either to a message list (only in the FormMain section) or to
 * the designed component of its section's window. It then sweeps the designs and lists the other
 * way, using the section keys gathered in the first pass, to find texts that have no entry.
 * TranslationFaults indexes the translation by section key and compares each German entry with its
 * counterpart. It then reports translation keys that German lacks and the first place where the
 * two key orders part. Most faults start with At, and the tests search them by substring.
 */
#include "tests/lang_files/lang_file_checks.h"

#include <algorithm>

namespace {

// Prefix for a fault about one entry: its line number, its bracketed section and its key, ending
// in ": " so the message can follow directly.
std::string At(const LngEntry& e)
{
    return "line " + std::to_string(e.line) + ": [" + e.section + "] " + e.Key() + ": ";
}

// Collects each %1..%9 as a two-character token. A multiset is used so counts matter: "%1 of %1"
// holds %1 twice and differs from "%1". Only one digit is read, so "%12" yields "%1". The bound i
// + 1 < size keeps text[i + 1] in range, and a trailing '%' is ignored.
std::multiset<std::string> Placeholders(const std::string& text)
{
    std::multiset<std::string> found;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.insert(text.substr(i, 2));
    return found;
}

// Marks a German text padded out to a column width; an empty text never counts as padded.
bool EndsWithBlank(const std::string& text)
{
    return !text.empty() && text.back() == ' ';
}

// A designed text that a language file can hold: one that begins with a
// separator would lose it on reading, so it is left to the design.
bool Representable(const std::string& text)
{
    return !text.empty() && text.front() != '.' && text.front() != '=';
}

// Handles an entry whose component is a message list. Only Strings[n] is allowed, n must lie
// inside the list, and the text must match byte for byte without decoding. Padding blanks
// therefore count.
void CheckAgainstList(const LngEntry& e, const std::vector<std::string>& list,
                      std::vector<std::string>& faults)
{
    // Index() is -1 for Caption and Hint, but those fail the first test before n is used.
    const int n = e.Index();
    if (e.PropertyName() != "Strings")
        faults.push_back(At(e) + "a message list takes only Strings[n]");
    else if (n >= static_cast<int>(list.size()))
        faults.push_back(At(e) + "the list has only " + std::to_string(list.size()) + " texts");
    else if (e.text != list[static_cast<size_t>(n)])
        faults.push_back(At(e) + "differs from the designed text \"" + list[static_cast<size_t>(n)] +
                         "\"");
}

// Checks run in this order. First, the kind must take the property, judged by its name without the
// index. Second, the language menu's caption follows its own rule. Otherwise the decoded text must
// equal the design's text under the full property, index included.
void CheckAgainstDesign(const LngEntry& e, const DesignedComponent& c,
                        std::vector<std::string>& faults)
{
    if (!KindTakes(c.kind, e.PropertyName())) {
        faults.push_back(At(e) + "a " + c.className + " does not take " + e.PropertyName());
        return;
    }
    // The language menu skips the design comparison: the design shows "Sprache", but the file must
    // carry one of the two forms with an ampersand.
    if (e.component == kLanguageMenuItem && e.property == "Caption") {
        if (e.text != "&Sprache" && e.text != "S&prache")
            faults.push_back(At(e) + "the language menu must be captioned &Sprache or S&prache");
        return;
    }
    // The lookup uses the full property, so Item[2] misses when the design has only Item[0] and
    // Item[1]. Empty designed lines are absent from texts and miss too.
    const auto designed = c.texts.find(e.property);
    if (designed == c.texts.end())
        faults.push_back(At(e) + "the design has no such text");
    else if (DecodedText(e.text) != designed->second)
        faults.push_back(At(e) + "differs from the designed text \"" + designed->second + "\"");
}

} // namespace

std::vector<std::string> GermanFileFaults(const LngFile& german, const WindowDesigns& designs,
                                          const MessageLists& lists)
{
    // Sections without a design fall back to this empty design, so each of their entries that is
    // not a list is reported as naming no component.
    static const FormDesign kNoDesign;
    static const std::string kMainWindow = "FormMain";
    std::vector<std::string> faults;
    // Holds the section key of every entry, faulty ones included, for the sweep below. An entry
    // with a wrong text still counts as present, so it is reported only once.
    std::set<std::string> keys;
    for (const LngEntry& e : german.entries) {
        keys.insert(e.SectionKey());
        const auto window = designs.find(e.section);
        const FormDesign& design = window != designs.end() ? window->second : kNoDesign;
        // Lists are looked up only in the main window's section; a list name in the terms section
        // falls through to the design lookup. A list also takes precedence over a design component
        // of the same name.
        const auto list = e.section == kMainWindow ? lists.find(e.component) : lists.end();
        const auto component = design.find(e.component);
        if (list != lists.end())
            CheckAgainstList(e, list->second, faults);
        else if (component != design.end())
            CheckAgainstDesign(e, component->second, faults);
        else
            faults.push_back(At(e) + "no component of that name");
    }

    // Every designed text that its kind takes and a file can hold needs an entry. The key is built
    // as section:name.property and must match the form of SectionKey for the lookup to hit.
    for (const auto& [section, design] : designs)
        for (const auto& [name, c] : design)
            for (const auto& [property, text] : c.texts) {
                // substr(0, npos) keeps the whole name for Caption and Hint; for Item[3] it keeps
                // Item.
                const size_t bracket = property.find('[');
                if (KindTakes(c.kind, property.substr(0, bracket)) && Representable(text) &&
                    !keys.count(section + ":" + name + "." + property))
                    faults.push_back("[" + section + "] " + name + "." + property +
                                     ": designed text \"" + text + "\" has no entry");
            }
    // Lists are checked only against the FormMain section. Empty texts and texts made only of
    // blanks need no entry.
    for (const auto& [name, texts] : lists)
        for (size_t n = 0; n < texts.size(); ++n) {
            const std::string key = name + ".Strings[" + std::to_string(n) + "]";
            if (texts[n].find_first_not_of(' ') != std::string::npos &&
                !keys.count(kMainWindow + ":" + key))
                faults.push_back(key + ": text \"" + texts[n] + "\" has no entry");
        }
    return faults;
}

std::vector<std::string> TranslationFaults(const LngFile& german, const LngFile& translation,
                                           const std::set<std::string>& sameInBoth)
{
    std::vector<std::string> faults;
    if (translation.languageName == german.languageName)
        faults.push_back("line 1: the language name is the German one");

    // If the translation repeats a key, the last entry wins here; the reader reports the duplicate
    // itself.
    std::map<std::string, const LngEntry*> translated;
    for (const LngEntry& e : translation.entries)
        translated[e.SectionKey()] = &e;
    std::set<std::string> germanKeys;
    for (const LngEntry& g : german.entries) {
        germanKeys.insert(g.SectionKey());
        const auto found = translated.find(g.SectionKey());
        if (found == translated.end()) {
            faults.push_back("[" + g.section + "] " + g.Key() + ": missing in the translation");
            continue;
        }
        const LngEntry& t = *found->second;
        if (Placeholders(t.text) != Placeholders(g.text))
            faults.push_back(At(t) + "placeholders differ from \"" + g.text + "\"");
        // Only a German text with exactly one '&' demands one in the translation. A German text
        // with none or two leaves the translation free.
        if (std::count(g.text.begin(), g.text.end(), '&') == 1 &&
            std::count(t.text.begin(), t.text.end(), '&') != 1)
            faults.push_back(At(t) + "needs one '&' shortcut like \"" + g.text + "\"");
        if (!g.text.empty() && g.text.front() == ' ' && (t.text.empty() || t.text.front() != ' '))
            faults.push_back(At(t) + "must begin with a blank like \"" + g.text + "\"");
        // Byte lengths are compared: a padded German text of 24 bytes needs a translation of at
        // least 24 bytes, and a longer one passes.
        if (EndsWithBlank(g.text) && t.text.size() < g.text.size())
            faults.push_back(At(t) + "must be padded to " + std::to_string(g.text.size()) +
                             " characters like \"" + g.text + "\"");
        // A text of blanks alone counts as empty even when it reaches the padded width.
        if (t.text.find_first_not_of(' ') == std::string::npos)
            faults.push_back(At(t) + "empty");
        // sameInBoth is looked up with Key(), not SectionKey(), so a listing applies in every
        // section.
        if (t.text == g.text && !sameInBoth.count(g.Key()))
            faults.push_back(At(t) + "not translated");
        if (t.text != g.text && sameInBoth.count(g.Key()))
            faults.push_back(At(t) + "is listed as the same in both languages but differs");
    }
    // The reverse direction uses germanKeys, built in the loop above, so it must run after that
    // loop.
    for (const LngEntry& t : translation.entries)
        if (!germanKeys.count(t.SectionKey()))
            faults.push_back(At(t) + "not in the German file");

    // The same order as the German file, so the two can be read side by side.
    for (size_t i = 0; i < std::min(german.entries.size(), translation.entries.size()); ++i)
        if (german.entries[i].SectionKey() != translation.entries[i].SectionKey()) {
            // Only the first misplaced entry is reported, because after a missing or extra entry
            // every later position is shifted too.
            faults.push_back(At(translation.entries[i]) + "stands where the German file has " +
                             german.entries[i].SectionKey());
            break;
        }
    return faults;
}
