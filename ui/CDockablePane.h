#pragma once
// A docking pane of the main window: a dock widget with its window id (kept as the "controlId"
// property and as its object name "Pane-<id>", which the saved layout refers to), its caption from the
// string table and its small icon. Its content is an empty widget until the pane sets its own. Its
// menu (float, dock, hide) and the double click that floats or docks it apply only on its caption strip,
// the top CaptionStripHeight pixels; elsewhere on the pane they do nothing.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QDockWidget>

class QMenu;

class CDockablePane : public QDockWidget
{
public:
    static constexpr int CaptionStripHeight = 16;

    // captionId is the string-table text the caption is (re)loaded from.
    CDockablePane(int paneId, UINT captionId, QWidget* parent = nullptr);

    int GetPaneId() const { return m_nPaneId; }
    UINT GetCaptionId() const { return m_nCaptionId; }
    // Sets the caption from the string table again.
    void ReloadCaption();
    // Sets its texts again after a change of the language module; a pane with texts of its own adds them.
    virtual void ReloadTexts() { ReloadCaption(); }
    CString GetCaption() const;
    void SetCaption(const CString& caption);
    // The caption's menu: "Unverankert", "Andocken" (the current state checked) and "Ausblenden".
    void FillCaptionMenu(QMenu* menu);

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int m_nPaneId;
    UINT m_nCaptionId;
};
