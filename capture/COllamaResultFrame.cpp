/*
 * Shows an AI answer in a window of its own, as a rendered page when it looks like Markdown and as
 * plain text otherwise. The page goes through a temporary HTML file that lives as long as the
 * window; when writing it or creating the browser fails, the window falls back to the plain view.
 * Closing saves the placement to the profile and deletes the page file, and OpenKiResultWindow
 * applies that placement to the next window.
 */
#include "capture/COllamaResultFrame.h"

#include "capture/MarkdownToHtml.h"
#include "files/CFilename.h"
#include "options/AppProfile.h"
#include "platform/FileSystemLayer.h"
#include "preview/CAlternateBrowser.h"
#include "text/LineListText.h"
#include "ui/WindowFunctions.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <optional>

namespace {

const char* const placementSection = "COllamaResultFrame";
// Matches the defaults in ReadSavedPlacement: 120 + 780 = 900 and 120 + 540 = 660.
const QRect defaultRect(120, 120, 780, 540);
constexpr int minimumSavedWidth = 240;
constexpr int minimumSavedHeight = 180;

// Used for reading and for saving, so a window shrunk to almost nothing is neither stored nor
// restored.
bool IsUsableSize(const QRect& rect)
{
    return rect.width() >= minimumSavedWidth && rect.height() >= minimumSavedHeight;
}

// Rejects a placement on a screen that is no longer attached, where the window would be out of
// reach. A partial overlap is enough.
bool TouchesAScreen(const QRect& rect)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen* screen) { return screen->geometry().intersects(rect); });
}

struct SavedPlacement
{
    QRect rect;
    bool maximized = false;
};

// The stored placement when there is a usable one.
std::optional<SavedPlacement> ReadSavedPlacement()
{
    if (GetProfileInt(placementSection, "HasSaved", 0) == 0)
        return std::nullopt;
    const int left = static_cast<int>(GetProfileInt(placementSection, "Left", 120));
    const int top = static_cast<int>(GetProfileInt(placementSection, "Top", 120));
    const int right = static_cast<int>(GetProfileInt(placementSection, "Right", 900));
    const int bottom = static_cast<int>(GetProfileInt(placementSection, "Bottom", 660));
    // Right and bottom are stored as x + width and y + height, so the differences give the size:
    // 900 - 120 = 780. QRect::right() is one less and must not be mixed with these values.
    const QRect rect(left, top, right - left, bottom - top);
    if (!IsUsableSize(rect) || !TouchesAScreen(rect))
        return std::nullopt;
    return SavedPlacement{rect, GetProfileInt(placementSection, "Maximized", 0) == 1};
}

} // namespace

