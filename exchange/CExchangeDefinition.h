#pragma once
// The base of the two definitions, export and import: a delimited text file by name and separator and
// one list of fields. What they do alike follows from their kind: the field list in the archive and
// the XML form, the answer to CDateiInfo, the paste of a definition behind one or of a field into the
// list, the copy, the menu and the claimed commands, and the delete.

#include "exchange/CExchangeEntry.h"
#include "tree/PasteTrials.h"

class CDateiInfo;
class QMenu;
struct ElementField;

class CExchangeDefinition : public CExchangeContainer
{
public:
    static constexpr int CurrentSchema = 8;

    UINT GetXmlClipboardFormat() override;
    // A CDateiInfo is answered with "Dateiname" (and what AnswerFileInfo adds) and climbs no further.
    int AcceptToTop(CToTop* request) override;
    // The definition's format when offered, else the field's, decides by a trial creation.
    int CanPaste(const QMimeData* data) override;
    // A definition behind this one, else a field first in the list.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    QMenu* GetContextMenu() override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;

    virtual CString GetDateiname() { return m_Dateiname; }
    virtual void SetDateiname(const CString& value) { m_Dateiname = value; }
    virtual CString GetTrennzeichen() { return m_Trennzeichen; }
    virtual void SetTrennzeichen(const CString& value) { m_Trennzeichen = value; }
    virtual void RemoveEntry();
    virtual int DeleteSelf();

    int GetStoreVersion() const { return m_StoreVersion; }

protected:
    struct Kind
    {
        TrialFormat definition; // the definition's own "_xml" format and creation
        TrialFormat field;      // the field's
        const char* fieldList;  // the list's name in the tree
        const char* fieldElement;
        const CRuntimeClass* fieldClass;
        int schemaWithoutFields; // the one archive schema that holds no field list
        int noteSchema;          // the first schema that holds the data note
        UINT menu;
        QMenu** classMenu;
    };

    CExchangeDefinition();
    virtual const Kind& DefinitionKind() const = 0;
    // What the definition adds to its answer to CDateiInfo; nothing here.
    virtual void AnswerFileInfo(CDateiInfo& /*request*/) {}
    // Dateiname and Trennzeichen, the first two rows of every definition's table, then the rows.
    ElementFields DefinitionFields(std::vector<ElementField> rows);

    CString m_Dateiname;
    CString m_Trennzeichen;
    CObArray* m_Felder = nullptr;

private:
    std::vector<ChildList> ChildListTable() override;
    ArchiveHead ArchiveForm() override;

    int m_StoreVersion = CurrentSchema;
};
