#pragma once
// The form that shows a report and prints it: the commands print (57607), print directly (57608) and
// print preview (57609). A print run lays the whole report out once to count the pages and once more
// for every page it outputs. The report preview of the form layouts derives from it.

#include "tree/CTreeFormView.h"

class CBericht;
class QPrinter;
class QPrintPreviewWidget;
class ReportDC;
struct CPrintInfo;

class CBericht_Form : public CTreeFormView
{
public:
    static constexpr UINT kPrintCommand = 57607;
    static constexpr UINT kPrintDirectCommand = 57608;
    static constexpr UINT kPrintPreviewCommand = 57609;

    explicit CBericht_Form(UINT templateId = 0, QWidget* parent = nullptr);
    ~CBericht_Form() override;

    virtual CBericht* GetReport() const { return m_Report; }
    // The report is not owned.
    virtual void SetReport(CBericht* report) { m_Report = report; }

    // Neither mapping mode nor origin changes.
    virtual void OnPrepareDC(ReportDC* /*dc*/, CPrintInfo* /*info*/) {}
    // Draws the whole report on one endless page; only on a printing target.
    virtual void OnDraw(ReportDC* dc);
    virtual bool OnPreparePrinting(CPrintInfo* info);
    // The counting pass: fixes the page count and the last page of the run.
    virtual void OnBeginPrinting(ReportDC* dc, CPrintInfo* info);
    // One page, replayed from the top of the report.
    virtual void OnPrint(ReportDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(ReportDC* dc, CPrintInfo* info);

    // The print run onto the printer; false when nothing could be printed.
    bool PrintTo(QPrinter& printer, bool preview);
    // The preview of the report as a widget that renders its pages on demand.
    QPrintPreviewWidget* CreatePrintPreview(QWidget* parent);

    // The three print commands; others go to the form base.
    BOOL OnCmdMsg(UINT id) override;

    // The height of the scrolled area that the last OnDraw needed.
    int GetScrollHeight() const { return m_ScrollHeight; }

private:
    void PrintDirect();
    void ShowPrintPreview();

    CBericht* m_Report = nullptr;
    int m_ScrollHeight = 0;
};
