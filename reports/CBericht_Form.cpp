#include "reports/CBericht_Form.h"

#include "platform/MessageBox.h"
#include "reports/CBericht.h"
#include "reports/CPrintInfo.h"
#include "reports/ReportDC.h"
#include "text/ResourceText.h"

#include <QDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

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
    m_Report->SetOutputPage(0);
    m_Report->SetCurrentPage(1);
    m_Report->SetMorePages(0);
    m_Report->PrintPage(dc);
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
    m_Report->SetCurrentPage(1);
    m_Report->SetPreview(info->m_bPreview ? 1 : 0);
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
    // Before the first page the counting pass measures on the printer but must not mark page 1.
    dc.SetDiscard(true);
    OnBeginPrinting(&dc, &info);
    dc.SetDiscard(false);
    for (UINT page = info.GetMinPage(); page <= info.GetMaxPage(); ++page) {
        info.m_nCurPage = page;
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        if (page > info.GetMinPage())
            printer.newPage();
        OnPrint(&dc, &info);
    }
    OnEndPrinting(&dc, &info);
    painter.end();
    return true;
}

QPrintPreviewWidget* CBericht_Form::CreatePrintPreview(QWidget* parent)
{
    auto* preview = new QPrintPreviewWidget(parent);
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, preview,
                     [this](QPrinter* printer) { PrintTo(*printer, true); });
    return preview;
}

void CBericht_Form::PrintDirect()
{
    if (!m_Report)
        return;
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        AfxMessageBox(LoadResString(kNoPrinterText), MB_OK);
        return;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    PrintTo(printer, false);
}

void CBericht_Form::ShowPrintPreview()
{
    if (!m_Report)
        return;
    // A child of the form, so that it goes with the form whose report it draws.
    auto* dialog = new QDialog(this);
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
