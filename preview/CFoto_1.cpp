/*
 * Switches a dockable pane between a picture page and a browser page and prints from whichever is
 * in use. ShowFile is the main way in: it stores the entry, label and menu, then sends pictures to
 * the viewer, addresses and previewable files to the browser, and the rest to a notice page.
 * m_nBrowserPage tells which page is up, m_strCurrentFile catches a repeated request, and
 * m_pDocumentEntry borrows a tree entry until its deletion is announced. Deletions and changes of
 * the marked entry can lead back to the empty page.
 */
#include "preview/CFoto_1.h"

#include "files/CFilename.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "platform/MessageBox.h"
#include "platform/RegisteredMessage.h"
#include "preview/CBitmapDisplay.h"
#include "preview/CPreview.h"
#include "preview/CjbNeueZeichnungAnzeigen.h"
#include "preview/NeighbourDocumentStepper.h"
#include "preview/OpenWithDesktop.h"
#include "preview/PreviewHost.h"
#include "text/ResourceText.h"
#include "tree/CJobList.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeNotifications.h"
#include "ui/ApplicationPrinter.h"
#include "ui/ControlCreation.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// Borrowed, not owned. The pane's constructor and destructor leave it alone, so whoever makes or
// deletes the pane sets it through SetDocumentViewPane.
CFoto_1* thePane = nullptr;

// One button: a click passes id to OnCommand, pictureId selects the image, tipId is the text
// resource of the tooltip.
struct ButtonRow
{
    UINT id;
    int pictureId;
    UINT tipId;
};

// The nine picture commands in the order of the button column.
const ButtonRow Buttons[9] = {
    {1000, 19702, 19703}, {1001, 19704, 19705}, {1002, 19706, 19707},
    {1003, 19708, 19709}, {1004, 19710, 19711}, {1005, 19712, 19713},
    {1006, 19714, 19715}, {1007, 19716, 19717}, {1008, 19718, 19719},
};

// The page that holds the viewer: the viewer's question for the neighbour document goes to the pane.
class PicturePage : public QWidget
{
public:
    PicturePage(QWidget* parent, std::function<int(int)> neighbour)
        : QWidget(parent), m_neighbour(std::move(neighbour))
    {
    }

protected:
    // Takes only the neighbour message and leaves other events to QWidget. The cast through
    // INT_PTR keeps the sign, so a direction of -1 arrives as -1; a result other than 0 marks the
    // message as handled.
    bool event(QEvent* event) override
    {
        if (event->type() != MessageEventType(CBitmapDisplay::NeighbourDocumentMessage))
            return QWidget::event(event);
        auto* message = static_cast<CMessageEvent*>(event);
        return m_neighbour(static_cast<int>(static_cast<INT_PTR>(message->WParam()))) != 0;
    }

private:
    std::function<int(int)> m_neighbour;
};

// A dot counts only behind the last slash of either kind: "a/b.tar.gz" gives ".gz", while
// "a.b/readme" has its dot at 1 and its slash at 3 and gives an empty name.
CString ExtensionWithDot(const CString& fileName)
{
    const QString name = fileName.q();
    const qsizetype slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    const qsizetype dot = name.lastIndexOf('.');
    return dot > slash ? CString(name.mid(dot)) : CString();
}

} // namespace

