#pragma once
// Two small projects for the editing tests of the export and import entries: an export definition
// with one field (holding a condition and a rule), and an import definition with two fields, the
// first holding one supplement of each kind and an additional column. The documents start
// unmodified and without recorded hints.

#include "tests/exchange/ExportTestTree.h"
#include "tests/exchange/ImportTestTree.h"

#include "exchange/CBedingung.h"
#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CExport_Textaustausch.h"
#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/CNummernkreis.h"
#include "exchange/CSuchtext.h"
#include "exchange/CVorzeichen.h"
#include "exchange/CZusatzspalte.h"

#include <memory>

class QMimeData;

struct ExchangeEditTrees
{
    ExchangeEditTrees();

    // Both documents unmodified, their hints forgotten.
    void Settle();

    ExportTestDocument exportDocument;
    ImportTestDocument importDocument;
    CExport* exportDefinition = nullptr;
    CExport_Feld* exportField = nullptr;
    CBedingung* condition = nullptr;
    CExport_Textaustausch* rule = nullptr;
    CImport_aus_Textdatei* importDefinition = nullptr;
    // The first field in the list, with the supplements and the column; the second is bare.
    CImport_Feld* importField = nullptr;
    CImport_Feld* otherImportField = nullptr;
    CNummernkreis* numberRange = nullptr;
    CSuchtext* searchText = nullptr;
    CVorzeichen* sign = nullptr;
    CZusatzspalte* column = nullptr;
};

CTreeEntry* EntryAt(CObArray* list, int index);
// Whether the last hint of the view is a mark hint.
bool MarkedLast(const QList<LPARAM>& hints);
// Data that carry the entry's clipboard text under the format (a text that is no XML for null).
std::unique_ptr<QMimeData> Carrying(const char* format, CTreeEntry* entry);
