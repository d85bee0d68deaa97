// The translation editor: a view over the program's translation table. The
// list shows one item per section (item k is section k of the table), the memo
// the entry lines of the selected section, texts coded as in the file. The
// table itself lives in the LanguageState, so what is committed here is what
// the windows are translated with.
// Handlers carry the names of the events they serve; they are public so the
// start-up code and tests can call them directly.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct LanguageState;

namespace Ui {
class TFormlang;
}

class TFormlang : public QMainWindow {
    Q_OBJECT
public:
    // What a file dialog is asked with.
    struct FileDialogRequest {
        QString initialDir;      // the program folder
        QString proposedFile;    // the current language file, empty when there is none
        QStringList nameFilters; // language files first, then all files
        QString defaultSuffix;   // "lng"
    };
    // Returns the chosen file, or nothing when the dialog was cancelled.
    using FileDialog = std::function<std::optional<QString>(const FileDialogRequest&)>;
    // Asks for the language name (CP1252) that heads a saved file; `proposed`
    // is shown to start with. Nothing when the user cancels.
    using LanguageNameQuestion =
        std::function<std::optional<std::string>(const std::string& proposed)>;
    // Switches the program to the language file at position `tag` of the last
    // listing of language files.
    using LanguageSwitch = std::function<void(int tag)>;

    // The state must outlive the window.
    explicit TFormlang(LanguageState& state, LanguageSwitch switchLanguage = {},
                       QWidget* parent = nullptr);
    ~TFormlang() override;

    Ui::TFormlang& ui() { return *ui_; }

    // The dialogs; they default to the real ones, tests put their own answers in.
    FileDialog OpenDialogx;
    FileDialog SaveDialog;
    LanguageNameQuestion AskLanguageName;

    void SetLanguageSwitch(LanguageSwitch switchLanguage)
    {
        switchLanguage_ = std::move(switchLanguage);
    }

    // The program folder (CP1252, trailing '/'), taken at creation.
    std::string ProgramDir;
    // The memo was edited since it was last filled or committed.
    bool MemoModified = false;

    // Shows the current language file as the window's caption (after the
    // language settings are loaded).
    void ShowLanguageFile();
    // Lists the sections that were added to the table behind the window's back
    // (capture), keeping the selection and the memo.
    void ShowNewSections();
    // The section selected in the list, -1 when none is.
    int SelectedSection() const;

    // --- handlers --------------------------------------------------------------
    void FormCreate();
    void FormListClick();
    void MemoChange();
    void MnUpdateClick();
    void Eintraglschen1Click();
    void ffnen1Click();
    void Speichernals1Click();
    void Speichernals2Click();
    void Ende1Click();
    void LangMenueHandler(int tag);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Fills the list from the table, selects the first section and shows it.
    void ShowTable();
    // Commits the memo as MnUpdateClick does; false when no section is selected.
    bool CommitMemo();
    // Writes the table under `file` headed by `nameLine`; reports a failure.
    bool WriteTable(const std::string& file, const std::string& nameLine);
    // Asks for the language name a file saved as `file` is headed by.
    std::optional<std::string> ChooseLanguageName(const std::string& file);
    FileDialogRequest DialogRequest() const;

    LanguageState& state_;
    LanguageSwitch switchLanguage_;
    std::function<void()> previousTableReplaced_;
    std::unique_ptr<Ui::TFormlang> ui_;
};
