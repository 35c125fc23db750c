/*
 * Takes an entry form from its first update to its display: OnInitialUpdate builds and fills it
 * once, and only then does OnSize lay it out. The title is drawn on each paint, and the help topic
 * is set on each showing.
 */
#include "folders/CEntryForm.h"

#include "files/CScopeGuard.h"
#include "folders/FormSizing.h"
#include "resources/StringTable.h"
#include "ui/HelpTopic.h"

#include <QPainter>

CEntryForm::CEntryForm(UINT templateId, UINT titleId, const char* helpTopic, std::atomic<bool>& sizing,
                       QWidget* parent)
    : CTreeFormView(templateId, parent), m_TitleId(titleId), m_HelpTopic(helpTopic), m_Sizing(sizing)
{
}

CEntryForm::~CEntryForm() = default;

void CEntryForm::OnInitialUpdate()
{
    if (m_Initialised)
        return;
    SetInitialising(1);
    // Ends the initialising state when the function is left, also by an exception, and so only
    // after StartRecalculateJob has returned.
    CScopeGuard endInitialising([this] { SetInitialising(0); });
    BuildForm();
    LoadFromEntry();
    CTreeFormView::OnInitialUpdate();
    FinishForm();
    m_Initialised = true;
    StartRecalculateJob();
}

void CEntryForm::OnSize(UINT /*type*/, int cx, int cy)
{
    FormSizeGuard guard(m_Sizing);
    if (!guard.IsTaken() || !m_Initialised)
        return;
    LayOutScrolled(cx, cy);
}

void CEntryForm::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    m_Scrolling.Paint(&painter, StringTableText(m_TitleId));
}

void CEntryForm::showEvent(QShowEvent* event)
{
    SetHelpTopic(m_HelpTopic);
    CTreeFormView::showEvent(event);
}