CFoto_1::CFoto_1(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent)
{
    auto* content = new QWidget(this);
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(243, 243, 243));
    content->setPalette(palette);
    auto* root = new QVBoxLayout(content);
    root->setContentsMargins(8, 8, 8, 8);
    m_pPages = new QStackedWidget(content);
    root->addWidget(m_pPages);

    m_pPicturePage =
        new PicturePage(m_pPages, [this](int direction) { return ShowNeighbourDocument(direction); });
    auto* pictureRow = new QHBoxLayout(m_pPicturePage);
    pictureRow->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    for (int index = 0; index < 9; ++index) {
        // The gaps before indexes 2, 4 and 7 split the column into 1000-1001, 1002-1003, 1004-1006
        // and 1007-1008.
        if (index == 2 || index == 4 || index == 7)
            column->addSpacing(12);
        QPushButton* button = CreateFlatButton(m_pPicturePage, static_cast<int>(Buttons[index].id), CString(),
                                               Buttons[index].pictureId);
        button->setFixedSize(18, 18);
        button->setToolTip(LoadResString(Buttons[index].tipId).q());
        const UINT id = Buttons[index].id;
        QObject::connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        column->addWidget(button);
        m_Buttons[index] = button;
    }
    column->addStretch(1);
    pictureRow->addLayout(column);
    m_pViewer = new CBitmapDisplay(m_pPicturePage);
    m_pViewer->setProperty("controlId", CBitmapDisplay::ChildId);
    m_pViewer->setMinimumSize(80, 80);
    m_pViewer->SetOptions(m_pOptions);
    pictureRow->addWidget(m_pViewer, 1);
    m_pPages->addWidget(m_pPicturePage);

    m_pBrowserPage = new QWidget(m_pPages);
    auto* browserColumn = new QVBoxLayout(m_pBrowserPage);
    browserColumn->setContentsMargins(0, 0, 0, 0);
    auto* topRow = new QHBoxLayout;
    m_pMenuButton = new QToolButton(m_pBrowserPage);
    m_pMenuButton->setText(LoadResString(19700).q());
    m_pMenuButton->setProperty("controlId", MenuButtonId);
    m_pMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_pMenuButton->setMinimumSize(80, 24);
    m_pMenuButton->setMaximumSize(120, 24);
    m_pLabel = new QLabel("-", m_pBrowserPage);
    m_pLabel->setProperty("controlId", LabelId);
    m_pLabel->setMinimumWidth(80);
    m_pLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    topRow->addWidget(m_pMenuButton);
    topRow->addSpacing(12);
    topRow->addWidget(m_pLabel, 1);
    browserColumn->addLayout(topRow);
    m_pBrowserArea = new QWidget(m_pBrowserPage);
    m_pBrowserArea->setMinimumSize(80, 80);
    auto* areaLayout = new QVBoxLayout(m_pBrowserArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    browserColumn->addWidget(m_pBrowserArea, 1);
    m_pPages->addWidget(m_pBrowserPage);
    setWidget(content);
    QObject::connect(m_pMenuButton, &QToolButton::triggered, this, [this](QAction* action) {
        // The command number travels in the action's "commandId" property. An action without one
        // yields 0 and goes to OnMenuCommand.
        const UINT id = action->property("commandId").toUInt();
        if (id == OpenCommandId)
            OnCommand(id);
        else
            OnMenuCommand(id);
    });

    // A browser that cannot be made here does not stop the pane: ShowBrowserPage tries again when
    // it switches pages.
    if (m_Browser.Create(m_pBrowserArea, BrowserId) == 1)
        areaLayout->addWidget(m_Browser.GetWindow());
    // Has to follow the creation of the nine buttons and the menu button, because ReloadTexts
    // writes to them.
    ReloadTexts();
    RegisterEntryDeletedNotify([this](CObject* entry, void*) { OnEntryDeleted(entry); }, this);
}

CFoto_1::~CFoto_1()
{
    // The registered lambda holds this pane's pointer and must not be called once the pane is
    // gone.
    UnregisterEntryDeletedNotify(this);
}

void CFoto_1::OnEntryDeleted(CObject* entry)
{
    if (!entry || entry != m_pDocumentEntry)
        return;
    // The entry's file is shown no longer once its project closed or the entry went. The empty page
    // follows once the deletion is over, unless another file was shown meanwhile.
    m_pDocumentEntry = nullptr;
    // The path is copied so that the delayed check can tell whether the view has changed since.
    // The pane is the timer's context object, so Qt drops the call if the pane is destroyed first.
    const CString gone = m_strCurrentFile;
    QTimer::singleShot(0, this, [this, gone] {
        if (!m_pDocumentEntry && m_strCurrentFile == gone)
            ShowNoDocument();
    });
}

