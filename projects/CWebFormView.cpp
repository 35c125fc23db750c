/*
 * Builds, paints and sizes a form whose rows and field exchange come from the derived class. The
 * first initial update adds the rows, loads the entry's values into the members and only then
 * hands on to the base class. Flags held for the length of a call keep the exchange and the sizing
 * from running inside themselves.
 */
#include "projects/CWebFormView.h"

#include "files/CScopeGuard.h"
#include "folders/FormSizing.h"
#include "resources/StringTable.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/HelpTopic.h"

#include <QPainter>

CWebFormView::CWebFormView(const Kind& kind, QWidget* parent)
    : CTreeFormView(kind.templateId, parent), m_Kind(kind)
{
}

CWebFormView::~CWebFormView() = default;

void CWebFormView::AddRow(CGridLayout& grid, int labelId, CLayoutItem* field)
{
    grid.AddItem(new CLayoutDialogId(labelId, 140, 140, 20, 20));
    grid.AddItem(field);
    grid.NewRow();
}

void CWebFormView::OnInitialUpdate()
{
    // A second run would append another grid to m_Layout.
    if (m_Initialised)
        return;
    const int initialising = GetInitialising();
    SetInitialising(1);
    // Puts back the earlier value rather than 0, so an outer caller that had set the flag keeps
    // it.
    CScopeGuard endInitialising([this, initialising] { SetInitialising(initialising); });
    m_Layout.SetMargins(8, 0, 8, 0);
    m_Layout.AddItem(new CLayoutSpace(48));
    auto* grid = new CGridLayout;
    AddRows(*grid);
    m_Layout.AddItem(new CLayoutLayout(grid));
    m_Layout.AddItem(new CLayoutStretch);
    LoadFromEntry();
    CTreeFormView::OnInitialUpdate();
    m_Initialised = true;
    StartRecalculateJob();
}

void CWebFormView::DoDataExchange(CDataExchange* dx)
{
    if (m_InExchange)
        return;
    m_InExchange = 1;
    const int exchanging = GetExchanging();
    SetExchanging(1);
    CScopeGuard done([this, exchanging] {
        SetExchanging(exchanging);
        m_InExchange = 0;
    });
    ExchangeControls(dx);
}

void CWebFormView::OnSize(UINT /*type*/, int cx, int cy)
{
    FormSizeGuard guard(SizingFlag());
    // Sizes that arrive before the first initial update has ended are dropped, as the layout may
    // still be incomplete.
    if (!guard.IsTaken() || !m_Initialised)
        return;
    m_Scrolling.LayOut(cx, cy);
}

void CWebFormView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    m_Scrolling.Paint(&painter, StringTableText(m_Kind.titleId));
}

void CWebFormView::showEvent(QShowEvent* event)
{
    SetHelpTopic(m_Kind.helpPage);
    CTreeFormView::showEvent(event);
}
