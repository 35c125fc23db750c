#pragma once
// The client area of a pane whose controls a layout places: light grey, and laid out again at every
// size change. It asks for no less room than its controls take at the layout's least sizes, so that
// the frame never gives the pane a size in which its lower or right controls lie outside it (under
// the tab bar of docked panes, for one).

#include <QWidget>

class CAbstractLayout;

class PaneContent : public QWidget
{
public:
    PaneContent(CAbstractLayout* layout, QWidget* parent);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CAbstractLayout* m_Layout;
};