void CFoto_1::ShowNoDocument()
{
    ShowEmptyDocument();
    // The information pane's text belonged to the document too.
    if (CPreview* information = GetInformationPane())
        information->ShowText(CString());
}

void CFoto_1::ShowEmptyDocument()
{
    ShowFile(BuildFilename(GetProgramFolder(), "empty.pdf"));
    // ShowFile returns early when the empty page is already up and then leaves the entry as it
    // was, so it is cleared here in either case.
    m_pDocumentEntry = nullptr;
    // The program's own empty page is no document of the user's: the label keeps its "-".
    SetLabelText("-");
}

void CFoto_1::ReloadTexts()
{
    CDockablePane::ReloadTexts();
    for (QPushButton* button : m_Buttons)
        button->setText(QString());
    // The assignment destroys the former menu together with its popup, so the button must get the
    // new popup below. That also displaces a menu set by RebuildCommandMenu until its next call.
    m_PaneMenu = std::make_unique<QMenu>();
    QMenu* popup = m_PaneMenu->addMenu("&BitmapDisplayWndDo");
    QAction* open = popup->addAction(LoadResString(19721).q());
    open->setProperty("commandId", OpenCommandId);
    m_pMenuButton->setText(LoadResString(19700).q());
    m_pMenuButton->setMenu(popup);
}

void CFoto_1::SetViewOptions(CPixwaOptions* options)
{
    // Null brings back the pane's own options. Other options are only pointed to, so they must
    // outlive their use by the pane and the viewer.
    m_pOptions = options ? options : &m_OwnOptions;
    m_pViewer->SetOptions(m_pOptions);
}

void CFoto_1::SetLabelText(CString fileName)
{
    m_pLabel->setText(fileName.q());
}

CString CFoto_1::GetLabelText() const
{
    return CString(m_pLabel->text());
}

QMenu* CFoto_1::GetMenuButtonMenu() const
{
    return m_pMenuButton->menu();
}

void CFoto_1::ShowFile(const CString& path, CObject* document)
{
    if (path == m_strCurrentFile && m_pViewer->GetPageIndex() == 0) {
        RefreshPicture();
        return;
    }
    m_pDocumentEntry = document;
    SetLabelText(path);
    // Must come after SetLabelText, because the menu is built from the path in the label.
    RebuildCommandMenu(document);
    m_pViewer->SetPageIndex(0);
    m_pViewer->SetFileName(path);

    const CFilename name(path);
    // Addresses are sorted out before the file tests. A missing file ends on the notice page
    // whatever its extension is.
    if (name.IsUrl())
        ShowNonImageFile(path);
    else if (name.Exists() && IsImageFile(path))
        ShowPicture(path);
    else if (name.Exists())
        ShowNonImageFile(path);
    else
        ShowNoticePage(path, LoadResString(19159), LoadResString(19726));

    RefreshPicture();
    // Together with page index 0 this lets a second call with the same path stop at a redraw.
    m_strCurrentFile = path;
    SendMessage(window(), RegisterWindowMessage("TORANDOCUMENTPREVIEWCHANGED"), 0, 0);
}

// Only the submenu of the first action goes on the button. It still belongs to m_CommandMenu,
// which therefore has to stay alive as long as the button shows it. Without such a submenu no new
// menu is set.
void CFoto_1::RebuildCommandMenu(CObject* entry)
{
    m_CommandMenu = std::make_unique<QMenu>();
    m_pOptions->BuildContextMenu(m_CommandMenu.get(), GetLabelText(), entry);
    const QList<QAction*> actions = m_CommandMenu->actions();
    QMenu* first = actions.isEmpty() ? nullptr : actions.first()->menu();
    if (!first)
        return;
    m_pMenuButton->setMenu(first);
}

