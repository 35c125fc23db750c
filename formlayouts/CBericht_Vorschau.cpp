/*
 * Runs the preview entry around the one report it owns. Selecting the entry leads to SetupReport,
 * which empties the report, sends a CSetup_Bericht request upwards to have it filled and renders
 * it into the preview lines. Copying, the page properties and the placeholders read the same
 * report later, so they show what the last setup left in it. Serialize itself does not write the
 * report, so a loaded entry has an empty one until it is set up.
 */
#include "formlayouts/CBericht_Vorschau.h"

#include "formlayouts/CSetup_Bericht.h"
#include "formlayouts/DefinitionValueText.h"
#include "formlayouts/FormLayoutCommands.h"
#include "formlayouts/FormLayoutsHost.h"
#include "platform/CArchive.h"
#include "platform/CCmdUI.h"
#include "platform/ClipboardFormats.h"
#include "reports/CBericht.h"
#include "resources/StringTable.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

IMPLEMENT_SERIAL(CBericht_Vorschau, CTreeEntry, 1)

namespace {

QMenu* gPreviewMenu = nullptr;

constexpr UINT kPrintCommand = 57607;

} // namespace

// Called from a constructor, CreateReport is this class's own version, even when the object being
// built is of a derived class.
CBericht_Vorschau::CBericht_Vorschau() : m_Bezeichnung(StringTableText(10543)), m_Report(CreateReport()) {}

CBericht_Vorschau::~CBericht_Vorschau()
{
    delete m_Report;
}

void CBericht_Vorschau::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        switch (m_StoreVersion) {
        case 1:
            archive << 1;
            break;
        case 2:
        case 3:
            StoreElementHead(this, archive, m_StoreVersion);
            archive << m_Bezeichnung;
            break;
        case 4:
            StoreElementHead(this, archive, 4);
            break;
        default:
            break;
        }
        return;
    }
    const int schema = LoadElementSchema(this, archive, CurrentSchema, m_StoreVersion);
    if (schema == 1)
        return;
    ReadDataNote(archive);
    if (schema == 2 || schema == 3) {
        // Schemas 2 and 3 carry the title. It has to be read to bring the archive to the next
        // object, but the entry keeps the title from the string table.
        CString dropped;
        archive >> dropped;
    }
}

UINT CBericht_Vorschau::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("Bericht_Vorschau_xml");
}

int CBericht_Vorschau::GetImageIndex()
{
    return g_nImage1095;
}

void CBericht_Vorschau::ResetToDefaults()
{
    delete m_Report;
    // Cleared before the new report is made: if CreateReport throws, the destructor must not
    // delete the old one a second time.
    m_Report = nullptr;
    m_Bezeichnung = StringTableText(10543);
    m_SecondText.Empty();
    m_Report = CreateReport();
    SetDataNote(nullptr);
}

void CBericht_Vorschau::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertDefinitionEntryIntoTree(this, treeControl, parentItem, expand);
}

void CBericht_Vorschau::OnSelect()
{
    SetupReport();
    CTreeEntry::OnSelect();
}

void CBericht_Vorschau::SetupReport()
{
    // An existing report is emptied, not replaced, so a pointer taken from GetReport earlier still
    // points to the live report after a new selection.
    if (m_Report)
        m_Report->Clear();
    else
        m_Report = CreateReport();
    CSetup_Bericht request;
    request.SetReport(m_Report);
    request.SetText(m_Bezeichnung);
    // Must come before the rendering below: until the request has gone round, the report is empty.
    AcceptToTop(&request);
    m_PreviewLines.RemoveAll();
    m_Report->RenderTextLines(&m_PreviewLines, 0);
}

// The two commands appear here, in OnTreeCommand and in OnUpdateTreeCommand; a new one has to be
// added in all three places.
QMenu* CBericht_Vorschau::GetContextMenu()
{
    return LoadClassMenu(gPreviewMenu, 10545, {{2001, 2001}, {13001, 13001}});
}

int CBericht_Vorschau::OnTreeCommand(UINT commandId)
{
    if (commandId == 2001) {
        CopyToClipboard();
        return 1;
    }
    if (commandId == 13001) {
        Print();
        return 1;
    }
    return 0;
}

int CBericht_Vorschau::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    if (commandId != 2001 && commandId != 13001)
        return 0;
    // A null state is only a question whether the command belongs to this entry; the answer is 1
    // all the same.
    if (commandState)
        commandState->Enable(TRUE);
    return 1;
}

void CBericht_Vorschau::CopyToClipboard()
{
    // Qt has a clipboard only with a QGuiApplication, so under a plain QCoreApplication nothing is
    // copied. Leaving here, before the QMimeData is made, also leaves nothing to free.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !m_Report)
        return;
    auto* data = new QMimeData;
    CString rtf;
    m_Report->RenderRtf(rtf);
    if (!rtf.IsEmpty())
        data->setData("text/rtf", QString(rtf).toUtf8());
    CStringArray lines;
    m_Report->RenderTextLines(&lines, 1);
    QString text;
    for (int i = 0; i < lines.GetSize(); ++i)
        text += QString(lines.GetAt(i)) + "\n";
    if (!text.isEmpty())
        data->setText(text);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

int CBericht_Vorschau::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CBericht_Vorschau>(data, this) ? 1 : 0;
}

// Without a report both page values are "0"; an unknown name gives an empty text.
CString CBericht_Vorschau::GetPropertyValue(const CString& name)
{
    if (name == "Seite")
        return CString(QString::number(m_Report ? m_Report->GetCurrentPage() : 0));
    if (name == "Seiten")
        return CString(QString::number(m_Report ? m_Report->GetPageCount() : 0));
    if (name == "DataNoteId")
        return DataNoteIdText(this);
    return CString();
}

CString CBericht_Vorschau::ReplacePlaceholders(const CString& text)
{
    QString result = text;
    // The closing bracket is part of the pattern, so "[Seite]" does not touch "[Seiten]". On page
    // 2 of 5, "Seite [Seite] von [Seiten]" becomes "Seite 2 von 5".
    result.replace("[Seite]", GetPropertyValue("Seite"));
    result.replace("[Seiten]", GetPropertyValue("Seiten"));
    return CString(result);
}

int CBericht_Vorschau::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    AppendDefinitionElement(this, parentNode, elementName);
    return 1;
}

int CBericht_Vorschau::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    ReadDataNoteIdAttribute(this, element);
    SetParentWhileLoading(parent);
    return 1;
}

CBericht_Vorschau* CBericht_Vorschau::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CBericht_Vorschau>(
        data, RegisterClipboardFormat("Bericht_Vorschau_xml"), "Bericht_Vorschau", parent);
}

void CBericht_Vorschau::SetReport(CBericht* report)
{
    // Setting the report already held must do nothing, or the delete below would leave m_Report
    // pointing to freed memory.
    if (report == m_Report)
        return;
    delete m_Report;
    m_Report = report;
}

CBericht* CBericht_Vorschau::CreateReport()
{
    return new CBericht;
}

void CBericht_Vorschau::Print()
{
    if (FormLayoutsHost* host = GetFormLayoutsHost())
        host->SendCommand(kPrintCommand);
}

int CBericht_Vorschau::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}
