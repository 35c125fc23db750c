#pragma once
// What the entries below a folder use of it: the fields they read and the operations they call. The
// folder entry registers an object of this interface in its interface map under InterfaceId(), so that
// code below the folders' layer finds it from any entry without knowing the folder class.

#include "platform/CString.h"
#include "ui/CInterface.h"

#include <QHash>

class CTreeEntry;

// A folder's document files by upper-cased file name.
using DocumentFileCache = QHash<CString, CTreeEntry*>;

class IOrdner : public CInterface
{
public:
    CString GetInterfaceName() override { return "Ordner"; }

    // The folder entry that offers this interface.
    virtual CTreeEntry* GetEntry() = 0;

    // "Dateibezeichnung": the prefix of new document names.
    virtual CString GetDateibezeichnung() = 0;
    // "Anzahl_Stellen": the minimum number of digits of a document number.
    virtual int GetAnzahlStellen() = 0;
    // "nachste_ID": the counter of the next document number.
    virtual int GetNachsteId() = 0;
    virtual int GetMarkiert() = 0;
    virtual void SetMarkiert(int marked) = 0;
    // "Ordner_alphabetisch_sortieren": documents stay sorted by caption when set.
    virtual int GetOrdnerAlphabetischSortieren() = 0;
    // "aktuell": with "nur_aktuelle_Ordner_anzeigen" on, folders whose flag is clear are not shown.
    virtual int GetAktuell() = 0;
    // The document files by upper-cased file name.
    virtual DocumentFileCache& GetDocumentFileCache() = 0;

    // Increments "nachste_ID" and answers the new value.
    virtual int NextId() = 0;
    // Refills the map of document files from the folder's entries; duplicates leave their lists.
    virtual void RebuildDocumentCache() = 0;
    // When modified: ensures the directory, writes "Ordner.inf" and clears the modified flag.
    virtual void SaveInfFile() = 0;

    // The interface id, taken once at start-up; the map key is its decimal text.
    static int InterfaceId();
    static CString InterfaceKey();
};

// The folder interface of the entry itself (not of its ancestors); null for null or another entry.
IOrdner* GetOrdnerInterface(CTreeEntry* entry);
// The folder interface of the entry or of its nearest ancestor that offers one.
IOrdner* FindOrdnerInterface(CTreeEntry* entry);