bool CFoto_1::ShowsOrWillShow(const CObject* entry) const
{
    if (!entry)
        return false;
    if (entry == m_pDocumentEntry)
        return true;
    // A document or binder item that was selected has queued the showing of its file.
    const CJobList& jobs = GetJobList();
    for (int index = 0; index < jobs.GetCount(); ++index) {
        // Jobs of other types give null here and are passed over; entries are compared by address.
        auto* job = dynamic_cast<CjbNeueZeichnungAnzeigen*>(jobs.GetAt(index));
        if (job && job->GetDokument() == entry)
            return true;
    }
    return false;
}

void CFoto_1::OnMarkedEntryChanged()
{
    CTreeEntry* marked = GetCurrentTreeEntry();
    if (!ShowsOrWillShow(marked)) {
        // The queued showing goes first, otherwise it would run later and put its file over the
        // empty page.
        GetJobList().RemoveByName(CjbNeueZeichnungAnzeigen::JobName());
        ShowNoDocument();
    }
    RebuildCommandMenu(marked);
}

void CFoto_1::OnMenuCommand(UINT commandId)
{
    // The cast gives null when there is no document entry or it is no CTreeEntry, and the options
    // get that null.
    m_pOptions->OnMenuCommand(commandId, dynamic_cast<CTreeEntry*>(m_pDocumentEntry));
}

void CFoto_1::ShowInBrowser(const CString& path)
{
    NavigateBrowser(path);
    m_strBrowsedFile = path;
    // A page from outside replaces what was shown: the next ShowFile of that file loads it again.
    m_strCurrentFile = path;
}

void CFoto_1::NavigateBrowser(const CString& address)
{
    ShowBrowserPage();
    m_Browser.Navigate(address);
}

bool CFoto_1::IsImageFile(const CString& fileName)
{
    // The whole extension is compared with its dot and in capitals: "a.jpeg" becomes ".JPEG" and
    // matches, "a.tiff" becomes ".TIFF" and does not.
    const QString extension = ExtensionWithDot(fileName).q().toUpper();
    static const QStringList pictures = {".PNG", ".GIF", ".JPG", ".JPEG", ".BMP", ".TIF"};
    return pictures.contains(extension);
}

bool CFoto_1::IsQuickViewFile(const CString& fileName)
{
    const QString extension = ExtensionWithDot(fileName).q().toUpper();
    return m_pOptions->GetShownExtensions().q().toUpper().contains(extension);
}

void CFoto_1::ShowNonImageFile(const CString& fileName)
{
    if (CFilename(fileName).IsUrl()) {
        BrowseFile(fileName);
        return;
    }
    CString copy = fileName;
    // The look-up runs first because it may replace the name in copy by that of a preview.
    // fileName stays unchanged, so the extension test and the notice page use the document's own
    // name.
    if (FindPreviewFile(copy) || IsQuickViewFile(fileName)) {
        BrowseFile(copy);
        return;
    }
    ShowNoticePage(fileName, LoadResString(19159), LoadResString(19722));
}

void CFoto_1::BrowseFile(CString fileName)
{
    ShowBrowserPage();
    if (CFilename(fileName).IsUrl()) {
        NavigateBrowser(fileName);
        m_strBrowsedFile = fileName;
        return;
    }
    FindPreviewFile(fileName);
    // What follows the first "#" is cut off before the extension is tested: "help.htm#top" becomes
    // "help.htm".
    const qsizetype hash = fileName.q().indexOf('#');
    if (hash >= 0)
        fileName = CString(fileName.q().left(hash));
    CFilename name(fileName);
    // Web pages are opened under their own path, so links relative to their folder still resolve.
    if (name.HasExtension("htm") || name.HasExtension("html") || name.HasExtension("php")) {
        NavigateBrowser(fileName);
        m_strBrowsedFile = fileName;
        return;
    }
    if (!name.Exists())
        return;
    CFilename copy;
    // The copy takes over the extension, so the browser can still tell the kind of file, and the
    // original is not the file it opens.
    copy.SetTempName(name.GetExtension());
    name.CopyTo(copy, 0);
    NavigateBrowser(copy);
    // The copy goes in a few seconds: what is printed is read from the file itself.
    m_strBrowsedFile = fileName;
    copy.Remove(5000);
}

