/*
 * Keeps one small tip window that paints the text of its CInfoTip. ShowAt makes the window on
 * first use and moves it afterwards; Hide and the destructor delete it. The window reads the text
 * through a plain pointer at each paint, so the tip must outlive it.
 */
#include "ui/CInfoTip.h"

#include "ui/SystemColors.h"

#include <QPainter>
#include <QWidget>

namespace {

class InfoTipWindow : public QWidget
{
public:
    InfoTipWindow(CInfoTip* tip, QWidget* owner)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus),
          m_tip(tip)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        if (owner)
            setFont(owner->font());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorFromRef(GetSysColor(COLOR_INFOBK)));
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(ColorFromRef(GetSysColor(COLOR_INFOTEXT)));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_tip->GetText());
    }

private:
    CInfoTip* m_tip;
};

} // namespace

CInfoTip::~CInfoTip()
{
    Hide();
}

void CInfoTip::ShowAt(const QRect& screenRect, QWidget* owner)
{
    // The window keeps the owner and font of the call that made it until Hide.
    if (!m_Window)
        m_Window = new InfoTipWindow(this, owner);
    m_Window->setGeometry(screenRect);
    m_Window->show();
    m_Window->update();
}

void CInfoTip::Hide()
{
    if (!m_Window)
        return;
    // The member is cleared first, so Window() already answers null while the window is being
    // destroyed.
    QWidget* window = m_Window;
    m_Window = nullptr;
    delete window;
}
