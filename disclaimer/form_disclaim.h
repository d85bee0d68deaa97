// The terms-of-use window. It is shown modally at start-up while the terms are
// not accepted; typing "OK" and pressing the button accepts them for good
// (Disclaim=1 in TRANZOR.INI), anything else ends the program. The print
// button has the report program print the terms in the current language.
// Handlers carry the names of the events they serve; they are public so that
// tests can call them directly.
#pragma once

#include "disclaimer/pfm_client.h"

#include <QDialog>
#include <memory>

class DisclaimerHost;
struct LanguageState;
namespace Ui {
class TFormDisclaim;
}

class TFormDisclaim : public QDialog {
    Q_OBJECT
public:
    // Host and language must outlive the window; `client` replaces the
    // installed report program's (tests).
    TFormDisclaim(DisclaimerHost& host, LanguageState& language, QWidget* parent = nullptr,
                  std::unique_ptr<TPFMClient> client = nullptr);
    ~TFormDisclaim() override;

    Ui::TFormDisclaim& ui() { return *ui_; }
    TPFMClient* PFMClient1;

    void FormCreate();
    void FormShow();
    // A change of Edit1 by the user (changes by code do not count).
    void Edit1Change();
    void BtDisclaimOKClick();
    void RxSpeedButton1Click();
    // However the window closes: the title bar, Escape, the button.
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormDisclaim> ui_;
    DisclaimerHost& host_;
    LanguageState& language_;
};