// Does nothing while the browser page is already up. The flag it sets is also what PrintPicture
// goes by, so page switches have to run through here and ShowPicture.
void CFoto_1::ShowBrowserPage()
{
    if (m_nBrowserPage)
        return;
    m_nBrowserPage = 1;
    if (!m_Browser.IsReady() && m_Browser.Create(m_pBrowserArea, BrowserId) == 1)
        m_pBrowserArea->layout()->addWidget(m_Browser.GetWindow());
    if (QWidget* window = m_Browser.GetWindow())
        window->show();
    m_pPages->setCurrentWidget(m_pBrowserPage);
}

void CFoto_1::ShowPicture(const CString& fileName)
{
    if (m_nBrowserPage) {
        m_nBrowserPage = 0;
        m_pPages->setCurrentWidget(m_pPicturePage);
    }
    // The former picture and its caches go before the new one is loaded, so nothing of it is left
    // if loading fails.
    ResetDisplay();
    m_pViewer->LoadPicture(fileName, nullptr, 0);
}

void CFoto_1::RefreshPicture()
{
    // repaint draws before it returns, where update would wait for the event loop.
    m_pViewer->SetUpdateFlag();
    m_pViewer->repaint();
}

void CFoto_1::ClearDisplay()
{
    ResetDisplay();
}

// Destroys the working image first and then the caches made for it. With no working image it
// returns at once and leaves the caches, activity time and state untouched.
void CFoto_1::ResetDisplay()
{
    CImage* picture = m_pViewer->GetWorkingImage();
    if (picture->IsNull())
        return;
    picture->Destroy();
    m_pViewer->DropCacheDC();
    m_pViewer->DropCache();
    m_pViewer->SetLastActivity(m_pViewer->Now());
    m_pViewer->SetState(CBitmapDisplay::Idle);
}

void CFoto_1::ToggleFitToWindow()
{
    m_bFitToWindow = !m_bFitToWindow;
    m_pViewer->ToggleFit();
}

bool CFoto_1::OnCommand(UINT commandId)
{
    if (commandId == OpenCommandId) {
        // The label supplies the path, not m_strCurrentFile. An office document found beside a
        // shown PDF is opened in its place. The command counts as handled even if neither file was
        // there to open.
        const CString shown = GetLabelText();
        const CString original = FindOfficeOriginal(shown);
        if (!original.IsEmpty())
            OpenWithDesktop(original);
        else if (CFilename(shown).Exists())
            OpenWithDesktop(shown);
        SetLabelText(CString());
        return true;
    }
    return m_pViewer->OnCommand(commandId);
}

void CFoto_1::NextPage()
{
    m_pViewer->NextPage();
}
void CFoto_1::PreviousPage()
{
    m_pViewer->PreviousPage();
}
void CFoto_1::FitWidth()
{
    m_pViewer->FitWidth();
}
void CFoto_1::FitHeight()
{
    m_pViewer->FitPage();
}
void CFoto_1::RotateLeft90()
{
    m_pViewer->RotateLeft();
}
void CFoto_1::RotateRight90()
{
    m_pViewer->RotateRight();
}
void CFoto_1::Rotate180()
{
    m_pViewer->Rotate180();
}
void CFoto_1::MirrorVertical()
{
    m_pViewer->MirrorLeftRight();
}
void CFoto_1::MirrorHorizontal()
{
    m_pViewer->FlipUpsideDown();
}

