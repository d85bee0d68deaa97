// The main window: speed bar, the pages (start, transfer, configuration,
// store), the menu and the message lists. It is a view over the session that
// main() owns: the transfer state lives there, the window shows it, writes the
// user's choices into it, and its handlers call the workflows.
// Handlers carry the names of the events they serve (BtKonfigClick, ...);
// they are public so the start-up code, later subsystems and tests can call
// them directly.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/command_switches.h"
#include "app/filename_edit.h"
#include "workflows/session.h"

namespace Ui {
class TFormMain;
}
class StrHolder;
struct LanguageState;
class DisclaimerHost;
class TFormDisclaim;
class QTimer;
class Ttda;
class TSerial;
class ReceiveWorkflow;
class SendWorkflow;
class StoreStatusQuery;
struct Settings;

class TFormMain : public QMainWindow, public SessionView {
    Q_OBJECT
public:
    // `args`: the command-line arguments after the program name. The session
    // and the language state must outlive the window; without a language
    // state the window keeps one of its own.
    TFormMain(Session& session, const QStringList& args, QWidget* parent = nullptr);
    TFormMain(Session& session, LanguageState& language, const QStringList& args,
              QWidget* parent = nullptr);
    ~TFormMain() override;

    Ui::TFormMain& ui() { return *ui_; }
    Session& session() { return session_; }
    LanguageState& language() { return language_; }

    // --- message lists (CP1252 texts, translated at run time) -------------
    StrHolder* StrHolderMsgdlg;
    StrHolder* StrHolderMain;
    StrHolder* StrHolderTDaError;
    StrHolder* StrHolderTranzor;

    // --- timers --------------------------------------------------------------
    // Start delay of a command-line run: two ticks pass, the third dispatches.
    QTimer* Timer2;
    // Pauses of the transfers, the automatic-run marker and the automatic end;
    // idle until the first pause.
    QTimer* TimerAuto;

    // --- the window's own start-up state ------------------------------------
    bool QuitAfterStart = false;
    int StartDelayTicks = 0;
    int FixedWidth = 0;
    int FixedHeight = 0;
    int WaitCount = 0; // countdown of the transfer pauses
    std::string LanguageSettingsFile;

    // --- the analyser's USB cable, as found at start-up -------------------------
    int CablePort = 0; // its COM number, 1..99; 0 when none
    bool CableFound = false;
    std::string CableName; // its friendly name (CP1252); empty when none was read

    // --- start-up and ending -------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormClose();
    void Timer2Timer();
    void BtEndeClick();
    void mnExitClick();

    // --- status display -------------------------------------------------------
    void EditMsgClick();
    void ClearStatus();
    // Writes the session's status line (which also logs the text).
    void SetStatusText(const std::string& text);
    std::string StatusText() const;
    // The status log as MemoInfo shows it, one line per status text, CP1252.
    std::string StatusLog() const;

    // --- SessionView ----------------------------------------------------------
    void ShowStatus(const std::string& text) override;
    void ShowCounter(const std::string& text) override;
    void ShowProgress(int value, int max) override;
    void ShowLogLine(const std::string& line) override;
    void ClearLogView() override;
    void ClearData() override;
    void AppendData(const std::vector<std::string>& lines) override;
    void ShowTransferButtons(bool abortVisible, bool okVisible) override;
    void ShowElapsed(const std::string& text) override;
    void ShowDataPage() override;
    void EnableWindow() override;
    void BringToFront() override;
    void ShowInfo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void PauseTicks(int n) override;
    void ProcessEvents() override;
    long long LocalTimeMs() const override;
    PortProbe ProbePort(int portNumber) override;

    // --- pages and settings controls -----------------------------------------
    void BtSelectvomClick();
    void btSelectZumClick();
    void BtKonfigClick();
    void EditDestfileButtonClick();
    void EditFilenameButtonClick();
    void RadioGrpZIVClick();
    void CBoxTrennzeichenClick();
    void CBoxKuNrTauschClick();
    void CBoxDiagnoseMouseUp();
    // The picked entry's COM number becomes the port of the next transfer.
    void EditComportChange();
    void ApplyZivMode();
    void BtnStandardClick();
    void BtnSpeichernClick();
    void mnProgrammClick();

    // --- settings file (TRANZOR.INI in ProgramDir) ------------------------------
    // Reads the file into the controls and flags. Check boxes and the format
    // choice run their handlers on the way; callers clear ConfigModified.
    void LoadConfig();
    // Writes the controls to the file; a write failure is shown and leaves
    // ConfigModified set.
    void SaveConfig();
    // The save/discard question ("Konfiguration speichern?").
    void AskSaveConfig();
    // The settings the controls show, as the file keeps them.
    Settings SettingsFromControls() const;

    // --- transfer support ---------------------------------------------------------
    void BtnMainAbbruchClick();
    void SetProgressMax(int n);
    void SetProgress(int i);
    void TimerAutoTimer();

    // --- the analyser link ------------------------------------------------------------
    // The protocol object; created on first use or by the start-up.
    Ttda& Protocol();

    // --- file-name fields (paths as the file system takes them) ---------------
    std::string DestFilePath() const;   // EditDestfile: the file to write
    std::string SourceFilePath() const; // EditFilename: the file to send
    void SetDestFilePath(const std::string& path);
    void SetSourceFilePath(const std::string& path);

