/*
 * Builds a prompt from a template file and the recognised text of the marked document, then copies
 * it or hands it to a worker thread for the local AI server. Both buttons go through
 * BuildTemplatePrompt, which may run text recognition first. An analysis takes a job off to the
 * thread, and its outcome comes back as a WM_KITEMPLATERESULT event, handled on the pane's own
 * thread. m_running spans the time from start to result and keeps a second analysis from starting.
 * The list is filled from the text files of the configured folder, and a timer keeps the buttons
 * in step with the project tree.
 */
#include "capture/CScripte.h"

#include "capture/CNewKiPromptDialog.h"
#include "capture/COllamaResultFrame.h"
#include "capture/CScripteinfoListCtrl.h"
#include "capture/CaptureHost.h"
#include "capture/CaptureMessages.h"
#include "capture/KiTemplateFile.h"
#include "capture/KiTemplateJob.h"
#include "capture/OllamaClient.h"
#include "files/CFilename.h"
#include "files/PathSeparator.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "preview/NeighbourDocumentStepper.h"
#include "text/ResourceText.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CTransparentStatic.h"
#include "ui/ControlCreation.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <system_error>
#include <thread>

namespace {

// Not owned, and the pane's destructor does not reset it: whoever publishes the pane has to set
// null before the pane goes.
CScripte* thePane = nullptr;
// Shared by all panes and read at each start of an analysis; while empty, StartDetachedThread is
// used.
CScripte::ThreadStarter theThreadStarter;

const char* const recognisedFlag = "wurde_mit_Texterkennung_bearbeitet";

bool IsRecognised(CTreeEntry* document)
{
    return document->GetPropertyValue(recognisedFlag) == "1";
}

// The document or one of its follow-on pages still lacks its recognised text.
bool NeedsRecognition(CTreeEntry* document)
{
    // The document itself is tested first, so its pages are walked only when it already has its
    // text.
    if (!IsRecognised(document))
        return true;
    bool missing = false;
    CTreeEntry::ForEachDescendant(document, [&](CTreeEntry* entry) {
        if (IsDocumentFileEntry(entry) && !IsRecognised(entry))
            missing = true;
        // False from the first page without text on: one is enough for the answer.
        return !missing;
    });
    return missing;
}

// Nobody joins the thread, so the pane can close during a long analysis. The std::thread
// constructor throws std::system_error when no thread can be made, which StartTemplateAnalysis
// catches.
void StartDetachedThread(KiTemplateJob* job)
{
    std::thread(RunKiTemplateWorker, job).detach();
}

} // namespace

// The pane's client area: grey, with its controls laid out whenever it is sized.
class CScripte::Content : public QWidget
{
public:
    Content(CScripte* pane, QWidget* parent) : QWidget(parent), m_Pane(pane) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    }

    // Uses the pane's list without a null check, so the controls must exist before this widget is
    // first sized.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (width() <= 0 || height() <= 0)
            return;
        RECT area{0, 0, width(), height()};
        m_Pane->m_Layout.SetRect(this, &area);
        CScripteinfoListCtrl* list = m_Pane->m_List;
        // The single column takes the full visible width; at 20 pixels or less the old width
        // stays.
        if (list->viewport()->width() > 20)
            list->setColumnWidth(0, list->viewport()->width());
        InvalidateWindowAndChildren(this);
    }

private:
    CScripte* m_Pane;
};

