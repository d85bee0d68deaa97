/*
 * Implements the translation editor window over the LanguageState's table. The constructor builds
 * the form, puts the real dialogs into the public dialog members and chains itself into
 * state.tableReplaced, so every load refills the list. The destructor restores the previous
 * callback. Selecting a list item fills the memo from that section. Update, Save and Save as copy
 * the memo back into the table through CommitMemo before anything is written. Showing or
 * activating the window picks up sections appended by capture without disturbing the selection.
 */
#include "lang/qt/form_lang.h"

#include "lang/language_file.h"
#include "lang/language_state.h"
#include "lang/qt/form_lang_dialogs.h"
#include "lang/qt/form_lang_lines.h"
#include "platform/program_dir.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/message_box.h"

#include "ui_form_lang.h"

#include <QEvent>
#include <QSignalBlocker>

namespace {

constexpr const char* kNoSectionSelected = "Kein Formular gew\xE4hlt";
constexpr int kListWidth = 147;

} // namespace

TFormlang::TFormlang(LanguageState& state, LanguageSwitch switchLanguage, QWidget* parent)
    : QMainWindow(parent), state_(state), switchLanguage_(std::move(switchLanguage)),
      ui_(std::make_unique<Ui::TFormlang>())
{
    ui_->setupUi(this);
    ui_->N1->setSeparator(true);
    // The list keeps its width when the window grows; the memo takes the rest.
    ui_->Splitter1->setStretchFactor(0, 0);
    ui_->Splitter1->setStretchFactor(1, 1);
    // The list starts kListWidth pixels wide; the memo gets the rest of the window's width as it
    // is at construction.
    ui_->Splitter1->setSizes({kListWidth, width() - kListWidth});

    OpenDialogx = [this](const FileDialogRequest& request) {
        return RunLanguageFileDialog(this, false, request);
    };
    SaveDialog = [this](const FileDialogRequest& request) {
        return RunLanguageFileDialog(this, true, request);
    };
    AskLanguageName = [this](const std::string& proposed) {
        return RunLanguageNameDialog(this, proposed);
    };

    connect(ui_->FormList, &QListWidget::itemSelectionChanged, this, &TFormlang::FormListClick);
    connect(ui_->Memo, &QPlainTextEdit::textChanged, this, &TFormlang::MemoChange);
    connect(ui_->MnUpdate, &QAction::triggered, this, &TFormlang::MnUpdateClick);
    connect(ui_->Eintraglschen1, &QAction::triggered, this, &TFormlang::Eintraglschen1Click);
    connect(ui_->ffnen1, &QAction::triggered, this, &TFormlang::ffnen1Click);
    connect(ui_->Speichernals1, &QAction::triggered, this, &TFormlang::Speichernals1Click);
    connect(ui_->Speichernals2, &QAction::triggered, this, &TFormlang::Speichernals2Click);
    connect(ui_->Ende1, &QAction::triggered, this, &TFormlang::Ende1Click);

    // Every load of a language file replaces the table this window shows.
    previousTableReplaced_ = state_.tableReplaced;
    // The earlier callback is kept and called first, so another listener still hears every load;
    // the destructor puts it back, so the state does not call into a destroyed window.
    state_.tableReplaced = [this] {
        if (previousTableReplaced_)
            previousTableReplaced_();
        ShowTable();
    };
    FormCreate();
    ShowTable();
}

TFormlang::~TFormlang()
{
    state_.tableReplaced = previousTableReplaced_;
}

void TFormlang::FormCreate()
{
    ProgramDir = ::ProgramDir();
}

void TFormlang::ShowLanguageFile()
{
    setWindowTitle(QStringFromPathText(state_.languageFile));
}

void TFormlang::ShowTable()
{
    {
        // Signals are blocked while the list is rebuilt, so clear() and setCurrentRow do not each
        // run FormListClick; it runs once after the blocker's scope ends.
        const QSignalBlocker blocker(ui_->FormList);
        ui_->FormList->clear();
        for (const TranslationSection& section : state_.table.sections)
            ui_->FormList->addItem(FromCp1252(section.name));
        if (ui_->FormList->count() > 0)
            ui_->FormList->setCurrentRow(0);
    }
    FormListClick();
}

void TFormlang::ShowNewSections()
{
    const auto& sections = state_.table.sections;
    const QSignalBlocker blocker(ui_->FormList);
    // List item k matches section k, so items already present are left alone and only the table's
    // tail is added: 5 items and 7 sections add sections 5 and 6, keeping the selection and the
    // memo.
    const auto known = static_cast<std::size_t>(ui_->FormList->count());
    for (std::size_t k = known; k < sections.size(); ++k)
        ui_->FormList->addItem(FromCp1252(sections[k].name));
}

int TFormlang::SelectedSection() const
{
    const QList<QListWidgetItem*> selected = ui_->FormList->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int row = ui_->FormList->row(selected.first());
    // A row the table does not have counts as no selection, so callers can index sections[row]
    // directly.
    return row < static_cast<int>(state_.table.sections.size()) ? row : -1;
}

void TFormlang::FormListClick()
{
    const int row = SelectedSection();
    ui_->Memo->setPlainText(row >= 0 ? MemoTextFromLines(state_.table.sections[row].lines)
                                     : QString());
    // Filling the memo is no edit.
    MemoModified = false;
}

