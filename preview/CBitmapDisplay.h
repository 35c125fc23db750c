#pragma once
// The picture window of the document view: one page of an image file, fitted to the window. Holding a
// mouse button zooms (left in, right out), dragging pans, the wheel scrolls, and scrolling past the end
// of the picture asks the parent for the next or previous document. Space toggles the fit; Down and Up
// ask the main window to select the next or previous entry.

#include "platform/CImage.h"
#include "platform/CString.h"
#include "platform/GdiplusBitmap.h"
#include "platform/RegisteredMessage.h"
#include "platform/WinTypes.h"
#include "preview/CadvWnd.h"

#include <QPointer>
#include <QTimer>
#include <functional>

class CFotoKennzeichnung;
class CObject;
class CPixwaOptions;
class QKeyEvent;

class CBitmapDisplay : public CadvWnd
{
public:
    // Sent to the parent: wParam 1 asks for the next document, -1 for the previous one; the parent
    // accepts the message when it moved to another document.
    static constexpr UINT NeighbourDocumentMessage = WM_APP + 210;
    static constexpr UINT ChildId = 1009;
    // Pages above this many pixels are shrunk once at load.
    static constexpr double LargePagePixels = 65535.0 * 80.0;

    enum State : int
    {
        Idle = 1,
        Marking = 2,
        Panning = 6,
        LeftWaiting = 7,
        ZoomingIn = 8,
        RightWaiting = 9,
        ZoomingOut = 10,
    };

    // The page commands of the view's buttons.
    enum Command : UINT
    {
        CmdNextPage = 1000,
        CmdPreviousPage = 1001,
        CmdFitWidth = 1002,
        CmdFitPage = 1003,
        CmdRotateLeft = 1004,
        CmdRotateRight = 1005,
        CmdRotate180 = 1006,
        CmdMirrorLeftRight = 1007,
        CmdFlipUpsideDown = 1008,
    };

    using Clock = std::function<ULONGLONG()>;

    explicit CBitmapDisplay(QWidget* parent = nullptr);
    ~CBitmapDisplay() override;

    using CadvWnd::Create;
    // A visible, double-buffered child of the parent; 1 on success.
    virtual int Create(QWidget* parent, UINT id);
    // Shows the current page of the file; a file other than the shown one starts at its first page.
    virtual void LoadPicture(const CString& fileName, CObject* markingProvider = nullptr, int unused = 0);
    // Runs one of the commands above; false for another id.
    bool OnCommand(UINT commandId);

    void NextPage();
    void PreviousPage();
    void FitWidth();
    void FitPage();
    void RotateLeft();
    void RotateRight();
    void Rotate180();
    void MirrorLeftRight();
    void FlipUpsideDown();
    bool HasNextPage() const { return m_pageIndex + 1 < m_pageCount; }
    bool HasPreviousPage() const { return m_pageIndex > 0; }

    // Fits the width, or the whole picture when the fit-whole-next flag is set, and inverts the flag.
    void ToggleFit();
    void DropCacheDC();
    void DropCache();
    // The content changed: the next paint renders it again.
    void SetUpdateFlag() { m_redrawNeeded = 1; }
    // After panning or scrolling: 1 when the parent moved to another document.
    int CheckPageFlip();
    void ReturnToIdle();
    // One tick of timer 1.
    void OnTimer();

    // The clock "now" is read from; an empty function gives the tick count.
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    ULONGLONG Now() const;

    void DrawContent(QPainter* dc, const QRect& clientRect) override;
    bool IsRenderSuspended() override { return false; }