bool CFoto_1::CanGoToNextPage() const
{
    return m_pViewer->HasNextPage();
}

bool CFoto_1::CanGoToPreviousPage() const
{
    return m_pViewer->HasPreviousPage();
}

namespace {

// Whether a print job can reach something: a printer of the system that exists, or a named PDF file.
bool HasPrintDevice(const QPrinter& printer)
{
    // PDF output needs no device, only a file name. Otherwise the name is looked up in the system,
    // since a printer can still carry the name of one that no longer exists.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty() && !QPrinterInfo::printerInfo(printer.printerName()).isNull();
}

// Pages are rendered at most this fine: a finer printer gets them scaled up.
constexpr int MaxRenderDpi = 300;

// The pages of what the pane shows, each as a picture made for the size it is printed at.
class PrintSource
{
public:
    // Virtual because PrintPicture deletes its source through a pointer to this base class.
    virtual ~PrintSource() = default;
    virtual int PageCount() const = 0;
    // The page's proportions.
    virtual QSizeF PageSize(int page) const = 0;
    virtual QImage Render(int page, const QSize& pixels) const = 0;
};

class PicturePrintSource : public PrintSource
{
public:
    explicit PicturePrintSource(const QImage& picture) : m_Picture(picture) {}
    int PageCount() const override { return m_Picture.isNull() ? 0 : 1; }
    QSizeF PageSize(int) const override { return m_Picture.size(); }
    // The wanted size is ignored: the picture is returned in full and the painter scales it into
    // the target rectangle.
    QImage Render(int, const QSize&) const override { return m_Picture; }

private:
    QImage m_Picture;
};

class PdfPrintSource : public PrintSource
{
public:
    explicit PdfPrintSource(const QString& path)
    {
        // After a failed load the status is not Ready, so PageCount gives 0 and PrintPicture stops
        // before it starts the painter.
        if (m_Pdf.load(path) != QPdfDocument::Error::None)
            m_Pdf.close();
    }
    int PageCount() const override
    {
        return m_Pdf.status() == QPdfDocument::Status::Ready ? m_Pdf.pageCount() : 0;
    }
    QSizeF PageSize(int page) const override { return m_Pdf.pagePointSize(page); }
    QImage Render(int page, const QSize& pixels) const override
    {
        QImage image = m_Pdf.render(page, pixels);
        if (image.isNull())
            return image;
        // A page without a background of its own is paper-white, not transparent.
        QImage paper(image.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        // The unnamed painter ends with this statement, so paper is no longer being painted on
        // when it is returned.
        QPainter(&paper).drawImage(0, 0, image);
        return paper;
    }

private:
    // Mutable so that the const Render can call the document's render.
    mutable QPdfDocument m_Pdf;
};

// The largest rectangle of the page's proportions inside the area, centred in it.
QRectF FittedInto(const QSizeF& page, const QRectF& area)
{
    // A page without an area has no proportions and gets the whole area. Otherwise a 200 x 100
    // page in a 1000 x 1000 area becomes 1000 x 500, with 250 left free above and below.
    if (page.isEmpty())
        return area;
    const QSizeF size = page.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.left() + (area.width() - size.width()) / 2,
                  area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace

void CFoto_1::SetPrinter(std::unique_ptr<QPrinter> printer)
{
    // The former printer is deleted. After null, the next call of Printer makes a default one
    // again.
    m_pPrinter = std::move(printer);
}

QPrinter& CFoto_1::Printer()
{
    if (!m_pPrinter) {
        // A pane prints also without a system printer: then into a file the print dialog asks for.
        m_pPrinter = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter());
        m_pPrinter->setPrintRange(QPrinter::AllPages);
        // Applied once, when the printer is made here; a printer handed to SetPrinter keeps its
        // own settings.
        ApplyApplicationPrinterDefaults(*m_pPrinter);
    }
    return *m_pPrinter;
}

void CFoto_1::PrintPicture(QPrinter* printer)
{
    if (!printer)
        printer = &Printer();
    // Without a printer of the system Qt makes a PDF printer; it prints only once a file was chosen.
    if (!HasPrintDevice(*printer)) {
        AfxMessageBox(LoadResString(19724), MB_OK);
        return;
    }
    // The viewer keeps its last picture while the browser page is shown: what is printed is chosen by
    // the page in use.
    std::unique_ptr<PrintSource> source;
    if (m_nBrowserPage) {
        const QFileInfo shown(m_strBrowsedFile.q());
        if (shown.suffix().compare("pdf", Qt::CaseInsensitive) == 0 && shown.isFile())
            source = std::make_unique<PdfPrintSource>(shown.filePath());
    } else if (CImage* picture = m_pViewer->GetSourceImage();
               !picture->IsNull() && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
        // Takes the source image, not the working image that the smoothing job blurs.
        source = std::make_unique<PicturePrintSource>(picture->GetImage());
    }
    // Leaves silently when there is nothing to print: an HTML page, no picture, or a PDF that did
    // not load.
    if (!source || source->PageCount() == 0)
        return;
    printer->setDocName(LoadResString(19701).q());
    QPainter painter;
    if (!painter.begin(printer))
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Only the size is taken. The painter's origin already lies at the corner of the printable
    // area, so adding the margins would shift the page.
    const QRectF area(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size());
    // At 600 dpi the factor is 300 / 600 = 0.5, so a target 4000 pixels wide is rendered 2000 wide
    // and stretched when drawn. At 150 dpi it stays 1.0.
    const double renderScale =
        std::min(1.0, static_cast<double>(MaxRenderDpi) / std::max(1, printer->resolution()));
    // A printer that cannot make copies itself (a PDF file) gets the pages once per copy.
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    // begin has already opened the first sheet, so newPage is called before each later page, also
    // across copies. Two copies of three pages come out as 1 2 3 1 2 3.
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 0; page < source->PageCount(); ++page) {
            if (!first && !printer->newPage()) {
                painter.end();
                return;
            }
            first = false;
            const QRectF target = FittedInto(source->PageSize(page), area);
            // expandedTo keeps each side at 1 pixel or more, even when a very narrow page rounds
            // down to 0.
            const QImage image =
                source->Render(page, (target.size() * renderScale).toSize().expandedTo(QSize(1, 1)));
            if (!image.isNull())
                painter.drawImage(target, image);
        }
    }
    painter.end();
}

