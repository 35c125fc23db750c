#pragma once
// The splitter of a project window: the project tree in the left pane, the form of the selected entry
// in the right one. Commands are offered to its panes before its own routing.

#include "ui/CCmdTarget.h"

#include <QSplitter>

#include <functional>

class CMySplitterWnd : public QSplitter, public CCmdTarget
{
public:
    explicit CMySplitterWnd(QWidget* parent = nullptr);

    // One row: the column is the pane index. Null when there is no pane there.
    QWidget* GetPane(int row, int column) const;
    BOOL OnCmdMsg(UINT id) override;
    // Puts a view made by the factory into the pane, in place of the view there; the new view joins
    // the old view's document. Nothing when the pane does not exist.
    void ReplaceSplitterView(int row, int column, const std::function<QWidget*(QWidget* parent)>& createView);
};
