// A file-name field with a browse button. The button first reports itself
// (the window clears its status line then) and then opens a file dialog in
// the field's initial folder; a chosen file replaces the field's text.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

class FilenameEdit : public QWidget {
    Q_OBJECT
public:
    enum class DialogKind { Open, Save };

    struct DialogRequest {
        DialogKind kind;
        QString initialDir;
        QString currentText;
        QStringList nameFilters;
        int filterIndex;
    };
    // Returns the chosen file, or nothing when the dialog was cancelled.
    using DialogRunner = std::function<std::optional<QString>(const DialogRequest&)>;

    explicit FilenameEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    // Filters in the Windows form "Description|*.ext|..." (CP1252 bytes).
    void setFilter(std::string_view windowsFilter);
    QStringList nameFilters() const { return nameFilters_; }
    int filterIndex() const { return filterIndex_; }
    void setFilterIndex(int index);

    QString initialDir() const { return initialDir_; }
    void setInitialDir(const QString& dir) { initialDir_ = dir; }

    DialogKind dialogKind() const { return kind_; }
    void setDialogKind(DialogKind kind) { kind_ = kind; }

    // The file dialog of the fields, for other file choices of the window
    // too; `chosenFilter` gets the index of the filter the user left chosen.
    static std::optional<QString> ShowFileDialog(QWidget* parent, const DialogRequest& request,
                                                 int* chosenFilter = nullptr);

    // Replaces the file dialog (tests); an empty runner restores it.
    void setDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* button() const { return button_; }

    // What the browse button does: report the click, then ask for a file.
    void browse();

signals:
    void buttonClicked();
    void textChanged(const QString& text);

private:
    std::optional<QString> runFileDialog(const DialogRequest& request);

    QLineEdit* edit_;
    QToolButton* button_;
    QStringList nameFilters_;
    int filterIndex_ = 0;
    QString initialDir_;
    DialogKind kind_ = DialogKind::Open;
    DialogRunner runner_;
};
