// How the main window, the translation editor and the language state that
// both share are joined at start-up.
#pragma once

class TFormMain;
class TFormlang;
struct LanguageState;

// The editor shows the current language file and the sections capture adds;
// capture mode and "-LANGUAGE" show it; its language entries switch the main
// window. It does not keep the program running once the main window closes.
void LinkTranslationEditor(TFormMain& formMain, TFormlang& formlang, LanguageState& language);
