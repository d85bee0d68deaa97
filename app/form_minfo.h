// The small borderless info window: created at start-up, shown by no
// operation of the program.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TFormMInfo;
}

class TFormMInfo : public QWidget {
    Q_OBJECT
public:
    explicit TFormMInfo(QWidget* parent = nullptr);
    ~TFormMInfo() override;

    Ui::TFormMInfo& ui() { return *ui_; }

    // The abort button was pressed.
    bool Cancelled = false;

    void BtAbbruchClick();

private:
    std::unique_ptr<Ui::TFormMInfo> ui_;
};
