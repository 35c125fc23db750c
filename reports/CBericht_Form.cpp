/*
 * Drives a report through print runs, for the printer as well as for the preview, which both end
 * in PrintTo. A run prepares, makes a counting pass with the output discarded, replays the report
 * for each page and then ends the pass. The passes share the report's cursor, page size and page
 * numbers, so each one sets these again before it calls PrintPage. The counting pass has to come
 * first, because it supplies the last page that the page loop runs to.
 */
#include "reports/CBericht_Form.h"

#include "platform/MessageBox.h"
#include "reports/CBericht.h"
#include "reports/CPrintInfo.h"
#include "reports/ReportDC.h"
#include "text/ResourceText.h"
#include "ui/ApplicationPrinter.h"

#include <QDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "kein Drucker gefunden"
constexpr UINT kNoPrinterText = 19724;

} // namespace

CBericht_Form::CBericht_Form(UINT templateId, QWidget* parent) : CTreeFormView(templateId, parent) {}

CBericht_Form::~CBericht_Form() = default;

void CBericht_Form::OnDraw(ReportDC* dc)
{
    if (!dc || !m_Report || !dc->IsPrinting())
        return;
    m_Report->SetCursorX(0);
    m_Report->SetCursorY(0);
    dc->SetMapMode(ReportMapMode::LoMetric);
    m_Report->SetPageWidth(999999);
    m_Report->SetPageHeight(999999);
    // Output page and current page are both 1, so the text entries find themselves on the page to
    // be drawn.
    m_Report->SetOutputPage(1);
    m_Report->SetCurrentPage(1);
    m_Report->SetPreview(1);
    m_Report->PrintPage(dc);
    m_ScrollHeight = -m_Report->GetCursorY();
}

bool CBericht_Form::OnPreparePrinting(CPrintInfo* info)
{
    if (!info)
        return false;
    info->m_bDirect = true;
    return true;
}

void CBericht_Form::OnBeginPrinting(ReportDC* dc, CPrintInfo* info)
{
    if (!dc || !info || !m_Report)
        return;
    m_Report->BeginPrintingPass(dc);
    m_Report->SetCursorX(0);
    m_Report->SetCursorY(0);
    m_Report->SetPageWidth(dc->HorzRes());
    m_Report->SetPageHeight(dc->VertRes());
    // Pages count from 1, so 0 matches none: text entries are laid out and break pages but draw no
    // words, and the picture of page 1 is skipped too.
    m_Report->SetOutputPage(0);
    m_Report->SetCurrentPage(1);
    m_Report->SetMorePages(0);
    m_Report->PrintPage(dc);
    // The current page is now the last one: two page breaks, starting from 1, give 3. A report
    // without a break never reaches StartNewPage, so the count must be set here.
    m_Report->SetPageCount(m_Report->GetCurrentPage());
    info->SetMaxPage(static_cast<UINT>(m_Report->GetCurrentPage()));
}

void CBericht_Form::OnPrint(ReportDC* dc, CPrintInfo* info)
{
    if (!dc || !info || !m_Report)
        return;
    m_Report->SetCursorX(0);
    m_Report->SetCursorY(0);
    m_Report->SetPageWidth(dc->HorzRes());
    m_Report->SetPageHeight(dc->VertRes());
    m_Report->SetOutputPage(static_cast<int>(info->m_nCurPage));
    // Layout restarts at page 1 whichever page is wanted, since the place where page 3 begins is
    // known only after pages 1 and 2 have been laid out.
    m_Report->SetCurrentPage(1);
    m_Report->SetPreview(info->m_bPreview ? 1 : 0);
    // StartNewPage sets this to 1 once the layout runs past the output page. With three pages it
    // ends as 1 for page 2 and stays 0 for page 3.
    m_Report->SetMorePages(0);
    m_Report->PrintPage(dc);
    info->m_bContinuePrinting = m_Report->GetMorePages() != 0;
    info->SetMaxPage(static_cast<UINT>(m_Report->GetCurrentPage()));
}

