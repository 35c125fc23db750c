/*
 * Shows a status text above a progress bar in a window of fixed width whose height follows the
 * wrapped text. The constructor only sets window properties; Create makes the controls, and
 * LayoutText measures and places them. LayoutText does not put the text into the label, so a
 * caller with a new text has to set it there too.
 */
#include "app/COllamaStatusPopup.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

namespace {

constexpr int popupWidth = 420;
// 388 is the popup's 420 less a margin of 16 on either side.
constexpr int textWidth = 388;
constexpr int minimumTextHeight = 76;

} // namespace

COllamaStatusPopup::COllamaStatusPopup()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle("KI-Analyse (Ollama)");
}

bool COllamaStatusPopup::Create(QWidget* owner, const CString& text)
{
    if (owner) {
        // Owned by the frame: above it, and gone with it.
        setParent(owner, windowFlags());
    }
    // The font is set before LayoutText runs, because the text is measured with it.
    QFont popupFont("Segoe UI");
    popupFont.setPointSizeF(9.5);
    setFont(popupFont);
    m_pText = new QLabel(this);
    m_pText->setProperty("controlId", int(IDC_TEXT));
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setWordWrap(true);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pText->setText(text.q());
    m_pProgress = new QProgressBar(this);
    m_pProgress->setProperty("controlId", int(IDC_PROGRESS));
    // Endless bar.
    m_pProgress->setRange(0, 0);
    m_pProgress->setTextVisible(false);
    LayoutText(owner, text, true);
    show();
    return true;
}

void COllamaStatusPopup::LayoutText(QWidget* owner, const CString& text, bool centre)
{
    // The height of 100000 leaves room for wrapping, so only the width limits the text.
    const QRect measured =
        QFontMetrics(font()).boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, text.q());
    // A measured height of 100 gives 106 for the text and 166 for the window; the bar starts at
    // 132 and ends at 150, leaving 16 below. A height of 40 gives 46 and is raised to 76.
    const int textHeight = std::max(measured.height() + 6, minimumTextHeight);
    resize(popupWidth, textHeight + 60);
    if (centre && owner) {
        const QRect area = owner->frameGeometry();
        // An owner at left 100 and 1000 wide puts the popup at 100 + (1000 - 420) / 2 = 390.
        const QPoint topLeft(area.left() + (area.width() - popupWidth) / 2,
                             area.top() + (area.height() - height()) / 2);
        move(topLeft);
    }
    if (m_pText)
        m_pText->setGeometry(16, 14, textWidth, textHeight);
    if (m_pProgress)
        m_pProgress->setGeometry(16, textHeight + 26, textWidth, 18);
}
