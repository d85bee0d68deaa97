#include "app/form_main.h"

#include "ui_form_main.h"

#include "app/design_colours.h"
#include "app/message_lists.h"
#include "app/messages/default_messages.h"
#include "app/str_holder.h"
#include "app/wmf_picture.h"
#include "config/ini_file.h"
#include "config/settings.h"
#include "device/ttda.h"
#include "disclaimer/disclaimer_host.h"
#include "disclaimer/form_disclaim.h"
#include "lang/language_settings.h"
#include "lang/language_state.h"
#include "lang/qt/translate_form.h"
#include "platform/program_dir.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/message_box.h"
#include "workflows/receive_workflow.h"
#include "workflows/send_workflow.h"
#include "workflows/store_status.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>

namespace {

// Filters of both file-name fields.
constexpr const char* kDataFileFilter = "Datendateien (*.dat)|*.dat|Textdateien (*.txt)|*.txt|"
                                        "ZIV2000Dateien(*.ziv)|*.ziv|Alle Dateien (*.*)|*.*";

} // namespace

// Outside any namespace, as the resource macro requires; registers once.
static void InitTranzorResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(tranzor);
        return true;
    }();
    (void)registered;
}

TFormMain::TFormMain(Session& session, const QStringList& args, QWidget* parent)
    : TFormMain(session, std::make_unique<LanguageState>(), nullptr, args, parent)
{
}

TFormMain::TFormMain(Session& session, LanguageState& language, const QStringList& args,
                     QWidget* parent)
    : TFormMain(session, nullptr, &language, args, parent)
{
}

TFormMain::TFormMain(Session& session, std::unique_ptr<LanguageState> ownLanguage,
                     LanguageState* language, const QStringList& args, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TFormMain>()), args_(args), session_(session),
      ownLanguage_(std::move(ownLanguage)),
      language_(language != nullptr ? *language : *ownLanguage_)
{
    InitTranzorResources();
    NobodyToAcceptTerms = [] { return NobodyAtTheScreen(); };
    // The name the language files know the window by (its section "FormMain").
    setObjectName("FormMain");
    ui_->setupUi(this);
    // The lists are the session's; a session made without texts gets the
    // designed ones.
    MessageCatalog& catalog = session_.Catalog();
    if (catalog.Count(MessageList::Main) == 0)
        catalog = DefaultMessageCatalog();
    StrHolderMsgdlg = new StrHolder("StrHolderMsgdlg", catalog, MessageList::Msgdlg, this);
    StrHolderMain = new StrHolder("StrHolderMain", catalog, MessageList::Main, this);
    StrHolderTDaError = new StrHolder("StrHolderTDaError", catalog, MessageList::TdaError, this);
    StrHolderTranzor = new StrHolder("StrHolderTranzor", catalog, MessageList::Tranzor, this);
    session_.AttachView(this);
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(1000);
    TimerAuto = new QTimer(this);
    TimerAuto->setObjectName("TimerAuto");
    TimerAuto->setInterval(1000);
    ApplyDesignDetails();
    ConnectHandlers();
    FormCreate();
}

TFormMain::~TFormMain()
{
    if (session_.View() == this)
        session_.AttachView(nullptr);
    language_.choiceNotStored = nullptr;
    language_.languageSwitched = nullptr;
}

// --- design ------------------------------------------------------------------

void TFormMain::ApplyDesignDetails()
{
    // The program switches pages itself; the tabs are never shown.
    ui_->PageControl->tabBar()->hide();

    QPalette bar = ui_->SpeedBar1->palette();
    bar.setColor(QPalette::Window, kSpeedBarColour);
    bar.setColor(QPalette::ButtonText, Qt::white);
    bar.setColor(QPalette::WindowText, Qt::white);
    ui_->SpeedBar1->setPalette(bar);
    ui_->SpeedBar1->setAutoFillBackground(true);
    auto* speedGroup = new QButtonGroup(this);
    speedGroup->setExclusive(true);
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(ui_->BtSelectvom),
          static_cast<QAbstractButton*>(ui_->btSelectZum),
          static_cast<QAbstractButton*>(ui_->BtKonfig), static_cast<QAbstractButton*>(ui_->BtEnde)})
        speedGroup->addButton(b);

    for (QWidget* field :
         {static_cast<QWidget*>(ui_->EditTrennzeichen), static_cast<QWidget*>(ui_->EditStringDelim),
          static_cast<QWidget*>(ui_->EditDeziPunkt), static_cast<QWidget*>(ui_->EditDiagnose)}) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, kSettingTextColour);
        palette.setColor(QPalette::ButtonText, kSettingTextColour);
        field->setPalette(palette);
    }

    ui_->MnKonfig->menuAction()->setVisible(false);
    ui_->mnComport->menuAction()->setVisible(false);
    auto* comportItems = new QActionGroup(this);
    for (QAction* item : {ui_->COM1, ui_->COM2, ui_->COM3, ui_->COM4})
        comportItems->addAction(item);
    ui_->GrpBoxDemo->setVisible(false);
    ui_->BtnOKTDA->setVisible(false);

    for (FilenameEdit* edit : {ui_->EditDestfile, ui_->EditFilename})
        edit->setFilter(kDataFileFilter);
    ui_->EditDestfile->setDialogKind(FilenameEdit::DialogKind::Save);
    ui_->EditFilename->setDialogKind(FilenameEdit::DialogKind::Open);

    ui_->Progress->setRange(0, 100);
    ui_->StatusBarZeit->setSizeGripEnabled(false);
}

