/*
 * Reads a Qt user-interface XML document into a FormDesign, mapping each component name to its
 * class, its kind and its texts, keyed by the property names of the language files. DesignReader
 * scans the document with a small scanner of its own: Read finds each tag, Tag tells start, end
 * and self-closing apart, and Start and End keep a stack of open elements. Starts of widget and
 * action elements register components, a closing string element files its text under the nearest
 * enclosing component, and customwidget entries record which class extends which. Kinds still
 * unknown after the whole document are resolved through that extension chain at the end, and
 * KindTakes says which property names a kind accepts.
 */
#include "tests/lang_files/form_design.h"

#include "text/cp1252.h"

#include <vector>

namespace {

// Linear search for an exact, case-sensitive match.
bool IsAny(std::string_view value, std::initializer_list<std::string_view> set)
{
    for (std::string_view s : set)
        if (value == s)
            return true;
    return false;
}

// Qt widget classes and our own widgets, as the language files see them. A
// radio group is its own kind although it derives from QGroupBox.
Kind KindOfClass(std::string_view className)
{
    // Only exact class names match. Any class not listed here gives Other and may be resolved
    // through its base class later.
    static const std::pair<std::string_view, Kind> kinds[] = {
        {"QLabel", Kind::Label},         {"QPushButton", Kind::Button},
        {"QToolButton", Kind::Button},   {"QRadioButton", Kind::Button},
        {"SpeedItem", Kind::Button},     {"RadioGroup", Kind::RadioGroup},
        {"QGroupBox", Kind::GroupBox},   {"QMenu", Kind::MenuItem},
        {"QCheckBox", Kind::CheckBox},   {"QComboBox", Kind::ComboBox},
        {"QListWidget", Kind::ListBox},
    };
    for (const auto& [name, kind] : kinds)
        if (className == name)
            return kind;
    return Kind::Other;
}

// Only the five named entities are replaced. Numeric references and a lone '&' are copied
// unchanged.
std::string XmlUnescaped(std::string_view text)
{
    static const std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : entities) {
            // substr is clipped at the end of the text, so a partial entity near the end simply
            // does not match.
            if (text.substr(i, entity.size()) == entity) {
                out.push_back(c);
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out.push_back(text[i++]);
    }
    return out;
}

struct Element {
    std::string tag;
    std::map<std::string, std::string> attributes;
    // Counted per tag by the parent's childCount, starting at 0.
    int index = 0;           // position among its parent's children of the same tag
    // Text pieces before and after child elements are joined together.
    std::string text;        // character data directly inside
    // Set only on widget and action elements, and NearestComponent depends on it being empty
    // everywhere else.
    std::string component;   // for widget/action: the component's name
    // Next index per child tag, used when a child starts.
    std::map<std::string, int> childCount;

    std::string Attribute(const std::string& name) const
    {
        const auto it = attributes.find(name);
        // A missing attribute reads as an empty string.
        return it == attributes.end() ? std::string() : it->second;
    }
};

class DesignReader {
public:
    explicit DesignReader(const std::string& windowBaseName) : windowBaseName_(windowBaseName) {}

    FormDesign Read(std::string_view xml)
    {
        size_t pos = 0;
        while (pos < xml.size()) {
            const size_t open = xml.find('<', pos);
            if (open == std::string_view::npos)
                break;
            // Text before a tag belongs to the innermost open element, and text outside any
            // element is dropped.
            if (!stack_.empty())
                stack_.back().text += XmlUnescaped(xml.substr(pos, open - pos));
            if (xml.substr(open, 4) == "<!--") {
                pos = xml.find("-->", open);
                // A comment without an end skips the rest of the document.
                pos = pos == std::string_view::npos ? xml.size() : pos + 3;
                continue;
            }
            const size_t close = xml.find('>', open);
            // An unterminated tag ends the scan, and what has been read so far is kept.
            if (close == std::string_view::npos)
                break;
            Tag(xml.substr(open + 1, close - open - 1));
            pos = close + 1;
        }
        // Kinds are resolved only after the whole document, so customwidget entries count wherever
        // they appear.
        ResolveKinds();
        return design_;
    }

private:
    void Tag(std::string_view body)
    {
        // Processing instructions and declarations carry nothing that is needed and are skipped.
        if (body.empty() || body.front() == '?' || body.front() == '!')
            return;
        if (body.front() == '/') {
            End();
            return;
        }
        // The slash is cut off so that Start sees the bare name and attributes, and End then
        // closes the element at once.
        const bool selfClosing = body.back() == '/';
        if (selfClosing)
            body.remove_suffix(1);
        Start(body);
        if (selfClosing)
            End();
    }

    void Start(std::string_view body)
    {
        Element e;
        // The tag name runs up to the first whitespace, or to the end when there are no
        // attributes.
        size_t i = body.find_first_of(" \t\r\n");
        e.tag = std::string(body.substr(0, i));
        // Attributes are read as name="value" pairs, with double quotes only, and parsing stops at
        // the first pair that does not fit that form.
        while (i != std::string_view::npos && i < body.size()) {
            const size_t nameStart = body.find_first_not_of(" \t\r\n", i);
            if (nameStart == std::string_view::npos)
                break;
            const size_t eq = body.find('=', nameStart);
            const size_t q1 = body.find('"', eq);
            const size_t q2 = body.find('"', q1 + 1);
            if (eq == std::string_view::npos || q1 == std::string_view::npos ||
                q2 == std::string_view::npos)
                break;
            e.attributes[std::string(body.substr(nameStart, eq - nameStart))] =
                XmlUnescaped(body.substr(q1 + 1, q2 - q1 - 1));
            i = q2 + 1;
        }
        if (!stack_.empty())
            e.index = stack_.back().childCount[e.tag]++;
        if (e.tag == "widget" || e.tag == "action")
            StartComponent(e);
        stack_.push_back(std::move(e));
    }

