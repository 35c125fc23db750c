#pragma once
// What the drawing elements of a form layout (texts, lines, bitmaps) share: their fields described by one
// table (ElementFields) give their properties, placeholders, defaults and XML form; the shared delete and
// the project-tree item are the definition entries' own. Each element adds its members, its archive
// schemas and its identity.

#include "tree/CTreeEntry.h"

class ElementFields;

class CFormularElement : public CTreeEntry
{
    DECLARE_DYNAMIC(CFormularElement)
public:
    static constexpr int CurrentSchema = 2;

    // The pre-visit first, as every entry's visit; then the drawing and the XML export.
    int Accept(CSpider* visitor) override;
    // Whether the data hold a drawing element: the first of their formats decides.
    int CanPaste(const QMimeData* data) override;
    // The form-layout image, shared by all form-layout entries.
    int GetImageIndex() override;
    // Every member back to its default and the data note dropped; the schema to write stays.
    void ResetToDefaults() override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    // Texts, lines, bitmaps and page settings.
    int IsChildClass(CObject* object) override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    // "TypeOf" in every case, then the fields that differ from their defaults; the note is not written.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    // "iID" gives the note's number; the parent link is set without inserting the element anywhere.
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;

    // The delete after a question (command "&Löschen").
    virtual void RemoveEntry();
    // The removal without a question; 0 when the element is in no list or has no document.
    virtual int DeleteSelf();

    // The project-tree commands: delete, copy, paste (each element's Paste); new-element ids do nothing.
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;

    // 1 or 2: the newest, unless "NOUPDATE" kept the schema an element was read in.
    int GetStoreVersion() const { return m_StoreVersion; }

protected:
    virtual ElementFields Fields() = 0;

    int m_StoreVersion = CurrentSchema;
};