    // Accessors.
    CImage* GetWorkingImage() { return &m_workingImage; }
    CImage* GetSourceImage() { return &m_sourceImage; }
    const QImage* GetCacheDC() const { return m_cache.isNull() ? nullptr : &m_cache; }
    QWidget* GetChildWindow() const { return m_childWindow.data(); }
    void SetChildWindow(QWidget* window) { m_childWindow = window; }
    ULONGLONG GetLastActivity() const { return m_lastActivity; }
    void SetLastActivity(ULONGLONG tick) { m_lastActivity = tick; }
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom);
    double GetFitZoom() const { return m_fitZoom; }
    int GetFitWholeNext() const { return m_fitWholeNext; }
    void SetFitWholeNext(int flag) { m_fitWholeNext = flag; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    CFotoKennzeichnung* GetCurrentMarking() const { return m_currentMarking; }
    void SetCurrentMarking(CFotoKennzeichnung* marking) { m_currentMarking = marking; }
    int GetShowAllMarkings() const { return m_showAllMarkings; }
    void SetShowAllMarkings(int flag) { m_showAllMarkings = flag; }
    int GetCycleMarkings() const { return m_cycleMarkings; }
    void SetCycleMarkings(int flag) { m_cycleMarkings = flag; }
    int GetNotifyWhenIdle() const { return m_notifyWhenIdle; }
    void SetNotifyWhenIdle(int flag) { m_notifyWhenIdle = flag; }
    int GetHighlightMarking() const { return m_highlightMarking; }
    void SetHighlightMarking(int flag) { m_highlightMarking = flag; }
    CObject* GetMarkingProvider() const { return m_markingProvider; }
    void SetMarkingProvider(CObject* provider) { m_markingProvider = provider; }
    CString GetFileName() const { return m_fileName; }
    void SetFileName(const CString& fileName) { m_fileName = fileName; }
    CString GetSecondText() const { return m_secondText; }
    void SetSecondText(const CString& text) { m_secondText = text; }
    int GetBlurred() const { return m_blurred; }
    void SetBlurred(int flag) { m_blurred = flag; }
    int GetCacheSource() const { return m_cacheSource; }
    void SetCacheSource(int flag) { m_cacheSource = flag; }
    CPixwaOptions* GetOptions() const { return m_options; }
    void SetOptions(CPixwaOptions* options) { m_options = options; }
    int GetSpare1() const { return m_spare1; }
    void SetSpare1(int value) { m_spare1 = value; }
    int GetSpare2() const { return m_spare2; }
    void SetSpare2(int value) { m_spare2 = value; }
    int GetSpare3() const { return m_spare3; }
    void SetSpare3(int value) { m_spare3 = value; }

    int GetHorizontalOffset() const { return m_horizontalOffset; }
    int GetVerticalOffset() const { return m_verticalOffset; }
    int GetPictureWidth() const { return m_pictureWidth; }
    int GetPictureHeight() const { return m_pictureHeight; }
    int GetPageIndex() const { return m_pageIndex; }
    // The page the next LoadPicture shows.
    void SetPageIndex(int index) { m_pageIndex = index; }
    int GetPageCount() const { return m_pageCount; }
    double GetHorizontalResolution() const { return m_horizontalResolution; }
    double GetVerticalResolution() const { return m_verticalResolution; }
    bool IsTimerRunning() const { return m_timerPeriod > 0; }
    bool HasMouseCapture() const { return m_captured; }

protected:
    bool event(QEvent* event) override;
    // Space, Down and Up while no mouse interaction runs; the key is then handled as usual.
    virtual void PreTranslateMessage(QKeyEvent* event);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Every key reaches the picture, Tab included.
    bool focusNextPrevChild(bool /*next*/) override { return false; }

private:
    void DrawBackground(QPainter* dc);
    void PrepareScaledCache();
    void FitAfterLoad();
    void QueueBlur();
    void ZoomStep();
    void Turn(RotateFlipType type);
    void Redraw();
    void StartTimer(int period);
    void StopTimer();
    void Capture() { m_captured = true; }
    void ReleaseCapture() { m_captured = false; }
    void SetTemporaryCursor(Qt::CursorShape shape);

    double m_fitZoom = 1.0;
    ULONGLONG m_holdDeadline = 0;
    int m_horizontalOffset = 0;
    int m_verticalOffset = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    CImage m_workingImage;
    CImage m_sourceImage;
    int m_pageCount = 1;
    double m_horizontalResolution = 96.0;
    double m_verticalResolution = 96.0;
    CFotoKennzeichnung* m_currentMarking = nullptr;
    CObject* m_markingProvider = nullptr;
    int m_pageIndex = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    QImage m_cache;
    int m_cacheSource = 1;
    ULONGLONG m_lastActivity = 0;
    double m_zoom = 1.0;
    int m_fitWholeNext = 0;
    int m_state = Idle;
    int m_showAllMarkings = 0;
    int m_cycleMarkings = 1;
    int m_notifyWhenIdle = 1;
    int m_highlightMarking = 1;
    CString m_fileName;
    CString m_secondText;
    int m_spare1 = 0;
    int m_spare2 = 1;
    int m_spare3 = 10;
    int m_blurred = 1;
    CPixwaOptions* m_options = nullptr;
    QCursor m_savedCursor;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_timerPeriod = 0;
    QPointer<QWidget> m_childWindow;

    QTimer m_timer;
    Clock m_clock;
    bool m_captured = false;
    // A picture loaded before the first drawing has no client size to fit to yet.
    bool m_fitAtFirstDrawing = false;
};