int CFoto_1::ShowNeighbourDocument(int direction)
{
    PreviewHost* host = GetPreviewHost();
    ProjectTreeNavigator* tree = host ? host->ProjectTree() : nullptr;
    if (!tree)
        return 0;
    // The step starts from the entry whose file is shown and falls back to the marked tree entry
    // when there is none. Without a host or tree the result is 0, which both event handlers report
    // as not handled.
    CTreeEntry* start = dynamic_cast<CTreeEntry*>(m_pDocumentEntry);
    if (!start)
        start = GetCurrentTreeEntry();
    return StepToNeighbourDocument(*tree, start, direction);
}

// Handles the same message as PicturePage, for the case that it is sent to the pane itself.
bool CFoto_1::event(QEvent* event)
{
    if (event->type() == MessageEventType(CBitmapDisplay::NeighbourDocumentMessage)) {
        auto* message = static_cast<CMessageEvent*>(event);
        return ShowNeighbourDocument(static_cast<int>(static_cast<INT_PTR>(message->WParam()))) != 0;
    }
    return CDockablePane::event(event);
}

CFoto_1* GetDocumentViewPane()
{
    return thePane;
}

void SetDocumentViewPane(CFoto_1* pane)
{
    thePane = pane;
}

void InitDocumentViewPanePointer()
{
    thePane = nullptr;
}
