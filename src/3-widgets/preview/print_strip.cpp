#include "preview/print_strip.h"

#include "document/strip_document.h"
#include "preview/compose_strip.h"
#include "preview/print_fit.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_owner.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"

#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QCoreApplication>

#include <algorithm>

namespace {

void ReportFailedPrint(const QString& reason)
{
    ShowMessage(QCoreApplication::translate("PrintStrip", "Attention"),
                QCoreApplication::translate("PrintStrip", "Can't print the strip") + QStringLiteral("\r\n\r\n") +
                    SentenceOf(reason),
                QMessageBox::Warning);
}

bool HasPictures(const DocumentState& state)
{
    return std::any_of(state.zones.begin(), state.zones.end(), [](const DocumentZone& zone) { return !zone.isFree(); });
}

// Where the printer's pages go, for the failures and the status bar.
QString Destination(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return QCoreApplication::translate("PrintStrip", "the file %1")
            .arg(QDir::toNativeSeparators(printer.outputFileName()));
    return QCoreApplication::translate("PrintStrip", "the printer %1").arg(printer.printerName());
}

// Asks for the printer and prints a composed strip on one page.
void PrintComposed(const ComposedStrip& strip)
{
    // A strip that cannot be made has said why (ComposeStrip); declining the offer to scale it down,
    // or stopping the composing, ends the command quietly.
    if (!strip.ok())
        return;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::translate("PrintStrip", "Pictanza strip"));
    // A canvas of a paper size is proposed on that paper, where it fills the page.
    if (const std::optional<QPageSize::PageSizeId> paper = strip.plan ? PaperFor(strip.plan->settings.canvas) : std::nullopt)
        printer.setPageSize(QPageSize(*paper));
    printer.setPageOrientation(PageOrientationFor(strip.image->size()));
    QPrintDialog dialog(&printer, DialogOwner());
    // One page: no page range, no selection, no current page.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;

    QString problem;
    {
        BusyCursor busy;
        problem = PrintOnPage(*strip.image, printer);
    }
    if (!problem.isEmpty()) {
        ReportFailedPrint(problem);
        return;
    }
    SetStatusText(0, QCoreApplication::translate("PrintStrip", "Strip printed to %1").arg(Destination(printer)));
}

}  // namespace

QString PrintOnPage(const QImage& strip, QPrinter& printer)
{
    if (strip.isNull())
        return QCoreApplication::translate("PrintStrip", "there is no strip to print");
    QPainter painter;
    if (!painter.begin(&printer)) {
        return printer.outputFileName().isEmpty()
            ? QCoreApplication::translate("PrintStrip", "%1 can't be started").arg(Destination(printer))
            : QCoreApplication::translate("PrintStrip", "%1 can't be written").arg(Destination(printer));
    }
    // The viewport is the page's printable area in the printer's pixels.
    const QRect target = FitOnPage(strip.size(), painter.viewport());
    if (target.isEmpty()) {
        painter.end();
        return QCoreApplication::translate("PrintStrip", "the page has no printable area");
    }
    // A strip larger than its place is scaled down once here, so the printer is sent no more pixels
    // than it prints; a smaller one is enlarged by the printer itself.
    QImage shown = strip;
    if (strip.width() > target.width() || strip.height() > target.height()) {
        shown = strip.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (shown.isNull())
            shown = strip;  // not enough memory for the copy: the printer scales the strip
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, shown);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QCoreApplication::translate("PrintStrip", "%1 failed while printing").arg(Destination(printer));
    return {};
}

void PrintStrip(const StripDocument& document)
{
    if (!HasPictures(document.state())) {
        ReportFailedPrint(
            QCoreApplication::translate("PrintStrip", "there is nothing to print: drop pictures into the zones first"));
        return;
    }
    ComposeStrip(document.state(), [](ComposedStrip strip) { PrintComposed(strip); });
}
