#pragma once
// The client area of a pane whose controls a layout places: light grey, and laid out again at every
// size change.

#include <QWidget>

class CAbstractLayout;

class PaneContent : public QWidget
{
public:
    PaneContent(CAbstractLayout* layout, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CAbstractLayout* m_Layout;
};