    void StartComponent(Element& e)
    {
        const Element* parent = NearestComponent();
        // The outermost widget is filed under the window's base name rather than its own name
        // attribute, which ties it to the language file's section. All others are filed under
        // their name attributes, and equal names share one entry.
        e.component = parent == nullptr ? windowBaseName_ : e.Attribute("name");
        DesignedComponent& c = design_[e.component];
        c.className = e.tag == "action" ? "QAction" : e.Attribute("class");
        // The outermost component is the window and an action is a menu item. A page of a tab
        // widget is a tab sheet, and anything else stays Other for ResolveKinds.
        if (parent == nullptr)
            c.kind = Kind::Window;
        else if (e.tag == "action")
            c.kind = Kind::MenuItem;
        else if (design_[parent->component].className == "QTabWidget")
            c.kind = Kind::TabSheet;
    }

    const Element* NearestComponent() const
    {
        // Searches from the top of the stack, so the innermost open component is found.
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
            if (!it->component.empty())
                return &*it;
        return nullptr;
    }

    void End()
    {
        // A closing tag with nothing open is ignored.
        if (stack_.empty())
            return;
        if (stack_.back().tag == "string")
            TakeString();
        else if (stack_.back().tag == "extends" && stack_.size() >= 2)
            extends_[customClass_] = stack_.back().text;
        else if (stack_.back().tag == "class" && stack_.size() >= 2 &&
                 stack_[stack_.size() - 2].tag == "customwidget")
            customClass_ = stack_.back().text;
        stack_.pop_back();
    }

    // A <string> closes: file its text under the property it belongs to.
    void TakeString()
    {
        const Element& string = stack_.back();
        const Element* owner = NearestComponent();
        // Strings outside every component, and empty strings, are not filed.
        if (owner == nullptr || string.text.empty())
            return;
        // The elements between the component and the string.
        std::vector<const Element*> path;
        // Walks down from the string to the owner, collecting each element strictly between them,
        // outermost first. When the string sits directly in the owner, the path stays empty.
        for (size_t i = stack_.size() - 1; &stack_[i - 1] != owner; --i)
            path.insert(path.begin(), &stack_[i - 1]);
        std::string property;
        // For example widget BtnVom > property name="text" > string "Start" gives a path of one
        // property element, so texts["Caption"] = "Start".
        if (path.size() == 1 && IsAny(path[0]->tag, {"property", "attribute"})) {
            const std::string name = path[0]->Attribute("name");
            if (IsAny(name, {"text", "title", "windowTitle"}))
                property = "Caption";
            else if (name == "toolTip")
                property = "Hint";
        } else if (path.size() == 2 && path[0]->tag == "item" && path[1]->Attribute("name") == "text") {
            // A list box addresses its lines as Items[n], the other lists Item[n].
            const bool listBox = design_[owner->component].className == "QListWidget";
            property = (listBox ? "Items[" : "Item[") + std::to_string(path[0]->index) + "]";
        } else if (path.size() == 2 && path[0]->Attribute("name") == "items" &&
                   path[1]->tag == "stringlist") {
            // In a string list the string's own index among its sibling strings is the item
            // number.
            property = "Item[" + std::to_string(string.index) + "]";
        }
        // Texts are stored converted from UTF-8 to CP1252, the coding of the language files.
        if (!property.empty())
            design_[owner->component].texts[property] = Utf8ToCp1252(string.text);
    }

    // Custom widgets take the kind of the class they extend, unless they
    // have a kind of their own.
    void ResolveKinds()
    {
        for (auto& [name, c] : design_) {
            // Kinds set when a component started (window, menu item, tab sheet) are kept.
            if (c.kind != Kind::Other)
                continue;
            std::string className = c.className;
            c.kind = KindOfClass(className);
            // Follows the extension chain to the first known class. The depth limit of 8 stops
            // cycles and overly long chains, which then leave the kind Other.
            for (int depth = 0; c.kind == Kind::Other && extends_.count(className) && depth < 8;
                 ++depth) {
                className = extends_[className];
                c.kind = KindOfClass(className);
            }
        }
    }

    // Component name used for the outermost widget.
    std::string windowBaseName_;
    // Elements still open, innermost last. Pointers into it are taken only while no element is
    // added.
    std::vector<Element> stack_;
    FormDesign design_;
    // Custom class name to the class it extends.
    std::map<std::string, std::string> extends_;
    // Last class name read inside a customwidget entry.
    std::string customClass_;
};

} // namespace

// The property names are compared without an index, such as "Item" for Item[n]. A kind outside the
// switch, and Other, take nothing.
bool KindTakes(Kind kind, std::string_view propertyName)
{
    switch (kind) {
    case Kind::Window:
    case Kind::Label:
        return propertyName == "Caption";
    case Kind::Button:
    case Kind::GroupBox:
    case Kind::MenuItem:
    case Kind::TabSheet:
    case Kind::CheckBox:
        return IsAny(propertyName, {"Caption", "Hint"});
    case Kind::RadioGroup:
        return IsAny(propertyName, {"Caption", "Item"});
    case Kind::ComboBox:
        return IsAny(propertyName, {"Hint", "Item"});
    case Kind::StrHolder:
        return propertyName == "Strings";
    case Kind::ListBox:
        return propertyName == "Items";
    case Kind::Other:
        return false;
    }
    return false;
}

// A fresh reader per call, because the reader keeps its stack and results between tags.
FormDesign ReadFormDesign(std::string_view uiXml, const std::string& windowBaseName)
{
    return DesignReader(windowBaseName).Read(uiXml);
}
