/*
 * Describes an export definition to the shared exchange code and connects it to the visitors.
 * DefinitionKind and Fields supply the tables from which the inherited methods work. A definition
 * inserted without fields sends a request to its ancestors that carries its field list for them to
 * fill. In the other direction, a run visitor that reaches the definition starts Export through
 * VisitSelf.
 */
#include "exchange/CExport.h"

#include "exchange/CExport_AddExportfield.h"
#include "exchange/CExport_Feld.h"
#include "exchange/ExchangeCommands.h"
#include "exchange/ExportVisitorTypeIds.h"
#include "platform/ClipboardFormats.h"
#include "text/ResourceText.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

// The runtime class makes CreateObject possible, which InsertCopyAsChild uses to copy an entry in
// its own class.
IMPLEMENT_SERIAL(CExport, CTreeEntry, 1)

namespace {

const char* const kFormat = "Export_xml";
constexpr UINT kSemikolon = 10092;
constexpr UINT kKomma = 10121;
QMenu* gExportMenu = nullptr;

} // namespace

CExport::CExport() = default;

CExport::~CExport()
{
    FreeChildLists();
}

// Schema 6 carries no field list.
const CExchangeDefinition::Kind& CExport::DefinitionKind() const
{
    static const Kind kind{Trial<CExport>(kFormat),
                           Trial<CExport_Feld>("Export_Feld_xml"),
                           "Export-Feld",
                           "Export_Feld",
                           RUNTIME_CLASS(CExport_Feld),
                           6,
                           5,
                           10106,
                           &gExportMenu};
    return kind;
}

// The run at every save of the project.
void CExport::VisitSelf(CSpider* visitor)
{
    // Visitors of another class id pass without effect, and even the run visitor leaves a
    // definition alone while m_BeiJedemSpeichern is 0.
    if (visitor && visitor->GetClassId() == RunExportVisitorTypeId() && visitor->IsTargetValid(this) &&
        m_BeiJedemSpeichern)
        Export();
}

ElementFields CExport::Fields()
{
    // The table holds addresses of this object's members, so values set through it land in them
    // directly and it must not be used after the object is gone.
    return DefinitionFields({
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

CString CExport::GetBezeichnung()
{
    return "Export: " + m_Dateiname;
}

int CExport::GetImageIndex()
{
    return g_nImage1107;
}

// Another CExport is admitted besides the fields, but InsertCopyAsChild still copies an entry only
// when a row of the list table matches its class.
int CExport::IsChildClass(CObject* object)
{
    return object &&
                   (object->IsKindOf(RUNTIME_CLASS(CExport)) || object->IsKindOf(RUNTIME_CLASS(CExport_Feld)))
               ? 1
               : 0;
}

void CExport::OnInserted()
{
    // A definition that arrives with fields, such as a filled copy, keeps them and sends no
    // request. AddExportFields has no such test and asks again on each call.
    if (!m_Felder || m_Felder->IsEmpty())
        AddExportFields();
}

void CExport::NewExportField()
{
    AddNewFirst<CExport_Feld>(this, &m_Felder);
}

void CExport::AddExportFields()
{
    // The request carries the list pointer itself, so the list must exist before it is sent; a
    // null pointer would give the ancestors nothing to fill.
    if (!m_Felder)
        m_Felder = new CObArray;
    RequestExportFields();
}

void CExport::RequestExportFields()
{
    // The request is a local object, so the ancestors have to do their work during AcceptToTop and
    // must not keep it.
    CExport_AddExportfield request;
    request.SetExport(this);
    request.SetExportfelder(m_Felder);
    AcceptToTop(&request);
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
    // Registering a name again yields the same format id, so this finds data placed on the
    // clipboard under kFormat.
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Export", parent);
}

// m_Trennzeichen holds the name of the separator, not the character, and is compared with the
// texts of the string resources. A stored ";" therefore matches neither name and gives a tab.
CString CExport::SeparatorText() const
{
    if (m_Trennzeichen == LoadResString(kSemikolon))
        return ";";
    if (m_Trennzeichen == LoadResString(kKomma))
        return ",";
    return "\t";
}
