/*
 * Makes objects from type names in two steps: the name must be in a fixed list, then its runtime
 * class is looked up, first in a table of directly named classes and otherwise by its registered
 * name. The list is the gate, so a registered class whose type name is not in it cannot be made
 * here. The tree receives a narrower version of this, which keeps an object only when it is a tree
 * entry. List and table are built at first use and shared by later calls.
 */
#include "app/TreeEntryFactory.h"

#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "platform/CRuntimeClass.h"
#include "projects/CProjekt.h"
#include "projects/CSessionServer.h"
#include "projects/CVerzeichnis.h"
#include "projects/CWebSession.h"
#include "projects/CWebSessions.h"
#include "projects/CWebUser.h"
#include "projects/CWebUsers.h"
#include "tree/CDataNote.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryHooks.h"

#include <memory>

namespace {

// The classes of the program named directly, so that their libraries are part of every program that
// makes entries by type name; a class of a later folder is found by its registered name.
const CRuntimeClass* KnownClass(const CString& typeName)
{
    // A name added here also needs its place in TreeEntryTypeNames, because
    // CreateEntryObjectByTypeName searches that list before it asks for the class.
    static const std::pair<const char*, const CRuntimeClass*> known[] = {
        {"DataNote", RUNTIME_CLASS(CDataNote)},
        {"Dokumentendatei", RUNTIME_CLASS(CDokumentendatei)},
        {"Projekt", RUNTIME_CLASS(CProjekt)},
        {"SessionServer", RUNTIME_CLASS(CSessionServer)},
        {"Verzeichnis", RUNTIME_CLASS(CVerzeichnis)},
        {"WebSession", RUNTIME_CLASS(CWebSession)},
        {"WebSessions", RUNTIME_CLASS(CWebSessions)},
        {"WebUser", RUNTIME_CLASS(CWebUser)},
        {"WebUsers", RUNTIME_CLASS(CWebUsers)},
        {"Wiedervorlage", RUNTIME_CLASS(CWiedervorlage)},
    };
    for (const auto& [name, runtimeClass] : known) {
        if (typeName == name)
            return runtimeClass;
    }
    // "Mappe", for example, has no row above, so "CMappe" is asked for; the caller tests the
    // answer for null before using it.
    return CRuntimeClass::FromName(CString("C") + typeName);
}

} // namespace

const CStringArray& TreeEntryTypeNames()
{
    static const CStringArray names = [] {
        CStringArray table;
        for (const char* name : {"DataNote",
                                 "WebUser",
                                 "WebUsers",
                                 "WebSessions",
                                 "WebSession",
                                 "SessionServer",
                                 "Dokumentendatei",
                                 "Wiedervorlage",
                                 "Mappe",
                                 "Mappeneintrag",
                                 "Ordner",
                                 "Projekt",
                                 "Verzeichnis",
                                 "Export_Textaustausch",
                                 "Bedingung",
                                 "Export_Feld",
                                 "Export",
                                 "Import_aus_Textdatei",
                                 "Zusatzspalte",
                                 "Vorzeichen",
                                 "Suchtext",
                                 "Nummernkreis",
                                 "Importfelderganzung",
                                 "Import_Feld",
                                 "Bericht_Vorschau",
                                 "Formularlayout",
                                 "Rahmenelement",
                                 "Formular_Linie",
                                 "Formular_Text",
                                 "Formular_Bitmap",
                                 "Formular_Zeichenelementgruppe",
                                 "Formularbedingung",
                                 "Layouteinstellungen"})
            table.Add(CString(name));
        return table;
    }();
    return names;
}

// The first equal name ends the search even when no class is found for it, so the caller cannot
// tell from null whether the name is unknown or its class is absent.
CObject* CreateEntryObjectByTypeName(CString typeName)
{
    for (const CString& name : TreeEntryTypeNames()) {
        if (name != typeName)
            continue;
        const CRuntimeClass* runtimeClass = KnownClass(name);
        return runtimeClass ? runtimeClass->CreateObject() : nullptr;
    }
    return nullptr;
}

void RegisterTreeEntryFactory()
{
    SetTreeEntryFactory([](const CString& typeName) -> CTreeEntry* {
        // The unique_ptr owns the object until it has proved to be a tree entry: for "DataNote"
        // the cast gives null and the object is deleted on return.
        std::unique_ptr<CObject> object(CreateEntryObjectByTypeName(typeName));
        auto* entry = dynamic_cast<CTreeEntry*>(object.get());
        if (!entry)
            return nullptr;
        // Ownership passes to the caller here; without the release the returned entry would
        // already be deleted.
        object.release();
        return entry;
    });
}
