// The XML form of a folder and its clipboard operations.

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "folders/CMappe.h"
#include "folders/EntryBinderPaste.h"
#include "folders/SingleName.h"
#include "platform/XmlDocument.h"
#include "tree/EntryClipboardTemplate.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"

namespace {

// Joined with "_xml" in CanPasteOrdner, this gives the clipboard format name "Ordner_xml".
const CString kTypeName = "Ordner";

// Any value but 0 counts as set, so a field holding 2 is written like one holding 1 and comes back
// from ReadFlag as 1.
void WriteFlag(TiXmlElement* element, const char* name, int value, int defaultValue)
{
    XmlWriteBool(element, name, value != 0, defaultValue != 0);
}

// The field's former value plays no part: it ends as 0 or 1, whatever it held before.
void ReadFlag(TiXmlElement* element, const char* name, int& value, int defaultValue)
{
    bool flag = false;
    XmlReadBool(element, name, flag, defaultValue != 0);
    value = flag ? 1 : 0;
}

} // namespace

// Fills a new element with the base class's part, then the folder's own fields, then the binders
// and documents. The element names and defaults are the same, pair by pair, as in LoadFromXml, so
// a change to a name or default here has to be made there too; "aktuell", for instance, has the
// default 1 on both sides.
int COrdner::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    CTreeEntry::WriteXml(element, elementName);
    WriteFlag(element, "AllowDocumentsMoveFromThisFolder_DragDrop", m_AllowDocumentsMove, 0);
    XmlWriteText(element, "Bezeichner", m_Bezeichner, CString());
    XmlWriteText(element, "_Verzeichnis", m_Verzeichnis, CString());
    WriteFlag(element, "sofort_auf_Dokumente_untersuchen", m_sofort_auf_Dokumente_untersuchen, 0);
    XmlWriteText(element, "Pfad", m_Pfad, CString());
    WriteFlag(element, "aktuell", m_aktuell, 1);
    XmlWriteText(element, "Memo", m_Memo, CString());
    XmlWriteText(element, "Dateibezeichnung", m_Dateibezeichnung, "Bild");
    XmlWriteInt(element, "Anzahl_Stellen", m_Anzahl_Stellen, 4);
    XmlWriteInt(element, "nachste_ID", m_nachste_ID, 0);
    WriteFlag(element, "Erfassen_mit___", m_Erfassen_mit___, 0);
    WriteFlag(element, "Scan_Datum_ubernehmen", m_Scan_Datum_ubernehmen, 0);
    WriteFlag(element, "oben_einfugen", m_oben_einfugen, 0);
    WriteFlag(element, "Dateiname_manuell_vergeben", m_Dateiname_manuell_vergeben, 0);
    WriteFlag(element, "Ordner_alphabetisch_sortieren", m_Ordner_alphabetisch_sortieren, 1);
    WriteFlag(element, "Nicht_bei_der_Suche_einbeziehen", m_Nicht_bei_der_Suche_einbeziehen, 0);
    XmlWriteInt(element, "Farbe", m_Farbe, 0);
    WriteChildListXml(element, m_Binders, "Mappe");
    WriteChildListXml(element, m_Documents, "Dokumentendatei");
    // Linked last, so the parent node receives the element with its fields and child lists already
    // in it.
    LinkXmlElement(parentNode, element);
    return 1;
}

// Returns 0 for a null element and leaves the folder as it was; otherwise fills the folder and
// returns 1.
int COrdner::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    if (!element)
        return 0;
    // The parent is set before the rest because FindTreeDocument below is given nothing but this
    // folder to find the document from.
    SetParentWhileLoading(parent);
    ReadFlag(element, "AllowDocumentsMoveFromThisFolder_DragDrop", m_AllowDocumentsMove, 0);
    XmlReadText(element, "Bezeichner", m_Bezeichner, CString());
    // The directory is read as plain text first and then turned into a CDirectory, since the field
    // itself is not a string.
    CString directory;
    XmlReadText(element, "_Verzeichnis", directory, CString());
    m_Verzeichnis = CDirectory(directory);
    ReadFlag(element, "sofort_auf_Dokumente_untersuchen", m_sofort_auf_Dokumente_untersuchen, 0);
    XmlReadText(element, "Pfad", m_Pfad, CString());
    ReadFlag(element, "aktuell", m_aktuell, 1);
    XmlReadText(element, "Memo", m_Memo, CString());
    XmlReadText(element, "Dateibezeichnung", m_Dateibezeichnung, "Bild");
    XmlReadInt(element, "Anzahl_Stellen", m_Anzahl_Stellen, 4);
    XmlReadInt(element, "nachste_ID", m_nachste_ID, 0);
    ReadFlag(element, "Erfassen_mit___", m_Erfassen_mit___, 0);
    ReadFlag(element, "Scan_Datum_ubernehmen", m_Scan_Datum_ubernehmen, 0);
    ReadFlag(element, "oben_einfugen", m_oben_einfugen, 0);
    ReadFlag(element, "Dateiname_manuell_vergeben", m_Dateiname_manuell_vergeben, 0);
    ReadFlag(element, "Ordner_alphabetisch_sortieren", m_Ordner_alphabetisch_sortieren, 1);
    ReadFlag(element, "Nicht_bei_der_Suche_einbeziehen", m_Nicht_bei_der_Suche_einbeziehen, 0);
    XmlReadInt(element, "Farbe", m_Farbe, 0);

    // The folder's directory is this one name below its parent's; text from a file or the clipboard
    // must not lead it elsewhere.
    m_Pfad = AsOneName(m_Pfad, "XML: Pfad");

    CTreeDocument* document = FindTreeDocument(this);
    // The children are loaded after the folder's own fields, so they meet a parent whose m_Pfad is
    // already reduced to one name. The class passed along decides what each list is made of:
    // CMappe for "Mappe", CDokumentendatei for "Dokumentendatei".
    LoadChildArrayFromXml(element, "Mappe", m_Binders, document, this, RUNTIME_CLASS(CMappe));
    LoadChildArrayFromXml(element, "Dokumentendatei", m_Documents, document, this,
                          RUNTIME_CLASS(CDokumentendatei));
    // The order matters: the names are settled first, so that the document cache, whose keys come
    // from names, is built from the final ones.
    MakeLoadedNamesSafe(CString());
    RebuildDocumentCache();
    return 1;
}

COrdner* COrdner::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateEntryFromClipboard<COrdner>(data, parent);
}

// Has the signature of OwnClassPasteCheck, which lets COrdner::CanPaste hand it on as the check
// for the folder's own class.
bool CanPasteOrdner(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry, CTreeEntry* target,
                    int& answer)
{
    return CanPasteEntryFromDataObject<COrdner>(data, document, entry, target,
                                                RegisterClipboardFormat(kTypeName + "_xml"), answer);
}

int COrdner::CanPaste(const QMimeData* data)
{
    return CanPasteBinderOrOwnClass(this, data, &CanPasteOrdner);
}

int COrdner::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteEntryBehindOf<COrdner>(data, this) ? 1 : 0;
}

void COrdner::PasteFromClipboard()
{
    const QMimeData* data = SystemClipboardData();
    // The data is tried as a folder first, to go in behind this one. A null result means no folder
    // was pasted, and the same data is then tried as a binder, which goes to the top of this
    // folder's own list.
    CTreeEntry* pasted = PasteEntryBehindOf<COrdner>(data, this);
    if (!pasted)
        PasteBinderAtTop(this, data, m_Binders);
}

void COrdner::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}
