/*
 * Lays panes out in one row, passes commands along it from left to right, and swaps a pane's view
 * while keeping its document and the pane widths.
 */
#include "tree/CMySplitterWnd.h"

#include "tree/CDocument.h"
#include "tree/CView.h"

CMySplitterWnd::CMySplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {}

QWidget* CMySplitterWnd::GetPane(int row, int column) const
{
    if (row != 0 || column < 0 || column >= count())
        return nullptr;
    return widget(column);
}

BOOL CMySplitterWnd::OnCmdMsg(UINT id)
{
    for (int column = 0; column < count(); ++column) {
        auto* pane = dynamic_cast<CCmdTarget*>(widget(column));
        // A pane that is no command target ends the routing here, before later panes or the base
        // class are asked.
        if (!widget(column) || !pane)
            return FALSE;
        if (pane->OnCmdMsg(id))
            return TRUE;
    }
    return CCmdTarget::OnCmdMsg(id);
}

void CMySplitterWnd::ReplaceSplitterView(int row, int column,
                                         const std::function<QWidget*(QWidget* parent)>& createView)
{
    QWidget* old = GetPane(row, column);
    if (!old || !createView)
        return;
    auto* oldView = dynamic_cast<CView*>(old);
    CDocument* document = oldView ? oldView->GetDocument() : nullptr;
    // Document and sizes are read before the delete, which takes the old pane and its width out of
    // the splitter.
    const QList<int> sizes = this->sizes();
    delete old;
    QWidget* view = createView(this);
    if (!view)
        return;
    // insertWidget also moves a view that the factory already parented to the splitter.
    insertWidget(column, view);
    if (auto* newView = dynamic_cast<CView*>(view); newView && document)
        document->AddView(newView);
    if (sizes.size() == count())
        setSizes(sizes);
    view->show();
}
