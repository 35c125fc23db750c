#include "app/DocumentViewPrinter.h"

#include "preview/CFoto_1.h"
#include "ui/ApplicationPrinter.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Orientation as the stored printer defaults name it: 1 portrait, 2 landscape.
constexpr int Portrait = 1;
constexpr int Landscape = 2;

} // namespace

void ShowDocumentViewPrintDialog(QWidget* parent, CFoto_1* pane)
{
    if (!pane)
        return;
    QPrinter& printer = pane->Printer();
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
        pane->PrintPicture(&pane->Printer());
}
