/*
 * Builds the file-name field: a line edit beside a folder button. A click on the button runs
 * browse, which emits buttonClicked, packs the field's state into a DialogRequest and hands it to
 * the test runner or the real dialog. The inner edit's textChanged is re-emitted, so every
 * setText, a chosen file included, reaches listeners. The filter index and the dialog kind stay in
 * the widget between browses.
 */
#include "app/filename_edit.h"

#include "app/file_filter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

FilenameEdit::FilenameEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    button_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The button takes no focus, so a click leaves the caret in the edit; the focus proxy sends
    // focus given to the widget on to the edit.
    button_->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(edit_);
    connect(button_, &QToolButton::clicked, this, &FilenameEdit::browse);
    connect(edit_, &QLineEdit::textChanged, this, &FilenameEdit::textChanged);
}

QString FilenameEdit::text() const
{
    return edit_->text();
}

void FilenameEdit::setText(const QString& text)
{
    edit_->setText(text);
}

void FilenameEdit::setFilter(std::string_view windowsFilter)
{
    nameFilters_ = QtNameFilters(windowsFilter);
    // A new filter list resets the choice to the first entry.
    setFilterIndex(0);
}

void FilenameEdit::setFilterIndex(int index)
{
    // Out-of-range indices, -1 included, fall back to 0.
    filterIndex_ = index >= 0 && index < nameFilters_.size() ? index : 0;
}

void FilenameEdit::browse()
{
    emit buttonClicked();
    const DialogRequest request{kind_, initialDir_, text(), nameFilters_, filterIndex_};
    // A runner set for tests bypasses runFileDialog, so filterIndex_ is not updated then.
    const std::optional<QString> chosen = runner_ ? runner_(request) : runFileDialog(request);
    // An empty result is treated like a cancel and leaves the text alone.
    if (chosen && !chosen->isEmpty())
        setText(*chosen);
}

std::optional<QString> FilenameEdit::runFileDialog(const DialogRequest& request)
{
    int chosenFilter = -1;
    const std::optional<QString> chosen = ShowFileDialog(window(), request, &chosenFilter);
    // The filter is remembered only when a file was accepted and the chosen filter was found in
    // the list.
    if (chosen && chosenFilter >= 0)
        filterIndex_ = chosenFilter;
    return chosen;
}

std::optional<QString> FilenameEdit::ShowFileDialog(QWidget* parent, const DialogRequest& request,
                                                    int* chosenFilter)
{
    QFileDialog dialog(parent, QString(), request.initialDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Overwrite confirmation is off, so a save dialog accepts an existing name without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.kind == DialogKind::Save ? QFileDialog::AcceptSave
                                                          : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == DialogKind::Save ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        // value() gives an empty string for an index outside the list.
        dialog.selectNameFilter(request.nameFilters.value(request.filterIndex));
    }
    if (!request.currentText.isEmpty())
        dialog.selectFile(QFileInfo(request.currentText).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    if (chosenFilter != nullptr)
        *chosenFilter = static_cast<int>(request.nameFilters.indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().first();
}
