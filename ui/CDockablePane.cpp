#include "ui/CDockablePane.h"

#include "resources/StringTable.h"

#include <QVariant>
#include <QWidget>

CDockablePane::CDockablePane(int paneId, UINT captionId, QWidget* parent)
    : QDockWidget(parent), m_nPaneId(paneId), m_nCaptionId(captionId)
{
    setObjectName(QStringLiteral("Pane-%1").arg(paneId));
    setProperty("controlId", paneId);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setWidget(new QWidget(this));
    ReloadCaption();
}

void CDockablePane::ReloadCaption()
{
    SetCaption(StringTableText(m_nCaptionId));
}

CString CDockablePane::GetCaption() const
{
    return CString(windowTitle());
}

void CDockablePane::SetCaption(const CString& caption)
{
    setWindowTitle(caption);
}
