#pragma once
// The page settings of a form layout: seven lengths that describe its page, stored and handed on as
// they are (no unit is converted, no range checked). A leaf beside the drawing elements.

#include "formlayouts/CRahmenelement.h"

#include <memory>

class ElementFields;
class NewChildGuard;

class CLayouteinstellungen : public CRahmenelement
{
    DECLARE_SERIAL(CLayouteinstellungen)
public:
    static constexpr int CurrentSchema = 1;

    CLayouteinstellungen();
    ~CLayouteinstellungen() override;

    // Schema 1: the frame part, its data note once more (a back reference), the seven lengths. Any other
    // schema is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Layouteinstellungen"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCLayouteinstellungen.htm"; }
    // The form view (defined with it).
    CRuntimeClass* GetFormClass() override;
    void ResetToDefaults() override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    int IsShownInTree() override { return 1; }
    int IsChildClass(CObject* object) override;
    // Hands the seven values to the page-settings visitor.
    int Accept(CSpider* visitor) override;
    // Whether the data hold a drawing element: the first of their formats decides.
    int CanPaste(const QMimeData* data) override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;

    static CLayouteinstellungen* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                           const CString& elementName, CTreeEntry* parent);
    static CLayouteinstellungen* CreateFromXmlText(const CString& text, const CString& elementName,
                                                   CTreeEntry* parent);
    static CLayouteinstellungen* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // The project-tree commands (delete, copy, paste) and the drop.
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    static std::unique_ptr<NewChildGuard> BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                        int append);

    virtual double GetStartY() { return m_StartY; }
    virtual void SetStartY(double value) { m_StartY = value; }
    virtual double GetAbstandUnten() { return m_AbstandUnten; }
    virtual void SetAbstandUnten(double value) { m_AbstandUnten = value; }
    virtual double GetAbstandLinks() { return m_AbstandLinks; }
    virtual void SetAbstandLinks(double value) { m_AbstandLinks = value; }
    virtual double GetAbstandRechts() { return m_AbstandRechts; }
    virtual void SetAbstandRechts(double value) { m_AbstandRechts = value; }
    virtual double GetSpalteneinzugLinks() { return m_SpalteneinzugLinks; }
    virtual void SetSpalteneinzugLinks(double value) { m_SpalteneinzugLinks = value; }
    virtual double GetSpalteneinzugRechts() { return m_SpalteneinzugRechts; }
    virtual void SetSpalteneinzugRechts(double value) { m_SpalteneinzugRechts = value; }
    virtual double GetZeilenabstand() { return m_Zeilenabstand; }
    virtual void SetZeilenabstand(double value) { m_Zeilenabstand = value; }
    // The delete after a question (command "&Löschen").
    virtual void RemoveEntry();

    int GetStoreVersion() const { return m_StoreVersion; }

private:
    ElementFields Fields();

    double m_StartY = 5.0;
    double m_AbstandUnten = 3.0;
    double m_AbstandLinks = 2.0;
    double m_AbstandRechts = 2.0;
    double m_SpalteneinzugLinks = 0.5;
    double m_SpalteneinzugRechts = 0.1;
    double m_Zeilenabstand = 0.2;
    int m_StoreVersion = CurrentSchema;
};
