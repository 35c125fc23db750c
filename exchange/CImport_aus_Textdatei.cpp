/*
 * Describes an import definition for storage and pasting, and gets from its ancestors what a run
 * needs. Each question is a message object sent upwards with AcceptToTop; an ancestor writes its
 * answer into the message, and the method reads it back after the call. Nothing is cached, so each
 * call asks again. VisitSelf starts the run for definitions marked to import at opening.
 */
#include "exchange/CImport_aus_Textdatei.h"

#include "exchange/CDateiInfo.h"
#include "exchange/CImport_Feld.h"
#include "exchange/ImportRequests.h"
#include "platform/CObArray.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "text/ResourceText.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/ElementFields.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CImport_aus_Textdatei, CTreeEntry, 1)

namespace {

const char* const kFormat = "Import_aus_Textdatei_xml";
// These are resource numbers of the separators' names, not characters; SeparatorChar compares the
// stored name with the loaded texts.
constexpr UINT kSemikolon = 10092;
constexpr UINT kTabulator = 10094;
constexpr UINT kKomma = 10121;
QMenu* gImportMenu = nullptr;

} // namespace

CImport_aus_Textdatei::CImport_aus_Textdatei() = default;

// The field list is released at this level, while virtual calls still reach this class's
// DefinitionKind.
CImport_aus_Textdatei::~CImport_aus_Textdatei()
{
    FreeChildLists();
}

// Schema 5 carries no field list.
const CExchangeDefinition::Kind& CImport_aus_Textdatei::DefinitionKind() const
{
    // Built once for all definitions. It holds the address of gImportMenu, so they share one menu
    // as well.
    static const Kind kind{Trial<CImport_aus_Textdatei>(kFormat),
                           Trial<CImport_Feld>("Import_Feld_xml"),
                           "Import-Feld",
                           "Import_Feld",
                           RUNTIME_CLASS(CImport_Feld),
                           5,
                           4,
                           10090,
                           &gImportMenu};
    return kind;
}

// The run at every opening of the project.
void CImport_aus_Textdatei::VisitSelf(CSpider* visitor)
{
    // Visitors of other kinds pass through here too; the class id keeps them from starting an
    // import. The null test has to come first because the following conditions use the visitor.
    if (visitor && visitor->GetClassId() == RunImportVisitorTypeId() && visitor->IsTargetValid(this) &&
        m_ImmerBeimOeffnen)
        Import();
}

ElementFields CImport_aus_Textdatei::Fields()
{
    // File name and separator are not in this table: they are members of the base class, whose
    // DefinitionFields receives it.
    return DefinitionFields({
        FlagField("Textdatei enthält eine Kopfzeile", &m_Kopfzeile, "Textdatei_enthalt_eine_Kopfzeile", 1),
        FlagField("immer beim Öffnen des Projektes importieren", &m_ImmerBeimOeffnen,
                  "immer_beim_Offnen_des_Projektes_importieren", 2),
        FlagField("Programm vor Import starten", &m_ProgrammVorImportStarten, "Programm_vor_Import_starten",
                  3),
        TextField("Programm", &m_Programm, "Programm", 3),
        FlagField("Warten nach Programmausführung", &m_WartenNachProgrammausfuehrung,
                  "Warten_nach_Programmausfuhrung", 3, 1),
        FlagField("Datei nach Import löschen", &m_DateiNachImportLoeschen, "Datei_nach_Import_loschen", 7),
        FlagField("Oben einfügen", &m_ObenEinfuegen, "Oben_einfugen", 8),
    });
}

CString CImport_aus_Textdatei::GetBezeichnung()
{
    return CString("Import aus Textdatei: ") + m_Dateiname;
}

int CImport_aus_Textdatei::GetImageIndex()
{
    return g_nImage1108;
}

// Another import definition is accepted as well as an import field; null gives 0.
int CImport_aus_Textdatei::IsChildClass(CObject* object)
{
    return object && (object->IsKindOf(RUNTIME_CLASS(CImport_aus_Textdatei)) ||
                      object->IsKindOf(RUNTIME_CLASS(CImport_Feld)))
               ? 1
               : 0;
}

// The definition stores the separator's name, so the result depends on the wording of the loaded
// resource texts. A name written in another wording matches none of them and gives 0.
char CImport_aus_Textdatei::SeparatorChar() const
{
    if (m_Trennzeichen == LoadResString(kSemikolon))
        return ';';
    if (m_Trennzeichen == LoadResString(kTabulator))
        return '\t';
    if (m_Trennzeichen == LoadResString(kKomma))
        return ',';
    return 0;
}

void CImport_aus_Textdatei::AnswerFileInfo(CDateiInfo& request)
{
    // With 0 the request is left untouched and keeps the separator it came with.
    if (const char separator = SeparatorChar())
        request.SetTrennzeichen(separator);
}

// A definition that arrives with fields, for example by pasting, keeps them; the ancestors are
// asked only when the list is missing or empty.
void CImport_aus_Textdatei::OnInserted()
{
    if (!m_Felder || m_Felder->IsEmpty())
        AddImportFields();
}

// The list must exist before the request, which carries the pointer itself: with null the
// ancestors would have nothing to fill. A list already present is passed on with its contents.
void CImport_aus_Textdatei::AddImportFields()
{
    if (!m_Felder)
        m_Felder = new CObArray;
    RequestImportFields();
}

// The message lives on the stack, so it is valid only until AcceptToTop returns.
void CImport_aus_Textdatei::RequestImportFields()
{
    CImport_AddImportfield request;
    request.SetImport(this);
    request.SetImportfelder(m_Felder);
    AcceptToTop(&request);
}

// If no ancestor answers, the result is whatever entry the message was created with.
CTreeEntry* CImport_aus_Textdatei::RequestNewTreeEntry()
{
    CImport_NewTreeEntry request;
    AcceptToTop(&request);
    return request.GetEntry();
}

// List and parent are two halves of one answer: this method and GetTargetParent send the same kind
// of message and each read one part.
CObArray* CImport_aus_Textdatei::GetTargetList()
{
    CImport_Info request;
    AcceptToTop(&request);
    return request.GetList();
}

CTreeEntry* CImport_aus_Textdatei::GetTargetParent()
{
    CImport_Info request;
    AcceptToTop(&request);
    return request.GetParent();
}

CImport_aus_Textdatei* CImport_aus_Textdatei::CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                                        const CString& elementName,
                                                                        CTreeEntry* parent)
{
    return CreateFromClipboardFormatAs<CImport_aus_Textdatei>(data, format, elementName, parent);
}

CImport_aus_Textdatei*
CImport_aus_Textdatei::CreateFromXmlText(const CString& text, const CString& elementName, CTreeEntry* parent)
{
    return CreateFromXmlTextAs<CImport_aus_Textdatei>(text, elementName, parent);
}

// The format name is the one DefinitionKind uses for its trial, so the paste check and the
// creation look for the same data.
CImport_aus_Textdatei* CImport_aus_Textdatei::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateFromClipboardFormat(data, RegisterClipboardFormat(kFormat), "Import_aus_Textdatei", parent);
}
