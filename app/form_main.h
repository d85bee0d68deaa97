// The main window: speed bar, the pages (start, transfer, configuration,
// store), the menu and the message lists, plus the state the transfers share.
// Handlers carry the names of the events they serve (BtKonfigClick, ...);
// they are public so the start-up code, later subsystems and tests can call
// them directly.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>

#include "app/command_switches.h"
#include "serial/port_map.h"

namespace Ui {
class TFormMain;
}
class StrHolder;
class QTimer;
class Ttda;
class TSerial;
class TransferHost;
class MainTransferHost;
class ReceiveWorkflow;
struct Settings;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // `args`: the command-line arguments after the program name.
    explicit TFormMain(const QStringList& args, QWidget* parent = nullptr);
    ~TFormMain() override;

    Ui::TFormMain& ui() { return *ui_; }

    // --- message lists (CP1252 texts, translated at run time) -------------
    StrHolder* StrHolderMsgdlg;
    StrHolder* StrHolderMain;
    StrHolder* StrHolderTDaError;

    // --- timers --------------------------------------------------------------
    // Start delay of a command-line run: two ticks pass, the third dispatches.
    QTimer* Timer2;
    // Pauses of the transfers, the automatic-run marker and the automatic end;
    // idle until the first pause.
    QTimer* TimerAuto;

    // --- state shared with the transfers -------------------------------------
    std::string ProgramDir; // program folder with trailing separator
    int PortNumber = 0;     // COM number of the analyser
    bool Ziv2000Mode = false;
    // 0 none, 1 send, 2 receive requested; 3 automatic run under way, 4 finished.
    int AutoTarget = 0;
    bool QuitAfterStart = false;
    int StartDelayTicks = 0;
    bool AbortFlag = false;
    // 0 idle, 7 reading a customer file, 1 read, 2 converting or sending,
    // 3 done, 5 aborted, 6 upload error.
    int TransferState = 0;
    int FixedWidth = 0;
    int FixedHeight = 0;
    int WaitCount = 0;           // countdown of the transfer pauses
    std::string PendingFileName; // the last file-name argument
    int FileLineCount = 0;       // line counter the customer-file reader shows
    std::string LanguageSettingsFile;

    // --- start-up and ending -------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormClose();
    void Timer2Timer();
    void BtEndeClick();
    void mnExitClick();

    // --- status display -------------------------------------------------------
    void EditMsgChange();
    void EditMsgClick();
    void ClearStatus();
    // Writes the status line (which also logs the text in MemoInfo).
    void SetStatusText(const std::string& text);
    std::string StatusText() const;
    // The status log, one line per status text, CP1252.
    std::string StatusLog() const;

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
    // The COM number -> device map of the [Ports] section and the serial
    // devices present, as read by the last LoadConfig.
    const PortMap& PortMapForProbe() const { return portMap_; }

    // --- transfer support ---------------------------------------------------------
    void BtnMainAbbruchClick();
    void SetProgressMax(int n);
    void SetProgress(int i);
    // Waits `n` ticks of TimerAuto in the event loop (callers pass 1); ends
    // early, with TransferState 5, when AbortFlag changes meanwhile.
    void PauseTicks(int n);
    void TimerAutoTimer();

    // --- the analyser link ------------------------------------------------------------
    // The protocol object; created on first use or by the start-up.
    Ttda& Protocol();
    // What the analyser operations see of this window.
    TransferHost& Host();

    // --- file-name fields (native path bytes, as the file system takes them) ---
    std::string DestFilePath() const;   // EditDestfile: the file to write
    std::string SourceFilePath() const; // EditFilename: the file to send
    void SetDestFilePath(const std::string& path);
    void SetSourceFilePath(const std::string& path);

    // --- hooks the later subsystems fill in ------------------------------------
    void ShowDisclaimer();
    void TranslateForm();
    void ShowTranslationEditor();
    void CreateSerialPort();
    void DetectUsbCable();
    void ListPorts();
    virtual void BtnVomClick();
    virtual void BtnZumClick();
    void mnHilfeClick();

    // --- helpers ---------------------------------------------------------------
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void ShowPage(QWidget* page);
    // "VOM" or "ZUM".
    void ShowNotebookPage(const std::string& name);
    std::string NotebookPage() const;
    // Selects the first port entry carrying PortNumber, or none.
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
    void ConnectHandlers();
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
    // The diagnosis file name field, typed names at most ten characters.
    void SetDiagnoseName(const QString& name);
    // Hands port number, port delay and port map to the protocol object.
    void SyncProtocol();

    std::unique_ptr<Ui::TFormMain> ui_;
    QStringList args_;
    bool formShown_ = false;
    bool startPictureIsMetafile_ = false;

    PortMap portMap_;
    int portDelay_ = 0; // settings key TDATIME, for the protocol object
    static constexpr int kDiagnoseTypedLength = 10;
    std::unique_ptr<MainTransferHost> host_;
    std::unique_ptr<Ttda> tda_;
    TSerial* serial_ = nullptr; // owned by tda_
    // The receive run; made on the first click (it needs the protocol object).
    std::unique_ptr<ReceiveWorkflow> receive_;
};
