#include "disclaimer/form_disclaim.h"

#include "ui_form_disclaim.h"

#include "config/config_write_error.h"
#include "config/settings.h"
#include "disclaimer/disclaimer_host.h"
#include "disclaimer/pfm_client.h"
#include "disclaimer/terms_rules.h"
#include "lang/language_state.h"
#include "lang/qt/translate_form.h"
#include "platform/qt/cp1252.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

// Outside any namespace, as the resource macro requires; registers once.
static void InitDisclaimerResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(disclaimer);
        return true;
    }();
    (void)registered;
}

TFormDisclaim::TFormDisclaim(DisclaimerHost& host, LanguageState& language, QWidget* parent,
                             std::unique_ptr<TPFMClient> client)
    : QDialog(parent), ui_(std::make_unique<Ui::TFormDisclaim>()), host_(host), language_(language)
{
    InitDisclaimerResources();
    ui_->setupUi(this);
    PFMClient1 = client ? client.release() : new TPFMClient();
    PFMClient1->setParent(this);
    PFMClient1->setObjectName("PFMClient1");
    connect(ui_->Edit1, &QLineEdit::textEdited, this, &TFormDisclaim::Edit1Change);
    connect(ui_->BtDisclaimOK, &QPushButton::clicked, this, &TFormDisclaim::BtDisclaimOKClick);
    connect(ui_->RxSpeedButton1, &QToolButton::clicked, this, &TFormDisclaim::RxSpeedButton1Click);
    connect(this, &QDialog::finished, this, &TFormDisclaim::FormClose);
    FormCreate();
}

TFormDisclaim::~TFormDisclaim() = default;

void TFormDisclaim::FormCreate()
{
    // A single fixed border: the size of the design, centred on the screen.
    setFixedSize(size());
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The main window decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    PFMClient1->Copies = 1;
    PFMClient1->Preview = true;
    PFMClient1->Typ = tpfmtyp::ADS;
}

void TFormDisclaim::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormDisclaim::FormShow()
{
    ::TranslateForm(this, language_);
    ui_->Edit1->setFocus();
}

void TFormDisclaim::Edit1Change()
{
    if (!IsAcceptanceText(ToCp1252(ui_->Edit1->text())))
        return;
    ui_->BtDisclaimOK->setText(QStringLiteral("OK"));
    host_.AcceptDisclaimer();
}

void TFormDisclaim::BtDisclaimOKClick()
{
    if (host_.DisclaimAccepted() && !ui_->Edit1->text().isEmpty()) {
        try {
            SaveDisclaimFile(SettingsFilePath(host_.ProgramFolder()), true);
        } catch (const ConfigWriteError& error) {
            // Accepted for this run only; the window comes again next time.
            host_.ReportSettingsNotWritten(error.FileName());
        }
        host_.ShowMainWindow();
    } else {
        host_.CloseMainWindow();
    }
    // The button ends the modal display with the cancel result in every case.
    reject();
}

void TFormDisclaim::RxSpeedButton1Click()
{
    const std::string file(TermsLayoutFile(language_.languageName));
    PFMClient1->Reportpath =
        TermsReportFolder(file, host_.ProgramFolder(), host_.SharedFilesFolder());
    PFMClient1->Reportfile = file;
    // Clicks made while the report program starts are held back until the
    // wait ends; they must find the button disabled, or they print again.
    ui_->RxSpeedButton1->setEnabled(false);
    PFMClient1->PrintReport();
    QCoreApplication::processEvents();
    ui_->RxSpeedButton1->setEnabled(true);
}

void TFormDisclaim::FormClose()
{
    if (!host_.DisclaimAccepted())
        host_.CloseMainWindow();
}