void TFormlang::MemoChange()
{
    MemoModified = true;
}

bool TFormlang::CommitMemo()
{
    const int row = SelectedSection();
    // Without a selection nothing is written and MemoModified stays set, so a later save tries the
    // commit again.
    if (row < 0) {
        ShowInfo(kNoSectionSelected);
        return false;
    }
    // The memo's line breaks decide the entries; the section's whole line list is replaced.
    state_.table.sections[row].lines = LinesFromMemo(*ui_->Memo->document());
    MemoModified = false;
    return true;
}

void TFormlang::MnUpdateClick()
{
    CommitMemo();
}

void TFormlang::Eintraglschen1Click()
{
    const int row = SelectedSection();
    if (row < 0)
        return;
    const QSignalBlocker blocker(ui_->FormList);
    // Table and list are shortened at the same position, so item k keeps matching section k
    // afterwards.
    state_.table.sections.erase(state_.table.sections.begin() + row);
    delete ui_->FormList->takeItem(row);
    // The memo keeps the removed lines; nothing is selected to commit them to.
    ui_->FormList->clearSelection();
    ui_->FormList->setCurrentItem(nullptr);
}

TFormlang::FileDialogRequest TFormlang::DialogRequest() const
{
    // The dialogs start in the program folder with the current file proposed, the language filter
    // first and "lng" appended to a bare name.
    return {QStringFromPathText(ProgramDir), QStringFromPathText(state_.languageFile),
            LanguageFileNameFilters(), "lng"};
}

void TFormlang::ffnen1Click()
{
    // A missing dialog acts like a cancelled one.
    const std::optional<QString> chosen = OpenDialogx ? OpenDialogx(DialogRequest()) : std::nullopt;
    if (chosen && !chosen->isEmpty()) {
        const std::string file = PathTextFromQString(*chosen);
        // Only a file that was read becomes the current one: "Speichern" must
        // not overwrite a file the window never showed.
        if (state_.Load(file))
            state_.languageFile = file;
    }
    ShowLanguageFile();
}

std::optional<std::string> TFormlang::ChooseLanguageName(const std::string& file)
{
    const std::string proposed =
        IsLanguageNameLine(state_.firstLine) ? state_.firstLine : FileBaseName(file);
    std::optional<std::string> name = AskLanguageName ? AskLanguageName(proposed) : std::nullopt;
    if (name && !IsLanguageNameLine(*name))
        name = FileBaseName(file);
    return name;
}

bool TFormlang::WriteTable(const std::string& file, const std::string& nameLine)
{
    std::string reason;
    // A name line that cannot head a file is passed on as an empty string instead.
    const std::string written = IsLanguageNameLine(nameLine) ? nameLine : std::string();
    if (SaveLanguageFile(file, state_.table, written, &reason))
        return true;
    ShowError("Die Sprachdatei " + file + " kann nicht gespeichert werden" +
              (reason.empty() ? std::string() : ": " + reason));
    return false;
}

void TFormlang::Speichernals1Click()
{
    // Uncommitted memo edits are committed first, so the file holds what the memo shows; with no
    // selection the commit fails and the table is saved as it is.
    if (MemoModified)
        CommitMemo();
    if (state_.languageFile.empty()) {
        ShowError("Keine Sprachdatei gew\xE4hlt: bitte \"Speichern als\" benutzen");
        return;
    }
    std::optional<std::string> nameLine = state_.firstLine;
    // A file without its language name would not be listed under it.
    if (!IsLanguageNameLine(*nameLine))
        nameLine = ChooseLanguageName(state_.languageFile);
    // firstLine changes only after a successful write, so a cancelled question or a failed save
    // leaves it alone.
    if (nameLine && WriteTable(state_.languageFile, *nameLine))
        state_.firstLine = *nameLine;
}

void TFormlang::Speichernals2Click()
{
    if (MemoModified)
        CommitMemo();
    const std::optional<QString> chosen = SaveDialog ? SaveDialog(DialogRequest()) : std::nullopt;
    if (chosen && !chosen->isEmpty()) {
        // A name without extension gets ".lng", e.g. "/x/ENG" becomes "/x/ENG.lng", and the
        // language name is proposed from this completed name.
        const std::string file = WithDefaultExtension(PathTextFromQString(*chosen), "lng");
        const std::optional<std::string> nameLine = ChooseLanguageName(file);
        // A file that was not written does not become the current one.
        if (nameLine && WriteTable(file, *nameLine)) {
            state_.languageFile = file;
            state_.firstLine = *nameLine;
        }
    }
    // The caption is refreshed even when the dialog was cancelled.
    ShowLanguageFile();
}

void TFormlang::Ende1Click()
{
    close();
}

void TFormlang::LangMenueHandler(int tag)
{
    // Without a switch installed, the menu item does nothing.
    if (switchLanguage_)
        switchLanguage_(tag);
}

void TFormlang::showEvent(QShowEvent* event)
{
    ShowNewSections();
    QMainWindow::showEvent(event);
}

bool TFormlang::event(QEvent* event)
{
    // Capture may have added sections while another window was in front.
    if (event->type() == QEvent::WindowActivate)
        ShowNewSections();
    return QMainWindow::event(event);
}
