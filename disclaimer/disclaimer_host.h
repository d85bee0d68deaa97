// What the terms window needs of the program around it: the acceptance flag
// (DisclaimAccepted), the program folder with TRANZOR.INI, where the shipped
// files are, the error box for a settings file that cannot be written, and the
// main window.
#pragma once

#include <string>

class DisclaimerHost {
public:
    virtual ~DisclaimerHost() = default;

    virtual bool DisclaimAccepted() const = 0;
    // Latched: nothing in the window takes an acceptance back.
    virtual void AcceptDisclaimer() = 0;
    // ProgramDir, with its trailing separator (CP1252).
    virtual std::string ProgramFolder() const = 0;
    // The shipped files' folder (trailing separator); empty when there is none.
    virtual std::string SharedFilesFolder() const = 0;
    // "In <file> kann nicht geschrieben werden" for the settings file.
    virtual void ReportSettingsNotWritten(const std::string& fileName) = 0;
    virtual void ShowMainWindow() = 0;
    // The terms were refused: the main window closes, and the program ends.
    virtual void CloseMainWindow() = 0;
};
