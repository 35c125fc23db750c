#include "app/DocumentViewPrinter.h"

#include "preview/CFoto_1.h"
#include "ui/ApplicationPrinter.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>

namespace {

// Orientation as the stored printer defaults name it: 1 portrait, 2 landscape.
constexpr int Portrait = 1;
constexpr int Landscape = 2;

// The pane's printer, made at the first use from the stored defaults.
QPrinter& PrinterOf(CFoto_1* pane)
{
    if (!pane->GetPrinter()) {
        // A pane prints also without a system printer: then into a file the print dialog asks for.
        auto printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter());
        printer->setPrintRange(QPrinter::AllPages);
        ApplyApplicationPrinterDefaults(*printer);
        pane->SetPrinter(std::move(printer));
    }
    return *pane->GetPrinter();
}

} // namespace

void ShowDocumentViewPrintDialog(QWidget* parent, CFoto_1* pane)
{
    if (!pane)
        return;
    QPrinter& printer = PrinterOf(pane);
    QPrintDialog dialog(&printer, parent);
    // All pages, copies and collation; no page numbers, no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetApplicationPrinterDefaults(
        {printer.pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait,
         printer.copyCount()});
}

void PrintDocumentView(CFoto_1* pane)
{
    if (pane)
        pane->PrintPicture(&PrinterOf(pane));
}
