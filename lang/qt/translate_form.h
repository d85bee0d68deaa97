// Putting the texts of the translation table into a window, and in capture
// mode taking the window's texts into the table. A window's section is the
// first whose name is the window's base name (its objectName up to the first
// underscore, "FormMain"); entries address the window's components by
// objectName (window_components.h).
#pragma once

#include <string_view>

struct LanguageState;
class QWidget;

// Called whenever a window is shown, and by a language switch: the first call
// loads the language settings; then the language menu of the main window is
// filled once its item carries its accelerator, capture mode takes the
// window's texts first, and the window's section is applied.
void TranslateForm(QWidget* window, LanguageState& state);

// Applies every line of the window's section in order, if it has one.
void ApplyTranslation(QWidget* window, const LanguageState& state);

// Applies one entry line "Component.Property=Text". Lines that name no
// component, a property the component's kind does not take, or an item
// outside its list change nothing.
void ApplyEntry(QWidget* window, std::string_view line);

// Adds the window's texts that its section (state.currentSection, created
// when it is -1) lacks, in design order, kind group by kind group.
void CaptureFormTexts(QWidget* window, LanguageState& state);
