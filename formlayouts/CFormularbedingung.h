#pragma once
// A condition of an element group: Text1, a relation and Text2. Relation 0 holds when the two texts,
// their placeholders resolved from the condition upwards, are equal; 1 when they differ; any other
// relation always holds. A leaf in the group's condition list.

#include "tree/CTreeEntry.h"

#include <memory>

class CCheck_Formularbedingung;
class ElementFields;
class NewChildGuard;

class CFormularbedingung : public CTreeEntry
{
    DECLARE_SERIAL(CFormularbedingung)
public:
    static constexpr int CurrentSchema = 1;

    CFormularbedingung();
    ~CFormularbedingung() override;

    // Schema 1: the data note, Text1, Relation, Text2. Any other schema is refused with the archive's
    // badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Formularbedingung"; }
    UINT GetXmlClipboardFormat() override;
    // Text1, the relation (" = ", " <> ", else one blank) and Text2, placeholders as they stand.
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCFormularbedingung.htm"; }
    // The form view (defined with it).
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    CString GetChildListName(CObArray* /*list*/) override { return CString(); }
    int IsChildClass(CObject* object) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    void ResetToDefaults() override;
    int Accept(CSpider* visitor) override;
    // Without a document nothing can be pasted; otherwise whether the data hold a condition.
    int CanPaste(const QMimeData* data) override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;

    static CFormularbedingung* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                         const CString& elementName, CTreeEntry* parent);
    static CFormularbedingung* CreateFromXmlText(const CString& text, const CString& elementName,
                                                 CTreeEntry* parent);
    static CFormularbedingung* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // The project-tree commands (delete, copy, paste) and the drop.
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    static std::unique_ptr<NewChildGuard> BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                        int append);

    virtual CString GetText1() { return m_Text1; }
    virtual void SetText1(const CString& value) { m_Text1 = value; }
    virtual int GetRelation() { return m_Relation; }
    virtual void SetRelation(int value) { m_Relation = value; }
    virtual CString GetText2() { return m_Text2; }
    virtual void SetText2(const CString& value) { m_Text2 = value; }
    // The delete after a question (command "&Löschen").
    virtual void RemoveEntry();
    virtual void OnConditionHook() {}
    // The removal without a question; 0 when the condition is in no list or has no document.
    virtual int DeleteSelf();

    // Clears the visitor's flag when the condition fails.
    void Evaluate(CCheck_Formularbedingung* check);

    int GetStoreVersion() const { return m_StoreVersion; }

private:
    ElementFields Fields();

    CString m_Text1;
    int m_Relation = 0;
    CString m_Text2;
    int m_StoreVersion = CurrentSchema;
};