COllamaResultFrame::COllamaResultFrame(const CString& title, const CString& answer, QWidget* owner)
    : QWidget(owner, Qt::Window), m_answer(answer), m_browserView(LooksLikeMarkdown(answer))
{
    // The window deletes itself after closing, so a pointer from OpenKiResultWindow must not be
    // used beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title.q());
    setGeometry(defaultRect);
    m_font = QFont("Segoe UI");
    m_font.setPointSizeF(9.5);

    if (m_browserView) {
        m_pageFile = MakeTempFilename("html");
        if (!WriteUtf8File(m_pageFile, MarkdownToHtml(m_answer))) {
            // Emptying the name as well tells the later clean-up that there is no page file left.
            FsDeleteFile(m_pageFile);
            m_pageFile.Empty();
            m_browserView = false;
        }
    }
    if (m_browserView) {
        m_browser = std::make_unique<CAlternateBrowser>();
        if (m_browser->Create(this, IDC_CONTENT) == -1) {
            m_browser.reset();
            FsDeleteFile(m_pageFile);
            m_pageFile.Empty();
            m_browserView = false;
        } else {
            m_browser->Navigate(m_pageFile);
        }
    }
    // Tested only after both browser steps, since either may have cleared the flag; exactly one of
    // the two views is made.
    if (!m_browserView)
        CreatePlainView();

    m_copyButton = new QPushButton(QString::fromUtf8("In Zwischenablage kopieren"), this);
    SetDlgCtrlID(m_copyButton, IDC_COPY);
    m_closeButton = new QPushButton(QString::fromUtf8("Schließen"), this);
    SetDlgCtrlID(m_closeButton, IDC_CLOSE);
    for (QPushButton* button : {m_copyButton, m_closeButton}) {
        button->setFont(m_font);
        button->setAutoDefault(false);
    }
    connect(m_copyButton, &QPushButton::clicked, this, [this] { CopyAnswer(); });
    // The close is queued so that it begins after the click handling has returned, as it leads to
    // the deletion of this window and its button.
    connect(m_closeButton, &QPushButton::clicked, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works whichever widget of this window has the focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
    // LayoutControls uses both buttons without a null test, so it can run only from here on.
    LayoutControls();
}

COllamaResultFrame::~COllamaResultFrame()
{
    // Covers a window destroyed without a close event, for instance together with its owner; after
    // a normal close the call does nothing.
    SavePlacementAndRemovePage();
}

void COllamaResultFrame::CreatePlainView()
{
    m_edit = new QPlainTextEdit(this);
    SetDlgCtrlID(m_edit, IDC_CONTENT);
    m_edit->setReadOnly(true);
    m_edit->setFont(m_font);
    QPalette colours = m_edit->palette();
    colours.setColor(QPalette::Base, Qt::white);
    m_edit->setPalette(colours);
    CString text = m_answer;
    // The normalised text replaces the answer, so in this view the copy button delivers it with
    // uniform line ends.
    m_answer = NormalizeLineEnds(text);
    // The edit keeps its lines itself; what it shows is the answer line by line.
    m_edit->setPlainText(QString(m_answer.q()).replace("\r\n", "\n"));
}

void COllamaResultFrame::CopyAnswer()
{
    // In the browser view too this is the answer's source text, Markdown signs included, not the
    // rendered page.
    CopyUnicodeTextToClipboard(m_answer);
}

// Places view and buttons with a margin of 10. At 780 x 540 the content is 760 x 482, and the
// buttons stand at 420 and 660, 502 from the top.
void COllamaResultFrame::LayoutControls()
{
    const int width = this->width();
    const int height = this->height();
    const int right = std::max(width - 10, 50);
    const int bottom = std::max(height - 48, 50);
    const QRect content(10, 10, right - 10, bottom - 10);
    if (m_browserView && m_browser && m_browser->IsReady())
        m_browser->MoveTo(content, true);
    if (m_edit)
        m_edit->setGeometry(content);
    const int buttonTop = height - 38;
    int copyLeft = std::max(width - 360, 10);
    int closeLeft = width - 120;
    // 130 is the close button's 110 with both margins; in a narrower window both buttons start at
    // the left margin.
    if (width < 130) {
        copyLeft = 10;
        closeLeft = 10;
    }
    m_copyButton->setGeometry(copyLeft, buttonTop, 230, 28);
    m_closeButton->setGeometry(closeLeft, buttonTop, 110, 28);
}

void COllamaResultFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

void COllamaResultFrame::closeEvent(QCloseEvent* event)
{
    SavePlacementAndRemovePage();
    event->accept();
}

void COllamaResultFrame::SavePlacementAndRemovePage()
{
    // Close event and destructor both come here; only the first call does the work.
    if (m_closed)
        return;
    m_closed = true;
    // For a maximized window this is the rectangle it returns to, so the size before maximizing is
    // kept.
    const QRect normal = normalGeometry();
    // When this fails, the placement saved earlier stays in the profile untouched.
    if (normal.isValid() && IsUsableSize(normal)) {
        WriteProfileInt(placementSection, "HasSaved", 1);
        WriteProfileInt(placementSection, "Left", normal.x());
        WriteProfileInt(placementSection, "Top", normal.y());
        WriteProfileInt(placementSection, "Right", normal.x() + normal.width());
        WriteProfileInt(placementSection, "Bottom", normal.y() + normal.height());
        WriteProfileInt(placementSection, "Maximized", isMaximized() ? 1 : 0);
    }
    if (!m_pageFile.IsEmpty()) {
        FsDeleteFile(m_pageFile);
        m_pageFile.Empty();
    }
}

COllamaResultFrame* OpenKiResultWindow(const CString& title, const CString& answer)
{
    QWidget* owner = GetMainWindow();
    const std::optional<SavedPlacement> saved = ReadSavedPlacement();
    auto* frame = new COllamaResultFrame(title, answer, owner);
    if (saved) {
        // Set before showMaximized as well, so that leaving the maximized state leads back to this
        // rectangle.
        frame->setGeometry(saved->rect);
        if (saved->maximized)
            frame->showMaximized();
        else
            frame->showNormal();
    } else {
        // Without an owner the default rectangle stays as the constructor set it.
        if (owner) {
            QRect centred = frame->geometry();
            centred.moveCenter(owner->geometry().center());
            frame->setGeometry(centred);
        }
        frame->show();
    }
    // Paints at once, without waiting for the caller to return to the event loop.
    frame->repaint();
    return frame;
}

bool WriteUtf8File(const CString& path, const CString& text)
{
    QFile file(FsNativePath(path));
    // Truncate drops earlier content, so an empty text leaves an empty file. No byte order mark is
    // written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.q().toUtf8();
    if (!bytes.isEmpty())
        file.write(bytes);
    file.close();
    return true;
}
