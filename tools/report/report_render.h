// A report layout laid out and painted on pages: A4 with margins, the blocks
// of the layout as a flowing document, the footer on every page.
#pragma once

#include "tools/report/report_layout.h"

#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

// The layout's blocks as a document, parameters filled in.
std::unique_ptr<QTextDocument> LayoutDocument(const Layout& layout,
                                              const std::vector<std::string>& parameters);

// Sets A4 and the margins of a report page.
void SetReportPage(QPagedPaintDevice& device);

// Paints the layout on the device's pages, all pages `copies` times in a row.
// Returns the number of pages of one copy (0 when the device cannot be painted).
int PaintLayout(const Layout& layout, const std::vector<std::string>& parameters,
                QPagedPaintDevice& device, int copies = 1);
