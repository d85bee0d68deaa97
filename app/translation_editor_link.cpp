/*
 * Joins the editor and the language state through callbacks that hold references, so all three
 * must outlive every call of them.
 */
#include "app/translation_editor_link.h"

#include "app/form_main.h"
#include "lang/language_state.h"
#include "lang/qt/form_lang.h"
#include "lang/qt/language_menu.h"

void LinkTranslationEditor(TFormMain& formMain, TFormlang& formlang, LanguageState& language)
{
    formlang.setAttribute(Qt::WA_QuitOnClose, false);
    formlang.SetLanguageSwitch(
        [&formMain, &language](int tag) { SwitchLanguage(&formMain, language, tag); });
    // It is raised as well as shown, so a call while it is already open brings it to the front.
    language.showEditor = [&formlang] {
        formlang.show();
        formlang.raise();
    };
    language.languageFileChosen = [&formlang] { formlang.ShowLanguageFile(); };
    language.sectionAdded = [&formlang] { formlang.ShowNewSections(); };
}
