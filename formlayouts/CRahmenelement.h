#pragma once
// The frame element: the common base of the form-layout entries that are not drawn themselves, the page
// settings and the element group. A plain frame element carries no data but its data note, has no
// children and shows no item in the project tree.

#include "tree/CTreeEntry.h"

class CRahmenelement : public CTreeEntry
{
    DECLARE_SERIAL(CRahmenelement)
public:
    static constexpr int CurrentSchema = 1;

    CRahmenelement();
    ~CRahmenelement() override;

    // Schema 1 holds the data note; any other schema is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Rahmenelement"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return CString(); }
    CString GetHelpFileName() override { return ".htm"; }
    int GetImageIndex() override;
    void ResetToDefaults() override;
    // The pre-visit first, as every entry's visit; then the XML export of its data note.
    int Accept(CSpider* visitor) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    int IsShownInTree() override { return 0; }

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override { return text; }

    // "TypeOf" alone.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;

    static CRahmenelement* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                     const CString& elementName, CTreeEntry* parent);
    static CRahmenelement* CreateFromXmlText(const CString& text, const CString& elementName,
                                             CTreeEntry* parent);
    // A dropped frame element ("Rahmenelement_xml"), behind this one.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;

    virtual void OnFrameHook() {}
    // The removal without a question; false when the entry is in no list or has no document.
    virtual int DeleteSelf();

    int GetFrameStoreVersion() const { return m_FrameStoreVersion; }

protected:
    // The start of LoadFromXml that every frame element shares: "iID" and the parent link.
    void LoadFrameXml(TiXmlElement* element, CTreeEntry* parent);

private:
    int m_FrameStoreVersion = CurrentSchema;
};