void CBericht_Form::OnEndPrinting(ReportDC* dc, CPrintInfo* info)
{
    if (!dc || !info || !m_Report)
        return;
    m_Report->EndPrintingPass(dc);
}

bool CBericht_Form::PrintTo(QPrinter& printer, bool preview)
{
    if (!m_Report)
        return false;
    CPrintInfo info;
    info.m_bPreview = preview;
    if (!OnPreparePrinting(&info))
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    ReportDC dc(&painter, true);
    // A printer that cannot make copies itself, and a PDF file, get the document as often as asked:
    // each copy is a whole print pass of its own.
    const bool printerMakesCopies =
        printer.outputFormat() == QPrinter::NativeFormat && printer.supportsMultipleCopies();
    // A preview shows the document once whatever the copy count, and a count below one still gives
    // one copy.
    const int copies = preview || printerMakesCopies ? 1 : std::max(1, printer.copyCount());
    for (int copy = 0; copy < copies; ++copy) {
        CPrintInfo pass;
        pass.m_bPreview = preview;
        // The first copy was prepared before the painter began. Later copies prepare here and need
        // a fresh page, as the painter still stands on the last page of the copy before. A failure
        // ends the run, but the result stays true.
        if (copy > 0 && (!OnPreparePrinting(&pass) || !printer.newPage()))
            break;
        // Each copy has its own print info, so the cleared continue flag and the last page of one
        // copy do not stop the next.
        CPrintInfo& current = copy == 0 ? info : pass;
        // Before the first page the counting pass measures on the printer but must not mark page 1.
        dc.SetDiscard(true);
        OnBeginPrinting(&dc, &current);
        dc.SetDiscard(false);
        for (UINT page = current.GetMinPage(); page <= current.GetMaxPage(); ++page) {
            current.m_nCurPage = page;
            OnPrepareDC(&dc, &current);
            // OnPrint cleared the flag on the page before if nothing followed it. Testing it ahead
            // of newPage keeps an empty sheet from being put out.
            if (!current.m_bContinuePrinting)
                break;
            // Beginning the painter already opened the first page, so a new one is requested from
            // the second page on.
            if (page > current.GetMinPage())
                printer.newPage();
            OnPrint(&dc, &current);
        }
        OnEndPrinting(&dc, &current);
    }
    painter.end();
    return true;
}

QPrintPreviewWidget* CBericht_Form::CreatePrintPreview(QWidget* parent)
{
    auto* preview = new QPrintPreviewWidget(parent);
    // The connection ends with the preview widget, but the lambda uses this form and its current
    // report. Both must therefore live as long as the preview can still ask for pages.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, preview,
                     [this](QPrinter* printer) { PrintTo(*printer, true); });
    return preview;
}

void CBericht_Form::PrintDirect()
{
    if (!m_Report)
        return;
    // The application's printer settings: the stored orientation and copies, as every print has them.
    const std::unique_ptr<QPrinter> printer = NewApplicationPrinter(QPrinter::HighResolution);
    if (!printer) {
        AfxMessageBox(LoadResString(kNoPrinterText), MB_OK);
        return;
    }
    PrintTo(*printer, false);
}

void CBericht_Form::ShowPrintPreview()
{
    if (!m_Report)
        return;
    // A child of the form, so that it goes with the form whose report it draws.
    auto* dialog = new QDialog(this);
    // Each preview command opens a new dialog; closing it deletes it together with its preview
    // widget instead of leaving it until the form goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreatePrintPreview(dialog));
    dialog->resize(800, 1000);
    dialog->show();
}

BOOL CBericht_Form::OnCmdMsg(UINT id)
{
    switch (id) {
    case kPrintCommand:
    case kPrintDirectCommand:
        PrintDirect();
        return TRUE;
    case kPrintPreviewCommand:
        ShowPrintPreview();
        return TRUE;
    default:
        return CTreeFormView::OnCmdMsg(id);
    }
}