void TFormMain::ConnectHandlers()
{
    connect(Timer2, &QTimer::timeout, this, &TFormMain::Timer2Timer);
    connect(TimerAuto, &QTimer::timeout, this, &TFormMain::TimerAutoTimer);
    connect(ui_->BtSelectvom, &QAbstractButton::clicked, this, &TFormMain::BtSelectvomClick);
    connect(ui_->btSelectZum, &QAbstractButton::clicked, this, &TFormMain::btSelectZumClick);
    connect(ui_->BtKonfig, &QAbstractButton::clicked, this, &TFormMain::BtKonfigClick);
    connect(ui_->BtEnde, &QAbstractButton::clicked, this, &TFormMain::BtEndeClick);
    connect(ui_->mnExit, &QAction::triggered, this, &TFormMain::mnExitClick);
    connect(ui_->mnHilfe, &QAction::triggered, this, &TFormMain::mnHilfeClick);
    connect(ui_->mnProgramm, &QAction::triggered, this, &TFormMain::mnProgrammClick);

    ui_->EditMsg->installEventFilter(this);

    connect(ui_->EditDestfile, &FilenameEdit::buttonClicked, this,
            &TFormMain::EditDestfileButtonClick);
    connect(ui_->EditFilename, &FilenameEdit::buttonClicked, this,
            &TFormMain::EditFilenameButtonClick);
    connect(ui_->BtnVom, &QPushButton::clicked, this, &TFormMain::BtnVomClick);
    connect(ui_->BtnZum, &QPushButton::clicked, this, &TFormMain::BtnZumClick);
    connect(ui_->BtnMainAbbruch, &QPushButton::clicked, this, &TFormMain::BtnMainAbbruchClick);
    connect(ui_->BtnErzeugen, &QPushButton::clicked, this, &TFormMain::BtnErzeugenClick);
    connect(ui_->BtnStatus, &QPushButton::clicked, this, &TFormMain::BtnStatusClick);
    connect(ui_->BtnOpen, &QPushButton::clicked, this, &TFormMain::BtnOpenClick);
    for (QPushButton* button : {ui_->BtnAbbruchTDA, ui_->BtnOKTDA})
        connect(button, &QPushButton::clicked, this, &TFormMain::BtnAbbruchTDAClick);

    // Lists report only the user's picks; check boxes and the radio group also
    // report changes made by code, as the settings file and the switches rely on.
    for (QComboBox* list : {ui_->EditTrennzeichen, ui_->EditStringDelim, ui_->EditDeziPunkt})
        connect(list, &QComboBox::activated, this, &TFormMain::CBoxTrennzeichenClick);
    connect(ui_->CBoxDiagnose, &QCheckBox::toggled, this, &TFormMain::CBoxTrennzeichenClick);
    connect(ui_->CBoxBrenninName, &QCheckBox::toggled, this, &TFormMain::CBoxTrennzeichenClick);
    connect(ui_->CBoxKuNrTausch, &QCheckBox::toggled, this, &TFormMain::CBoxKuNrTauschClick);
    connect(ui_->CBoxDiagnose, &MouseUpCheckBox::mouseReleased, this,
            &TFormMain::CBoxDiagnoseMouseUp);
    // A longer name from the file stays whole, but typing never makes a name
    // longer than ten characters or than it already is: the limit follows
    // the name down as the user shortens it.
    connect(ui_->EditDiagnose, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int limit = std::max<int>(kDiagnoseTypedLength, static_cast<int>(text.size()));
        if (limit < ui_->EditDiagnose->maxLength())
            ui_->EditDiagnose->setMaxLength(limit);
    });
    connect(ui_->RadioGrpZIV, &RadioGroup::itemClicked, this, &TFormMain::RadioGrpZIVClick);
    connect(ui_->EditComport, &QComboBox::activated, this, &TFormMain::EditComportChange);
    connect(ui_->BtnStandard, &QPushButton::clicked, this, &TFormMain::BtnStandardClick);
    connect(ui_->BtnSpeichern, &QPushButton::clicked, this, &TFormMain::BtnSpeichernClick);

    // Whatever changes these controls (the user, the settings file, a
    // switch), the session sees it before the next transfer starts.
    for (QCheckBox* box : {static_cast<QCheckBox*>(ui_->cBAutoende), ui_->CBoxMaxBaut,
                           ui_->CBoxSemikol, ui_->CBoxBrenninName})
        connect(box, &QCheckBox::toggled, this, &TFormMain::SyncOptions);
    for (QComboBox* list : {ui_->EditTrennzeichen, ui_->EditStringDelim, ui_->EditDeziPunkt})
        connect(list, &QComboBox::currentIndexChanged, this, &TFormMain::SyncOptions);
    connect(ui_->EditDiagnose, &QLineEdit::textChanged, this, &TFormMain::SyncOptions);
    connect(ui_->EditDestfile, &FilenameEdit::textChanged, this,
            [this] { session_.options.destFile = DestFilePath(); });
    connect(ui_->EditFilename, &FilenameEdit::textChanged, this, [this] {
        session_.options.sourceFile = SourceFilePath();
        session_.options.sourceFileShown = session_.options.sourceFile;
    });
}

