/*
 * Shows a text as an HTML page in a browser embedded in a dockable pane, and keeps the pointer
 * through which the program reaches that pane. ShowText notes the text first and renders it only
 * once the browser is ready; until then the text is held as pending.
 */
#include "preview/CPreview.h"

#include "preview/PreviewHtml.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {
CPreview* thePane = nullptr;
} // namespace

CPreview::CPreview(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent)
{
    auto* content = new QWidget(this);
    // Without this a child widget does not paint its own background, and the palette colour set
    // below would not show.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    content->setPalette(palette);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    setWidget(content);
    if (m_Browser.Create(content, BrowserId) == 1) {
        m_Browser.GetWindow()->setMinimumSize(140, 140);
        layout->addWidget(m_Browser.GetWindow());
    }
    ShowText(m_strPending);
}

void CPreview::ShowText(const CString& text)
{
    m_strText = text;
    if (!m_Browser.IsReady()) {
        m_strPending = text;
        m_bPending = 1;
        return;
    }
    m_bPending = 0;
    m_strPending.Empty();
    // Only the web view (mode 0) runs the copy buttons' script.
    m_Browser.ShowHtml(
        BuildPreviewHtml(text, m_Browser.GetMode() == 0 ? PreviewCopy::Buttons : PreviewCopy::None));
}

CPreview* GetInformationPane()
{
    return thePane;
}

void SetInformationPane(CPreview* pane)
{
    // The pointer is only borrowed: before the pane is destroyed it has to be replaced, for
    // example with null, or GetInformationPane hands out a dangling one.
    thePane = pane;
}
