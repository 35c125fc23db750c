#pragma once
// An element group of a form layout: a named container with a list of conditions and a list of
// drawing elements (texts, lines, bitmaps, page settings and further groups). When the layout is drawn,
// the group's elements are drawn only when all its conditions hold. Wherever both lists are walked,
// the conditions come first.

#include "formlayouts/CRahmenelement.h"

#include <memory>

class NewChildGuard;

class CFormular_Zeichenelementgruppe : public CRahmenelement
{
    DECLARE_SERIAL(CFormular_Zeichenelementgruppe)
public:
    static constexpr int CurrentSchema = 1;

    CFormular_Zeichenelementgruppe();
    ~CFormular_Zeichenelementgruppe() override;

    // Schema 1: the frame part, its data note once more (a back reference), the Bezeichnung, the
    // condition list and the element list (the lists not in a copy archive). Any other schema is
    // refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Formular_Zeichenelementgruppe"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCFormular_Zeichenelementgruppe.htm"; }
    // The form view (defined with it).
    CRuntimeClass* GetFormClass() override;
    void ResetToDefaults() override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    int IsShownInTree() override { return 1; }
    int IsChildClass(CObject* object) override;
    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    void AttachDocument(CObject* object) override;
    void CheckDataNotes() override;

    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    // A condition is tested without a document; every other element needs one.
    int CanPaste(const QMimeData* data) override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;

    static CFormular_Zeichenelementgruppe* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                                     const CString& elementName,
                                                                     CTreeEntry* parent);
    static CFormular_Zeichenelementgruppe* CreateFromXmlText(const CString& text, const CString& elementName,
                                                             CTreeEntry* parent);
    static CFormular_Zeichenelementgruppe* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // The project-tree commands (delete, copy, paste) and the drop.
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    static std::unique_ptr<NewChildGuard> BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                        int append);

    virtual CString GetName() { return m_Bezeichnung; }
    virtual void SetName(const CString& value) { m_Bezeichnung = value; }
    virtual CObArray* GetConditions() { return m_Bedingungen; }
    virtual void SetConditions(CObArray* list) { m_Bedingungen = list; }
    virtual CObArray* GetElements() { return m_Elemente; }
    virtual void SetElements(CObArray* list) { m_Elemente = list; }
    // The delete after a question (command "&Löschen").
    virtual void RemoveEntry();
    virtual void AddNewCondition();
    // New, empty elements first in their list, marked; nothing without a document.
    virtual void AddNewText();
    virtual void AddNewLine();
    virtual void AddNewBitmap();
    virtual void AddNewGroup();
    virtual void AddNewLayoutSettings();

    // A full copy of the entry first in the list its class belongs to, announced; null, and nothing
    // changed, for an entry of any other class.
    CTreeEntry* AddChild(CTreeEntry* entry);
    // Whether every condition holds; each one is evaluated, also after one has failed.
    bool ConditionsHold();

    int GetStoreVersion() const { return m_StoreVersion; }

private:
    CString m_Bezeichnung;
    CObArray* m_Bedingungen = nullptr;
    CObArray* m_Elemente = nullptr;
    int m_StoreVersion = CurrentSchema;
};