CScripte::CScripte(QWidget* parent)
    : CDockablePane(PaneId, CaptionId, parent), m_Receiver(std::make_shared<KiTemplateReceiver>(this))
{
    auto* content = new Content(this, this);
    m_Layout.SetMargins(6, 6, 6, 6);
    m_Layout.SetSpacing(6);

    m_Label = CTransparentStatic::CreateText(content, IDC_LABEL, LoadResString(11143));
    m_List = new CScripteinfoListCtrl(this, content);
    // The list gets its id separately, and it must have it before the loop below looks the
    // controls up by id to set their font.
    SetDlgCtrlID(m_List, CScripteinfoListCtrl::ControlId);
    m_CopyButton = CreateFlatButton(content, IDC_COPY, LoadResString(11144));
    m_AnalyseButton = CreateFlatButton(content, IDC_ANALYSE, LoadResString(11146));
    m_NewButton = CreateFlatButton(content, IDC_NEW, LoadResString(11150));
    for (int id :
         {int(IDC_LABEL), CScripteinfoListCtrl::ControlId, int(IDC_COPY), int(IDC_ANALYSE), int(IDC_NEW)})
        SetDlgItemScaledFont(content, id, false);
    m_CopyButton->setToolTip(LoadResString(11145).q());
    m_AnalyseButton->setToolTip(LoadResString(11147).q());
    m_NewButton->setToolTip(LoadResString(11151).q());

    m_Layout.AddItem(new CLayoutWnd(m_Label, 80, 9999, 18, 18, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutWnd(m_List, 80, 9999, 130, 9999, 0, 1.0, 1.0));
    auto* buttons = new CHorizontalLayout;
    buttons->SetSpacing(8);
    buttons->SetMargins(0, 2, 0, 2);
    buttons->AddItem(new CLayoutWnd(m_CopyButton, 100, 150, 24, 24, 0, 1.0, 1.0));
    buttons->AddItem(new CLayoutWnd(m_AnalyseButton, 120, 175, 24, 24, 0, 1.0, 1.0));
    buttons->AddItem(new CLayoutWnd(m_NewButton, 60, 90, 24, 24, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutLayout(buttons));
    // Comes after the controls and the layout are complete, because sizing the content uses both.
    setWidget(content);

    connect(m_CopyButton, &QPushButton::clicked, this, [this] { CopyTemplatePrompt(); });
    connect(m_AnalyseButton, &QPushButton::clicked, this, [this] { AnalyseWithTemplate(); });
    connect(m_NewButton, &QPushButton::clicked, this, [this] { NewTemplate(); });
    connect(m_List, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateCommandStates(); });

    // The buttons follow the marked entry of the project tree, which changes elsewhere.
    m_CommandUpdate = new QTimer(this);
    m_CommandUpdate->setInterval(250);
    connect(m_CommandUpdate, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
    m_CommandUpdate->start();
    UpdateCommandStates();
}

CScripte::~CScripte()
{
    // Jobs carry this receiver too, so a worker can still be running when the pane goes; the
    // receiver is told before the pane's members are destroyed.
    m_Receiver->Forget();
}

// Reads the folder anew each time and drops the selection with the old rows; callers that want a
// template marked afterwards call SelectByName.
void CScripte::RefreshList()
{
    ++m_nRefreshCount;
    // A hidden pane keeps its old rows, though the request has been counted. isHidden is not the
    // opposite of isVisible: a pane that is merely inside an invisible parent is still refilled.
    if (isHidden())
        return;
    m_List->DeleteAllItems();
    const CString setting = theOptions.PythonScriptVerzeichnis;
    if (setting.IsEmpty()) {
        UpdateCommandStates();
        return;
    }
    const CString folder = WithTrailingSeparator(setting);
    for (const QString& name : FsListFolder(folder)) {
        // The extension counts in any letter case, so "Brief.TXT" is listed as well.
        if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) || FsPathType(folder + name) == 2)
            continue;
        // Cuts at the last dot only: "Brief.v2.txt" appears as "Brief.v2". KiTemplatePath later
        // turns this name back into the file's path.
        m_List->InsertItem(m_List->GetItemCount(), CString(name.left(name.lastIndexOf('.'))));
    }
    m_List->SortByColumn(0, 1);
    UpdateCommandStates();
}

void CScripte::ReloadTexts()
{
    ReloadCaption();
    m_Label->setText(LoadResString(11143).q());
    m_CopyButton->setText(LoadResString(11144).q());
    m_AnalyseButton->setText(LoadResString(11146).q());
    m_NewButton->setText(LoadResString(11150).q());
    if (m_List->columnCount() > 0)
        m_List->headerItem()->setText(0, LoadResString(11098).q());
}

bool CScripte::CanUseTemplate() const
{
    return IsDocumentFileEntry(GetCurrentTreeEntry()) && !m_List->GetSelectedName().IsEmpty();
}

// Clears the three results first, so after an early false they are empty. Can take long and let
// other events run when recognition is needed, so callers must not rely on state they read before
// the call.
bool CScripte::BuildTemplatePrompt(CString& prompt, CString& templateName, CString& documentDesignation)
{
    prompt.Empty();
    templateName.Empty();
    documentDesignation.Empty();
    CTreeEntry* document = GetCurrentTreeEntry();
    const CString name = m_List->GetSelectedName();
    if (!IsDocumentFileEntry(document) || name.IsEmpty())
        return false;

    CaptureHost* host = GetCaptureHost();
    // Without a host there is no recognition, and the prompt is built with an empty document text.
    if (NeedsRecognition(document) && host) {
        host->OcrUnrecognizedDocuments(document, true);
        // The recognition lets window events through; the document may have gone meanwhile.
        if (GetCurrentTreeEntry() != document)
            return false;
    }

    const CFilename path(KiTemplatePath(KiTemplateFolder(), name));
    CString text;
    if (!path.Exists() || !path.ReadTextFile(text))
        return false;
    const CString documentText = host ? host->GetDocumentOcrText(document) : CString();
    // Each "#Text#" is replaced. A template without it gets the text after a blank line:
    // "Summarise" and "ABC" give "Summarise", an empty line, then "ABC". With no text, such a
    // template stays as it is.
    if (text.Find("#Text#") >= 0)
        text.Replace("#Text#", documentText);
    else if (!documentText.IsEmpty())
        text += "\r\n\r\n" + documentText;

    // A template of blanks alone ends up empty here and counts as no prompt.
    prompt = text.Trim();
    templateName = name;
    documentDesignation = document->GetPropertyValue("Bezeichnung");
    return !prompt.IsEmpty();
}