void TFormMain::SyncOptions()
{
    RunOptions& options = session_.options;
    options.autoEnd = ui_->cBAutoende->isChecked();
    options.maxBaudRate = ui_->CBoxMaxBaut->isChecked();
    options.semicolonBox = ui_->CBoxSemikol->isChecked();
    options.fuelAsName = ui_->CBoxBrenninName->isChecked();
    options.formatControls.separatorItem = ui_->EditTrennzeichen->currentIndex();
    options.formatControls.decimalItem = ui_->EditDeziPunkt->currentIndex();
    options.formatControls.stringDelimiterItem = ui_->EditStringDelim->currentIndex();
    options.formatControls.diagnoseText = ToCp1252(ui_->EditDiagnose->text());
}

void TFormMain::ShowBuiltInStartPicture()
{
    QSvgRenderer renderer(QStringLiteral(":/start_picture.svg"));
    const QSize box = ui_->Image1->size();
    const QSize size = renderer.defaultSize().scaled(box, Qt::KeepAspectRatio);
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    ui_->Image1->setPixmap(picture);
    startPictureIsMetafile_ = false;
}

bool TFormMain::LoadStartMetafile()
{
    // The user's own picture in the program folder wins over a shipped one.
    const QImage image = RenderWmfFile(FindShippedFile("Start.wmf"), ui_->Image1->size());
    if (image.isNull())
        return false;
    ui_->Image1->setPixmap(QPixmap::fromImage(image));
    startPictureIsMetafile_ = true;
    return true;
}

// --- start-up ------------------------------------------------------------------

void TFormMain::FormCreate()
{
    session_.ziv2000Mode = false;
    // Qt keeps the 96-dpi pixel layout on other screens by its own scaling.
    ShowPage(ui_->TabStart);
    session_.programDir = ::ProgramDir();
    session_.portNumber = 0;
    QuitAfterStart = false;
    SyncOptions();
    SetUpLanguage();
    ShowBuiltInStartPicture();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Timer2->start();
}

