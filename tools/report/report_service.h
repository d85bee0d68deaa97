// What the report program does with one transaction: every job's layout is
// read and shown in a print preview, or printed at once. Problems (a layout
// that is missing or not a layout, a command not understood, no printer) are
// shown in a box, or written to standard error when nobody is at a screen;
// the program that sent the transaction is never told.
#pragma once

#include "tools/report/report_commands.h"
#include "tools/report/report_layout.h"

#include <QObject>
#include <QString>
#include <string>

class ReportService : public QObject {
    Q_OBJECT
public:
    explicit ReportService(QObject* parent = nullptr);

    // `text`: the transaction's command lines (CP1252).
    void HandleTransaction(const std::string& text);
    // Preview windows and boxes still open.
    int OpenWindows() const { return openWindows_; }

    // Where "PRINT" goes: the printer, or this PDF file when set
    // (TRANZOR_REPORT_PDF).
    QString pdfOutput;

signals:
    // The last open window closed.
    void windowsClosed();

private:
    void RunJob(const ReportJob& job);
    void Preview(const Layout& layout, const ReportJob& job);
    void Print(const Layout& layout, const ReportJob& job);
    void Complain(const std::string& text);
    void Track(QWidget* window);

    int openWindows_ = 0;
};