void CScripte::CopyTemplatePrompt()
{
    CString prompt, templateName, designation;
    if (!BuildTemplatePrompt(prompt, templateName, designation))
        return;
    CopyUnicodeTextToClipboard(prompt);
    CString information;
    information.Format(
        "Der KI-Prompt für die Vorlage '%s' wurde in die Zwischenablage kopiert.\n\nWechseln Sie "
        "nun in einen KI-Chat, fügen Sie den Inhalt der Zwischenablage dort ein (Strg+V) und "
        "aktivieren Sie die KI.",
        templateName);
    AfxMessageBox(information, MB_ICONINFORMATION);
}

void CScripte::AnalyseWithTemplate()
{
    CString prompt, templateName, designation;
    if (!BuildTemplatePrompt(prompt, templateName, designation))
        return;
    // Tested after the prompt is built, since recognition lets events through and another analysis
    // may have begun in the meantime. The context menu can also get here while one runs, as it
    // does not look at m_running.
    if (m_running)
        return;
    StartTemplateAnalysis(prompt, templateName, designation);
}

void CScripte::StartTemplateAnalysis(const CString& prompt, const CString& templateName,
                                     const CString& documentDesignation)
{
    m_running = true;
    CString model = theOptions.KiOllamaModel;
    model.Trim();
    if (model.IsEmpty())
        model = defaultOllamaModel;
    auto job = std::make_unique<KiTemplateJob>();
    job->prompt = prompt;
    job->templateName = templateName;
    job->documentDesignation = documentDesignation;
    job->model = model;
    job->window = m_Receiver;
    try {
        // The job is passed as a plain pointer and released only once the start has succeeded. If
        // the starter throws, release is not reached and the job is still owned here. After a
        // start it must not be touched, because the worker may already be done with it.
        if (theThreadStarter)
            theThreadStarter(job.get());
        else
            StartDetachedThread(job.get());
        // The thread owns the job from here on.
        job.release();
    } catch (const std::system_error& failure) {
        // No result message will come: the pane is free for the next analysis.
        m_running = false;
        DeleteKiTemplateJob(job);
        AfxMessageBox(CString("Die KI-Analyse konnte nicht gestartet werden.\n") + CString(failure.what()),
                      MB_ICONERROR);
    }
    UpdateCommandStates();
}

bool CScripte::event(QEvent* event)
{
    if (event->type() == MessageEventType(WM_KITEMPLATERESULT)) {
        OnKiTemplateResult(event);
        return true;
    }
    return CDockablePane::event(event);
}

void CScripte::OnKiTemplateResult(QEvent* event)
{
    // TakeRecord moves the record out of the event, so it is freed here even when the event is
    // destroyed later.
    auto* message = dynamic_cast<CRecordMessageEvent<KiTemplateResult>*>(event);
    std::unique_ptr<KiTemplateResult> result = message ? message->TakeRecord() : nullptr;
    // Cleared before anything else, even for an event without a record; otherwise the pane would
    // refuse analyses for good. It also precedes the message box, which waits for the user.
    m_running = false;
    UpdateCommandStates();
    if (!result)
        return;
    if (!result->success) {
        AfxMessageBox(result->errorText, MB_ICONERROR);
    } else {
        CString title;
        title.Format("Ollama Analyse-Ergebnis (%s - %s)", result->templateName, result->model);
        OpenKiResultWindow(title, result->answer);
    }
    DeleteKiTemplateResult(result);
}

void CScripte::NewTemplate()
{
    const CString folder = KiTemplateFolderTrimmed();
    if (folder.IsEmpty()) {
        AfxMessageBox("Bitte konfigurieren Sie zuerst das Script-Verzeichnis in den Optionen.",
                      MB_ICONINFORMATION);
        return;
    }
    CNewKiPromptDialog dialog(folder, window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new file gets its row only through the refill, so the selection by name has to follow
    // it.
    RefreshList();
    m_List->SelectByName(dialog.GetSavedName());
}

// Runs four times a second from the timer as well, so it must stay cheap. Copying remains possible
// during an analysis; only a second analysis is held back.
void CScripte::UpdateCommandStates()
{
    const bool usable = CanUseTemplate();
    m_CopyButton->setEnabled(usable);
    m_AnalyseButton->setEnabled(usable && !m_running);
    m_NewButton->setEnabled(true);
}

QPushButton* CScripte::GetButton(int controlId) const
{
    switch (controlId) {
    case IDC_COPY:
        return m_CopyButton;
    case IDC_ANALYSE:
        return m_AnalyseButton;
    case IDC_NEW:
        return m_NewButton;
    default:
        return nullptr;
    }
}

void CScripte::SetThreadStarter(ThreadStarter starter)
{
    theThreadStarter = std::move(starter);
}

CScripte* GetPromptTemplatePane()
{
    return thePane;
}

void SetPromptTemplatePane(CScripte* pane)
{
    thePane = pane;
}
