/*
 * Carries out report transactions. HandleTransaction parses the commands, shows all problems in
 * one box and runs each job. For each job the layout file is located, checked for size, read and
 * parsed, and then either printed at once or shown in a preview dialog. Every message goes to
 * stderr and, when a screen is present, into a box as well. Track counts preview dialogs and boxes
 * until they are destroyed and emits windowsClosed when none are left, which main uses to decide
 * when to end.
 */
#include "tools/report/report_service.h"

#include "platform/file_io.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/message_box.h"
#include "tools/report/report_render.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>
#include <memory>

namespace {

// The caption of the warning boxes.
const char* const kCaption = "Pfmads";
// A page of terms is a few kilobytes; a bigger file is no layout of ours.
constexpr qint64 kMaxLayoutBytes = 1024 * 1024;

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

ReportService::ReportService(QObject* parent) : QObject(parent) {}

void ReportService::HandleTransaction(const std::string& text)
{
    const ReportCommands commands = ParseReportCommands(text);
    // One box for all that was not understood.
    if (!commands.problems.empty())
        Complain(Joined(commands.problems));
    // Problems are shown before any job runs, and they do not stop the jobs that were understood.
    for (const ReportJob& job : commands.jobs)
        RunJob(job);
}

void ReportService::RunJob(const ReportJob& job)
{
    // A Windows path from the program: '\' between folders, any letter case.
    const std::string path = ResolvePath(job.layout);
    std::string bytes;
    // Each failed check reports and abandons only this job; the other jobs of the transaction
    // still run.
    if (!FileExists(path)) {
        Complain("Report layout not found: " + job.layout);
        return;
    }
    // The size is checked before reading, so an oversized file is never read into memory.
    if (QFileInfo(QStringFromPathText(path)).size() > kMaxLayoutBytes) {
        Complain(job.layout + ": too big for a report layout");
        return;
    }
    if (!ReadFileBytes(path, bytes)) {
        Complain("Report layout not readable: " + job.layout);
        return;
    }
    const LayoutParse parse = ParseLayout(bytes);
    if (!parse.layout) {
        Complain(job.layout + ": " + parse.error);
        return;
    }
    if (job.print)
        Print(*parse.layout, job);
    else
        Preview(*parse.layout, job);
}

void ReportService::Preview(const Layout& layout, const ReportJob& job)
{
    // Without a screen the preview cannot be shown, so it is reported on stderr instead.
    if (NobodyAtTheScreen()) {
        Complain("No screen to show the preview of " + job.layout + " on");
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    SetReportPage(*printer);
    // The copy count goes to the printer that the user may print to from the preview.
    printer->setCopyCount(job.copies);
    printer->setDocName(FromCp1252(job.layout));
    auto* dialog = new QPrintPreviewDialog(printer.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // ParseLayout returns a layout only when it has at least one block, so front() has an element.
    dialog->setWindowTitle(FromCp1252(layout.blocks.front().text));
    dialog->resize(760, 900);
    // The dialog keeps what it paints from alive.
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
            [printer, layout, parameters = job.parameters](QPrinter* target) {
                // The layout is captured by copy because the reference given to Preview points to
                // a parse result that ends with RunJob, while the dialog may repaint later.
                PaintLayout(layout, parameters, *target);
            });
    Track(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ReportService::Print(const Layout& layout, const ReportJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    // With pdfOutput set, the pages go to that PDF file and no printer needs to be set up.
    if (!pdfOutput.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfOutput);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        Complain("No printer is set up to print " + job.layout + " on");
        return;
    }
    SetReportPage(printer);
    printer.setDocName(FromCp1252(job.layout));
    // A printer that cannot make copies itself gets the pages several times.
    int copies = job.copies;
    // Example: 3 copies on a printer that cannot make copies paints all pages three times in a
    // row. A printer that can make copies is told 3 and gets the pages once.
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(job.copies);
        copies = 1;
    }
    if (PaintLayout(layout, job.parameters, printer, copies) == 0)
        Complain("The printer did not take " + job.layout);
}

void ReportService::Complain(const std::string& text)
{
    const QString message = FromCp1252(text);
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    // Flushed so the message is out before a box that may wait for the user.
    std::fflush(stderr);
    if (NobodyAtTheScreen())
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromLatin1(kCaption), message,
                                QMessageBox::Ok);
    // Deleted on close, so destroyed fires and Track's count falls.
    box->setAttribute(Qt::WA_DeleteOnClose);
    Track(box);
    box->show();
}

void ReportService::Track(QWidget* window)
{
    ++openWindows_;
    // Each destroyed window lowers the count, and the last one emits windowsClosed.
    connect(window, &QObject::destroyed, this, [this] {
        if (--openWindows_ == 0)
            emit windowsClosed();
    });
}