    // --- the terms of use -------------------------------------------------------
    // Shows the terms window modally (made on the first call) and returns when
    // it closes. Without a person at the screen nobody could type the "OK":
    // one line on standard error says what to do, and the terms count as
    // refused.
    virtual void ShowDisclaimer();
    // The terms window, once made.
    TFormDisclaim* FormDisclaim() const { return formDisclaim_.get(); }
    // Whether nobody can answer the terms window (the offscreen platform);
    // tests of the window itself say someone can.
    std::function<bool()> NobodyToAcceptTerms;
    // The terms were refused: the program ends with its own status, after
    // the start-up when it is under way, else at once.
    void RefuseTerms();
    bool TermsRefused() const { return termsRefused_; }

    // --- hooks the later subsystems fill in ------------------------------------
    void TranslateForm();
    void ShowTranslationEditor();
    void CreateSerialPort();
    // Reads the serial devices once, finds the cable and shows its state in
    // LabelKeinUSBCable. Devices that cannot be read: an information box,
    // no cable, an empty port list; the program goes on.
    void DetectUsbCable();
    // COM number (1..99, 0 none) of the first device with these USB ids in
    // the port map; sets CableName.
    int FindUsbPort(std::uint16_t vendorId, std::uint16_t productId);
    // Refills EditComport from the port map, nothing selected.
    void ListPorts();
    // "USB-Kable (COM<n>)" or "Kein USB-Kable" for the cable found at start.
    void ShowCableLabel();
    virtual void BtnVomClick();
    virtual void BtnZumClick();
    // A receive or send run is under way.
    bool TransferRunning() const;
    // The program is asked to end from outside (SIGTERM, SIGINT): a running
    // transfer is aborted like the Abbruch button does, then the window
    // closes; without one it closes at once.
    void TerminationRequested();
    void mnHilfeClick();
    // The service page "Tda".
    void BtnErzeugenClick();
    void BtnStatusClick();
    void BtnOpenClick();
    void BtnAbbruchTDAClick();
    // Replaces the page's file dialogs (tests); an empty runner restores them.
    void SetTdaDialogRunner(FilenameEdit::DialogRunner runner)
    {
        tdaDialogRunner_ = std::move(runner);
    }
    // Opens the help document `baseName` in the window's language, or says
    // that there is none.
    void ShowHelp(const std::string& baseName);

    // --- helpers ---------------------------------------------------------------
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void ShowPage(QWidget* page);
    // "VOM" or "ZUM".
    void ShowNotebookPage(const std::string& name);
    std::string NotebookPage() const;
    // Selects the first port entry carrying the session's port number, or none.
    void SelectComportEntry();
    // Shows Start.wmf from the program folder in place of the built-in picture;
    // false (and the picture unchanged) when it is missing or cannot be drawn.
    bool LoadStartMetafile();
    bool StartPictureIsMetafile() const { return startPictureIsMetafile_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFormMain(Session& session, std::unique_ptr<LanguageState> ownLanguage, LanguageState* language,
              const QStringList& args, QWidget* parent);
    void ConnectHandlers();
    // Where the language settings and files are found, before the first
    // window (this one or the terms window) is translated.
    void SetUpLanguage();
    void ApplyDesignDetails();
    void ShowBuiltInStartPicture();
    void ApplySwitches(const SwitchPlan& plan);
    // The speed bar's two directions: the transfer page with notebook page
    // "VOM" or "ZUM".
    void ShowDirectionPage(const std::string& notebookPage);
    // The fixed-length CSV settings that "/S1" forces and "Standard" resets to
    // (with the separator item given).
    void SetCsvDefaults(int separatorItem);
    void ApplySettingsToControls(const Settings& settings);
    // The settings and file-name controls as the transfers use them, into
    // the session (after every change of one of them).
    void SyncOptions();
    // The diagnosis file name field, typed names at most ten characters.
    void SetDiagnoseName(const QString& name);
    // Hands port number, port delay and port map to the protocol object.
    void SyncProtocol();
    // The devices of the discovery into the port map, beside its [Ports] entries.
    void ReadSerialDevices();
    // After a transfer: the close the run asked for, and for an unattended
    // run without a screen, its end and status instead of an open window.
    void AfterTransfer();
    // Closes the window and ends the program once the event loop runs.
    void EndAfterRefusal();

    std::unique_ptr<Ui::TFormMain> ui_;
    QStringList args_;
    bool formShown_ = false;
    bool closeAfterTransfer_ = false;
    // The automatic end closes the window, also from the last pause of a
    // run: that is no user's close and aborts nothing.
    bool closingByItself_ = false;
    bool startPictureIsMetafile_ = false;
    // The start-up is showing the terms window: a refusal ends the program
    // once it is over.
    bool inFormShow_ = false;
    bool termsRefused_ = false;
    bool endRequestedDuringTerms_ = false;
    std::unique_ptr<DisclaimerHost> disclaimerHost_;
    std::unique_ptr<TFormDisclaim> formDisclaim_;

    Session& session_;
    std::unique_ptr<LanguageState> ownLanguage_;
    LanguageState& language_;
    static constexpr int kDiagnoseTypedLength = 10;
    std::unique_ptr<Ttda> tda_;
    TSerial* serial_ = nullptr; // owned by tda_
    // The runs; each made on its first click (they need the protocol object).
    std::unique_ptr<ReceiveWorkflow> receive_;
    std::unique_ptr<SendWorkflow> send_;
    std::unique_ptr<StoreStatusQuery> storeStatus_;
    FilenameEdit::DialogRunner tdaDialogRunner_;
    std::optional<QString> RunTdaFileDialog(FilenameEdit::DialogKind kind);
};
