#include "exchange/CExport.h"

#include "exchange/CDateiInfo.h"
#include "exchange/CExport_AddExportfield.h"
#include "exchange/CExport_Feld.h"
#include "exchange/ExchangeArchive.h"
#include "tree/ChildLists.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExchangePaste.h"
#include "exchange/ExportVisitorTypeIds.h"
#include "tree/DefinitionEntryOperations.h"
#include "tree/DefinitionEntryCreators.h"
#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "text/ResourceText.h"
#include "tree/CDataNote.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/ElementArchive.h"
#include "tree/ElementFields.h"
#include "tree/TreeEntryXml.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CExport, CTreeEntry, 1)

namespace {

const char* const kFormat = "Export_xml";
const char* const kFieldList = "Export-Feld";
const char* const kFieldElement = "Export_Feld";
constexpr UINT kSemikolon = 10092;
constexpr UINT kKomma = 10121;

} // namespace

CExport::CExport() : m_Trennzeichen(LoadResString(kSemikolon)) {}

CExport::~CExport()
{
    FreeChildLists();
}

std::vector<CExchangeContainer::ChildList> CExport::ChildListTable()
{
    return {{kFieldList, &m_Exportfelder, RUNTIME_CLASS(CExport_Feld), kFieldElement, 1, 6}};
}

CExchangeContainer::ArchiveHead CExport::ArchiveForm()
{
    return {CurrentSchema, &m_StoreVersion, 5};
}

// The run at every save of the project.
void CExport::VisitSelf(CSpider* visitor)
{
    if (visitor && visitor->GetClassId() == RunExportVisitorTypeId() && visitor->IsTargetValid(this) &&
        m_BeiJedemSpeichern)
        Export();
}

ElementFields CExport::Fields()
{
    return ElementFields(
        this, {
                  TextField("Dateiname", &m_Dateiname, "Dateiname", 1),
                  TextField("Trennzeichen", &m_Trennzeichen, "Trennzeichen", 1, LoadResString(kSemikolon)),
                  FlagField("Kopfzeile erstellen", &m_KopfzeileErstellen, "Kopfzeile_erstellen", 1),
                  FlagField("bei jedem Speichern des Projektes exportieren", &m_BeiJedemSpeichern,
                            "bei_jedem_Speichern_des_Projektes_exportieren", 2),
                  FlagField("Textfelder mit Anführungsstrichen", &m_TextfelderMitAnfuehrungsstrichen,
                            "Textfelder_mit_Anfuhrungsstrichen", 4),
                  FlagField("Programm nach Export starten", &m_ProgrammNachExportStarten,
                            "Programm_nach_Export_starten", 3),
                  TextField("Programm", &m_Programm, "Programm", 3),
                  FlagField("Warten nach Programmausführung", &m_WartenNachProgrammausfuehrung,
                            "Warten_nach_Programmausfuhrung", 3, 1),
                  FlagField("Extra1", &m_Extra1, "Extra1", 8),
                  FlagField("Extra2", &m_Extra2, "Extra2", 8),
                  FlagField("Extra3", &m_Extra3, "Extra3", 8),
              });
}

UINT CExport::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat(kFormat);
}

CString CExport::GetBezeichnung()
{
    return "Export: " + m_Dateiname;
}

int CExport::GetImageIndex()
{
    return g_nImage1107;
}

int CExport::IsChildClass(CObject* object)
{
    return object &&
                   (object->IsKindOf(RUNTIME_CLASS(CExport)) || object->IsKindOf(RUNTIME_CLASS(CExport_Feld)))
               ? 1
               : 0;
}

int CExport::AcceptToTop(CToTop* request)
{
    auto* fileInfo = request && request->GetClassId() == CDateiInfo::StaticClassId()
                         ? dynamic_cast<CDateiInfo*>(request)
                         : nullptr;
    if (fileInfo) {
        if (!fileInfo->IsAnswered()) {
            fileInfo->SetDateiname(m_Dateiname);
            fileInfo->SetAnswered();
        }
        return 1;
    }
    return CTreeEntry::AcceptToTop(request);
}

void CExport::OnInserted()
{
    if (!m_Exportfelder || m_Exportfelder->IsEmpty())
        AddExportFields();
}

void CExport::NewExportField()
{
    AddNewFirst<CExport_Feld>(this, &m_Exportfelder);
}

void CExport::AddExportFields()
{
    if (!m_Exportfelder)
        m_Exportfelder = new CObArray;
    RequestExportFields();
}

void CExport::RequestExportFields()
{
    CExport_AddExportfield request;
    request.SetExport(this);
    request.SetExportfelder(m_Exportfelder);
    AcceptToTop(&request);
}

int CExport::CanPaste(const QMimeData* data)
{
    if (!data || !MayPasteAt(this))
        return 0;
    if (HasClipboardFormat(data, RegisterClipboardFormat(kFormat))) {
        std::unique_ptr<CExport> trial(CreateFromClipboard(data, GetParent()));
        return trial ? 1 : 0;
    }
    if (HasClipboardFormat(data, RegisterClipboardFormat("Export_Feld_xml"))) {
        std::unique_ptr<CExport_Feld> trial(CExport_Feld::CreateFromClipboard(data, this));
        return trial ? 1 : 0;
    }
    return 0;
}

CExport* CExport::CreateFromClipboardFormat(const QMimeData* data, UINT format, const CString& elementName,
                                            CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CExport>(data, format, elementName, parent);
}

CExport* CExport::CreateFromXmlText(const CString& text, const CString& elementName, CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CExport>(text, elementName, parent);
}

CExport* CExport::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Export", parent);
}

void CExport::RemoveEntry()
{
    RemoveDefinitionEntry(this);
}

int CExport::DeleteSelf()
{
    return DeleteDefinitionEntrySelf(this) ? 1 : 0;
}

CString CExport::SeparatorText() const
{
    if (m_Trennzeichen == LoadResString(kSemikolon))
        return ";";
    if (m_Trennzeichen == LoadResString(kKomma))
        return ",";
    return "\t";
}