void TFormMain::SetUpLanguage()
{
    language_.programDir = session_.programDir;
    language_.arguments.clear();
    for (const QString& arg : args_)
        language_.arguments.push_back(PathTextFromQString(arg));
    if (language_.programBaseName.empty())
        language_.programBaseName = ProgramBaseName(
            PathTextFromQString(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    language_.choiceNotStored = [this](const std::string& settingsFile) {
        ::ShowError(session_.Messages().Text(Msg::ConfigWriteError, {settingsFile}));
    };
    language_.languageSwitched = [this] {
        ShowCableLabel();
        ApplyZivMode();
    };
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

void TFormMain::FormShow()
{
    StartDelayTicks = 2;
    LoadConfig();
    // Settings that cannot be read would show the terms again, start with
    // the wrong port, and could be saved over: nothing runs without them.
    const IniFile settings = IniFile::Load(SettingsFilePath(session_.programDir));
    if (settings.Unreadable()) {
        session_.lastOutcome = RunOutcome::SettingsUnreadable;
        Timer2->stop();
        ::ShowError(session_.Messages().Text(Msg::FileUnreadable, {settings.FileName()}));
        EndAfterRefusal();
        return;
    }
    if (!session_.disclaimAccepted) {
        inFormShow_ = true;
        ShowDisclaimer();
        inFormShow_ = false;
        // Nothing of the start-up is wanted by a program that ends: no boxes
        // for switches, no run about to start.
        if (termsRefused_ || endRequestedDuringTerms_) {
            // A run the office software asked for did not happen.
            if (!termsRefused_) {
                std::vector<std::string> args;
                for (const QString& arg : args_)
                    args.push_back(PathTextFromQString(arg));
                session_.runRequestedBySwitch = ParseSwitches(args).target != AutoTarget::None;
                Timer2->stop();
            }
            EndAfterRefusal();
            return;
        }
    }
    LanguageSettingsFile = LanguageSettingsFileName(
        PathTextFromQString(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    TranslateForm();

    std::vector<std::string> args;
    for (const QString& arg : args_)
        args.push_back(PathTextFromQString(arg));
    if (WantsTranslationEditor(args))
        ShowTranslationEditor();

    LoadConfig(); // again, so the controls show the settings after translation
    CreateSerialPort();
    WaitCount = 0;
    DetectUsbCable();
    ListPorts();
    SelectComportEntry();
    SetSourceFilePath(session_.programDir + "ZUM.DAT");
    SetDestFilePath(session_.programDir + "VOM.DAT");
    raise();
    activateWindow();

    session_.autoTarget = AutoTarget::None;
    const SwitchPlan plan = ParseSwitches(args);
    ApplySwitches(plan);
    session_.runRequestedBySwitch = plan.target != AutoTarget::None;
    QuitAfterStart = QuitAfterStart || plan.quitAfterStart;
    session_.autoTarget = plan.target;
    // The field shows a switch's file name in the form the switch table made
    // of it (upper case), but the file read or written is the one the caller
    // named, as the caller spelt it.
    if (plan.fileNameGiven && session_.autoTarget == AutoTarget::Send) {
        ui_->EditFilename->setText(QStringFromPathText(plan.fileName));
        session_.options.sourceFile = plan.fileArgument;
    } else if (plan.fileNameGiven && session_.autoTarget == AutoTarget::Receive) {
        ui_->EditDestfile->setText(QStringFromPathText(plan.fileName));
        session_.options.destFile = plan.fileArgument;
    }

    ui_->EditDestfile->setInitialDir(QStringFromPathText(session_.programDir));
    ui_->EditFilename->setInitialDir(QStringFromPathText(session_.programDir));

    session_.abortFlag = false;
    session_.transferState = TransferState::Idle;
    FixedWidth = width();
    FixedHeight = height();
    setFixedSize(FixedWidth, FixedHeight);

    CBoxDiagnoseMouseUp();
    session_.configModified = false;
    QCoreApplication::processEvents();
    LoadStartMetafile();
    if (QuitAfterStart) {
        // Ends once the event loop runs, like a posted quit message.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
}

void TFormMain::ApplySwitches(const SwitchPlan& plan)
{
    for (const SwitchAction& action : plan.actions) {
        if (action.kind == SwitchKind::Rejected) {
            ::ShowInfo(session_.Messages().Text(Msg::RejectedSwitch, {action.text}));
            continue;
        }
        if (action.kind == SwitchKind::FileName)
            continue;
        // A change of the format choice runs its handler as a user click does;
        // the switch's caption is written afterwards and stands.
        ui_->RadioGrpZIV->setItemIndex(SwitchZivItem(action.kind));
        ShowPage(ui_->TabDaten);
        ShowNotebookPage(SwitchNotebookPage(action.kind));
        SetCaption(SwitchCaption(action.kind, session_.Messages()));
        if (action.kind == SwitchKind::SendZiv1993)
            SetCsvDefaults(4);
    }
}

void TFormMain::SetCsvDefaults(int separatorItem)
{
    ui_->EditTrennzeichen->setCurrentIndex(separatorItem);
    ui_->EditStringDelim->setCurrentIndex(0);
    ui_->EditDeziPunkt->setCurrentIndex(1);
    ui_->CBoxDiagnose->setChecked(false);
    SetDiagnoseName("Diagf");
    ui_->CBoxSemikol->setChecked(false);
    for (QWidget* field :
         {static_cast<QWidget*>(ui_->EditTrennzeichen), static_cast<QWidget*>(ui_->EditDeziPunkt),
          static_cast<QWidget*>(ui_->EditStringDelim), static_cast<QWidget*>(ui_->EditDiagnose)})
        SetFieldBackground(field, kSilver);
}

void TFormMain::Timer2Timer()
{
    if (StartDelayTicks > 0) {
        --StartDelayTicks;
        return;
    }
    Timer2->stop();
    if (session_.autoTarget == AutoTarget::Send)
        BtnZumClick();
    else if (session_.autoTarget == AutoTarget::Receive)
        BtnVomClick();
}

// --- size and ending -------------------------------------------------------------

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TFormMain::FormResize()
{
    // The size is captured before the window is first drawn; until then
    // nothing is held.
    if (FixedWidth > 0 && FixedHeight > 0 && size() != QSize(FixedWidth, FixedHeight))
        resize(FixedWidth, FixedHeight);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // Closed in the middle of a transfer: the transfer is aborted like the
    // Abbruch button does (port let go, log written, old files untouched),
    // and the window closes once it has ended.
    if (TransferRunning() && !closingByItself_) {
        session_.abortFlag = true;
        closeAfterTransfer_ = true;
        event->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFormMain::FormClose()
{
    if (formDisclaim_)
        formDisclaim_->close();
}

void TFormMain::BtEndeClick()
{
    close();
}

void TFormMain::mnExitClick()
{
    close();
}

// --- status display ------------------------------------------------------------------

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->EditMsg && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        EditMsgClick();
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::EditMsgClick()
{
    const std::string text = StatusText();
    if (!text.empty())
        ::ShowInfo(text);
}

void TFormMain::ClearStatus()
{
    session_.ClearStatus();
}

void TFormMain::SetStatusText(const std::string& text)
{
    session_.SetStatus(text);
}

std::string TFormMain::StatusText() const
{
    return session_.Status();
}

std::string TFormMain::StatusLog() const
{
    return ToCp1252(ui_->MemoInfo->toPlainText());
}

// --- pages ---------------------------------------------------------------------------------

void TFormMain::BtSelectvomClick()
{
    ShowDirectionPage("VOM");
}

void TFormMain::btSelectZumClick()
{
    ShowDirectionPage("ZUM");
}

void TFormMain::ShowDirectionPage(const std::string& notebookPage)
{
    ClearStatus();
    // Unsaved settings: ask first and stay on the configuration page.
    if (session_.configModified) {
        AskSaveConfig();
        ui_->BtKonfig->setChecked(true);
        return;
    }
    ShowPage(ui_->TabDaten);
    ShowNotebookPage(notebookPage);
}

void TFormMain::BtKonfigClick()
{
    ClearStatus();
    session_.configModified = false;
    ShowPage(ui_->TabKonfig);
}

void TFormMain::ShowPage(QWidget* page)
{
    ui_->PageControl->setCurrentWidget(page);
}

void TFormMain::ShowNotebookPage(const std::string& name)
{
    ui_->Notebook->setCurrentWidget(name == "ZUM" ? ui_->ZUM : ui_->VOM);
}

std::string TFormMain::NotebookPage() const
{
    return ui_->Notebook->currentWidget() == ui_->ZUM ? "ZUM" : "VOM";
}

void TFormMain::EditDestfileButtonClick()
{
    ClearStatus();
}

void TFormMain::EditFilenameButtonClick()
{
    ClearStatus();
}

// --- settings controls ---------------------------------------------------------------------

std::string TFormMain::Caption() const
{
    return ToCp1252(windowTitle());
}

void TFormMain::SetCaption(const std::string& caption)
{
    setWindowTitle(FromCp1252(caption));
}

void TFormMain::ApplyZivMode()
{
    const int item = ui_->RadioGrpZIV->itemIndex();
    if (item == 0)
        session_.ziv2000Mode = true;
    else if (item == 1)
        session_.ziv2000Mode = false;

    const std::string suffix = session_.Text(Msg::ZivCaptionSuffix);
    std::string caption = Caption();
    const size_t at = suffix.empty() ? std::string::npos : caption.find(suffix);

    if (session_.ziv2000Mode) {
        if (at != std::string::npos)
            return;
        SetCaption("Quorix Tranzor " + suffix);
        QPalette grey = ui_->GrpBoxFormate->palette();
        grey.setColor(QPalette::Window, kDisabledGroupGrey);
        ui_->GrpBoxFormate->setPalette(grey);
        ui_->GrpBoxFormate->setAutoFillBackground(true);
        ui_->GrpBoxFormate->setEnabled(false);
        ui_->EditDestfile->setFilterIndex(0);
        ui_->EditFilename->setFilterIndex(0);
        return;
    }
    // Removes exactly the suffix, also when a translation gave it another length.
    if (at != std::string::npos) {
        caption.erase(at, suffix.size());
        SetCaption(caption);
    }
    ui_->GrpBoxFormate->setPalette(QPalette());
    ui_->GrpBoxFormate->setAutoFillBackground(false);
    ui_->GrpBoxFormate->setEnabled(true);
    ui_->EditDestfile->setFilterIndex(0);
    ui_->EditFilename->setFilterIndex(0);
    ui_->CBoxBrenninName->setEnabled(false);
}

void TFormMain::RadioGrpZIVClick()
{
    ApplyZivMode();
    session_.configModified = true;
}

void TFormMain::CBoxTrennzeichenClick()
{
    session_.configModified = true;
}

void TFormMain::CBoxKuNrTauschClick()
{
    session_.configModified = true;
}

void TFormMain::CBoxDiagnoseMouseUp()
{
    const bool on = ui_->CBoxDiagnose->isChecked();
    ui_->EditDiagnose->setReadOnly(!on);
    SetFieldBackground(ui_->EditDiagnose, on ? StandardFieldBackground() : kSilver);
    session_.diagnoseOn = on;
}

void TFormMain::BtnStandardClick()
{
    SetCsvDefaults(2);
    session_.configModified = true;
}

void TFormMain::mnProgrammClick()
{
    ::ShowInfo(AboutText());
}

// --- hooks of later subsystems ----------------------------------------------------------------

void TFormMain::TranslateForm()
{
    ::TranslateForm(this, language_);
}

void TFormMain::ShowTranslationEditor()
{
    if (language_.showEditor)
        language_.showEditor();
}

bool TFormMain::TransferRunning() const
{
    return (receive_ && receive_->Running()) || (send_ && send_->Running()) ||
           (storeStatus_ && storeStatus_->Running());
}

void TFormMain::BtnVomClick()
{
    if (!receive_)
        receive_ = std::make_unique<ReceiveWorkflow>(session_, Protocol());
    if (receive_->Running())
        return; // a click inside the run's own waits
    receive_->otherTransferRunning = TransferRunning();
    receive_->BtnVomClick();
    AfterTransfer();
}

void TFormMain::BtnZumClick()
{
    if (!send_)
        send_ = std::make_unique<SendWorkflow>(session_, Protocol());
    const bool clickInsideARun = TransferRunning();
    send_->otherTransferRunning = clickInsideARun;
    send_->BtnZumClick();
    if (!clickInsideARun)
        AfterTransfer();
}

void TFormMain::AfterTransfer()
{
    if (NobodyAtTheScreen() && session_.lastOutcome != RunOutcome::Done &&
        session_.lastOutcome != RunOutcome::None)
        WriteStatusToStandardError(session_.Status());
    if (closeAfterTransfer_) {
        close();
        return;
    }
    if (NobodyAtTheScreen()) {
        // Nobody could close a window the run leaves open after a failure.
        if (session_.runRequestedBySwitch)
            session_.autoTarget = AutoTarget::Close;
    }
    if (session_.autoTarget == AutoTarget::Close && !TimerAuto->isActive())
        TimerAuto->start();
}

void TFormMain::TerminationRequested()
{
    // A box waiting for a click would hold everything up: it is answered
    // with its default, as nobody will come to click it.
    if (QWidget* box = QApplication::activeModalWidget())
        box->close();
    // The terms window's own event loop runs inside the start-up: the end
    // comes once it is over, as for a refusal.
    if (inFormShow_) {
        endRequestedDuringTerms_ = true;
        return;
    }
    if (TransferRunning()) {
        session_.abortFlag = true;
        closeAfterTransfer_ = true;
        return;
    }
    // No run may start any more; and before the event loop runs, closing the
    // last window does not end the program by itself.
    Timer2->stop();
    close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
