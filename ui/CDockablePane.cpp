/*
 * Gives a dock widget a caption from the string table and limits mouse actions to its caption
 * strip. Double clicks and context menu requests are sorted by their height: above
 * CaptionStripHeight they float or dock the pane or open the caption menu, below it they end here.
 * The menu acts through the dock widget's own floating and closing functions, so its features
 * decide what is enabled.
 */
#include "ui/CDockablePane.h"

#include "resources/StringTable.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

CDockablePane::CDockablePane(int paneId, UINT captionId, QWidget* parent)
    : QDockWidget(parent), m_nPaneId(paneId), m_nCaptionId(captionId)
{
    // QMainWindow saves and restores its layout by object name, so the name must stay the same for
    // a pane and differ between panes.
    setObjectName(QStringLiteral("Pane-%1").arg(paneId));
    setProperty("controlId", paneId);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setWidget(new QWidget(this));
    ReloadCaption();
}

// Reads the text anew by its id, replacing a caption set through SetCaption.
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

// The check marks show the state at this moment, so the menu has to be filled anew each time it
// opens.
void CDockablePane::FillCaptionMenu(QMenu* menu)
{
    const bool floatable = features().testFlag(QDockWidget::DockWidgetFloatable);
    QAction* floating = menu->addAction("Unverankert", this, [this] { setFloating(true); });
    floating->setCheckable(true);
    floating->setChecked(isFloating());
    floating->setEnabled(floatable);
    QAction* docked = menu->addAction("Andocken", this, [this] { setFloating(false); });
    docked->setCheckable(true);
    docked->setChecked(!isFloating());
    // Docking depends on the same feature as floating; without it both entries are grey.
    docked->setEnabled(floatable);
    menu->addSeparator();
    QAction* hide = menu->addAction("Ausblenden", this, [this] { close(); });
    hide->setEnabled(features().testFlag(QDockWidget::DockWidgetClosable));
}

bool CDockablePane::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // On the caption strip the dock widget floats or docks the pane; elsewhere the double click is
        // swallowed.
        if (static_cast<QMouseEvent*>(event)->position().y() < CaptionStripHeight)
            return QDockWidget::event(event);
        event->accept();
        return true;
    }
    return QDockWidget::event(event);
}

void CDockablePane::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted either way, so that no menu of the main window appears over the pane.
    event->accept();
    if (event->pos().y() >= CaptionStripHeight)
        return;
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu must outlive this function and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FillCaptionMenu(menu);
    menu->popup(event->globalPos());
}
