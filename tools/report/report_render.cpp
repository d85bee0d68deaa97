/*
 * Builds a QTextDocument from a Layout and paints it onto a paged device. LayoutDocument gives
 * each block the alignment, size, weight, margins and colour of its kind, fills in the parameters
 * and turns the CP1252 bytes into text. PaintLayout sizes the document to the device page minus a
 * footer band. It then paints each page as a clipped slice of the document with the footer under
 * it, repeating all pages for each copy. ReportService calls SetReportPage on the printer before
 * painting.
 */
#include "tools/report/report_render.h"

#include "platform/qt/cp1252.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The font family for all block texts and for the footer.
const char* const kFontFamily = "Arial";

// How one kind of block looks; LookOf maps each Kind to one of these.
struct BlockLook {
    Qt::Alignment alignment;
    qreal pointSize;
    bool bold;
    qreal topMargin; // in 96-dpi pixels, scaled to the device by the layout
    qreal bottomMargin;
    QColor colour;
};

BlockLook LookOf(LayoutBlock::Kind kind)
{
    switch (kind) {
    case LayoutBlock::Kind::Title:
        return {Qt::AlignHCenter, 18, true, 0, 4, Qt::black};
    case LayoutBlock::Kind::Subtitle:
        return {Qt::AlignHCenter, 10, false, 0, 22, QColor(0x40, 0x40, 0x40)};
    case LayoutBlock::Kind::Heading:
        return {Qt::AlignLeft, 11, true, 12, 4, Qt::black};
    case LayoutBlock::Kind::Paragraph:
        return {Qt::AlignJustify, 10, false, 0, 6, Qt::black};
    case LayoutBlock::Kind::Date:
        return {Qt::AlignRight, 10, false, 24, 0, Qt::black};
    }
    // Reached only for a Kind value outside the listed ones.
    return {Qt::AlignLeft, 10, false, 0, 0, Qt::black};
}

} // namespace

std::unique_ptr<QTextDocument> LayoutDocument(const Layout& layout,
                                              const std::vector<std::string>& parameters)
{
    auto document = std::make_unique<QTextDocument>();
    // The document has no margin of its own; the page margins come from SetReportPage.
    document->setDocumentMargin(0);
    QFont font(kFontFamily);
    font.setPointSizeF(10);
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());
    // A new document starts with one empty block. The first layout block takes that block over, so
    // no empty line stands above the title.
    bool first = true;
    for (const LayoutBlock& block : layout.blocks) {
        const BlockLook look = LookOf(block.kind);
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(look.alignment);
        blockFormat.setTopMargin(look.topMargin);
        blockFormat.setBottomMargin(look.bottomMargin);
        QTextCharFormat charFormat;
        charFormat.setFontFamilies({QString::fromLatin1(kFontFamily)});
        charFormat.setFontPointSize(look.pointSize);
        charFormat.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
        charFormat.setForeground(look.colour);
        if (first) {
            cursor.setBlockFormat(blockFormat);
            // The block's char format applies to the block itself, while the format passed to
            // insertText applies to its text.
            cursor.setBlockCharFormat(charFormat);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, charFormat);
        }
        // Parameters are filled into the CP1252 bytes before conversion, so their values are read
        // as CP1252 as well.
        cursor.insertText(FromCp1252(FillParameters(block.text, parameters)), charFormat);
    }
    return document;
}

void SetReportPage(QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    // The margins are left 22, top 20, right 20 and bottom 12 millimetres.
    device.setPageMargins(QMarginsF(22, 20, 20, 12), QPageLayout::Millimeter);
}

int PaintLayout(const Layout& layout, const std::vector<std::string>& parameters,
                QPagedPaintDevice& device, int copies)
{
    QPainter painter;
    // A device that cannot be painted gives 0, which Print reports as not taken.
    if (!painter.begin(&device))
        return 0;
    const std::unique_ptr<QTextDocument> document = LayoutDocument(layout, parameters);
    // Fonts and margins in the device's own resolution.
    document->documentLayout()->setPaintDevice(&device);

    QFont footerFont(kFontFamily);
    footerFont.setPointSizeF(8);
    const QFontMetricsF footerMetrics(footerFont, &device);
    // When there is a footer, two lines of the 8-point footer font are kept free below the body;
    // otherwise no band is kept.
    const qreal footerHeight = layout.footer.empty() ? 0 : footerMetrics.height() * 2;
    const qreal width = device.width();
    const qreal bodyHeight = device.height() - footerHeight;
    // The document breaks into pages of the body's size, and pageCount counts the pages of one
    // copy.
    document->setPageSize(QSizeF(width, bodyHeight));
    const int pages = document->pageCount();

    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 0; page < pages; ++page) {
            // A new page comes before every page except the very first page of the first copy.
            if (copy > 0 || page > 0)
                device.newPage();
            painter.save();
            const QRectF area(0, page * bodyHeight, width, bodyHeight);
            // Shifting up by the slice's top puts that page's part of the document at the top of
            // the device page. Example: with a body height of 3000 pixels, page index 1 shows
            // document y from 3000 to 6000.
            painter.translate(0, -area.top());
            painter.setClipRect(area);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = area;
            document->documentLayout()->draw(&painter, context);
            painter.restore();
            if (footerHeight > 0) {
                painter.setFont(footerFont);
                painter.setPen(QColor(0x60, 0x60, 0x60));
                // The footer fills the band under the body, aligned to the bottom, with pages
                // counted from 1.
                painter.drawText(QRectF(0, bodyHeight, width, footerHeight),
                                 Qt::AlignHCenter | Qt::AlignBottom,
                                 FromCp1252(FooterText(layout.footer, page + 1, pages)));
            }
        }
    }
    painter.end();
    return pages;
}
