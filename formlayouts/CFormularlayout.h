#pragma once
// A form layout: the named root of a page description whose drawing elements hang in one ordered list
// "Berichtelement". Besides its name it holds three font sizes and an optional data-source entry, a
// link to another entry that gets the upward requests of the layout's elements before the layout
// does. A layout is known by its name in the form-layout reference cache.

#include "tree/CTreeEntry.h"

#include <QHash>

#include <memory>

class CspInitReferences;
class ElementFields;

class CFormularlayout : public CTreeEntry
{
    DECLARE_SERIAL(CFormularlayout)
public:
    static constexpr int CurrentSchema = 4;

    CFormularlayout();
    // Tells the tree of an open document that the layout is gone, then frees the elements.
    ~CFormularlayout() override;

    // Schemas 1 to 4 (see the .cpp); any other schema is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Formularlayout"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCFormularlayout.htm"; }
    // The form view (defined with it).
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    void ResetToDefaults() override;
    void ResetFormPage() override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    int IsChildClass(CObject* object) override;
    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    // The data-source entry gets the request first; then the layout answers it as every entry does.
    int AcceptToTop(CToTop* request) override;
    void AttachDocument(CObject* object) override;
    void CheckDataNotes() override;

    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    int CanPaste(const QMimeData* data) override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;

    static CFormularlayout* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                      const CString& elementName, CTreeEntry* parent);
    static CFormularlayout* CreateFromXmlText(const CString& text, const CString& elementName,
                                              CTreeEntry* parent);
    static CFormularlayout* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // The project-tree commands (delete, copy, paste) and the drop.
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;

    virtual CTreeEntry* GetDataSource() { return m_DataSource; }
    // A source that is the layout itself or lies below it is ignored when requests are forwarded.
    virtual void SetDataSource(CTreeEntry* entry) { m_DataSource = entry; }
    virtual CString GetName() { return m_Bezeichnung; }
    virtual void SetName(const CString& value) { m_Bezeichnung = value; }
    virtual double GetSchriftgrose() { return m_Schriftgrose; }
    virtual void SetSchriftgrose(double value) { m_Schriftgrose = value; }
    virtual double GetSchriftgroseUberschrift() { return m_SchriftgroseUberschrift; }
    virtual void SetSchriftgroseUberschrift(double value) { m_SchriftgroseUberschrift = value; }
    virtual double GetSchriftgroseTabelle() { return m_SchriftgroseTabelle; }
    virtual void SetSchriftgroseTabelle(double value) { m_SchriftgroseTabelle = value; }
    virtual CObArray* GetElements() { return m_Elemente; }
    virtual void SetElements(CObArray* list) { m_Elemente = list; }
    // Owned by the layout; nothing in the program fills it.
    virtual QHash<QString, QString>* GetValueMap() { return &m_ValueMap; }
    // The delete after a question (command "&Löschen").
    virtual void RemoveEntry();
    // The removal without a question; 0 when the layout is in no list or has no document.
    virtual int DeleteSelf();
    // New, empty elements first in their list, marked; nothing without a document.
    virtual void AddNewText();
    virtual void AddNewLine();
    virtual void AddNewBitmap();
    virtual void AddNewGroup();
    virtual void AddNewLayoutSettings();

    // A full copy of a text, line, bitmap, group or page settings first in the element list, announced;
    // null, and nothing changed, for any other entry.
    CTreeEntry* AddChild(CTreeEntry* entry);
    // Adds the layout under the index key of its caption to the form-layout cache (mode 0 only).
    void RegisterReference(CspInitReferences* references);

    int GetStoreVersion() const { return m_StoreVersion; }
    // The tab the layout's form view shows first.
    int GetFormLayoutPage() const { return m_FormLayoutPage; }
    void SetFormLayoutPage(int page) { m_FormLayoutPage = page; }

private:
    ElementFields Fields();
    // Whether the source may get the layout's requests: not the layout, nothing below it.
    bool IsUsableDataSource(CTreeEntry* source);
    void AnnounceGone();

    CTreeEntry* m_DataSource = nullptr;
    CString m_Bezeichnung;
    double m_Schriftgrose = 12.0;
    double m_SchriftgroseUberschrift = 14.0;
    double m_SchriftgroseTabelle = 12.0;
    CObArray* m_Elemente = nullptr;
    QHash<QString, QString> m_ValueMap;
    int m_StoreVersion = CurrentSchema;
    int m_FormLayoutPage = 0;
    bool m_Forwarding = false;
};
