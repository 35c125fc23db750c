#pragma once
// A resubmission: a reminder attached to a document file, with a title, the day and time on which the
// document is to be taken up again, a remark, and a done flag with the day and time it was done. It
// lives in the resubmission list of its document file and is listed by the calendar on its due day, as
// overdue on today's row, or on its done day.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <memory>

class CTerminSpider;

class CWiedervorlage : public CTreeEntry
{
    DECLARE_SERIAL(CWiedervorlage)
public:
    static constexpr int CurrentSchema = 1;

    CWiedervorlage();
    ~CWiedervorlage() override;

    void Serialize(CArchive& archive) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    int Accept(CSpider* visitor) override;
    // Loaded anew from the menu resource on every call.
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    void OnDeleted() override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    void PasteFromClipboard() override;
    void CopyToClipboard() override;
    // The observers are told twice, around the deferred announcement to the folder.
    void NotifyObservers(CTreeEntry* oldCopy) override;
    void OnNewEntry() override;
    void ResetFormPage() override;
    // The due date, a blank and the title.
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCWiedervorlage.htm"; }
    int GetImageIndex() override;
    void ResetToDefaults() override;
    CString GetPropertyValue(const CString& name) override;
    CString ReplacePlaceholders(const CString& text) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    UINT GetXmlClipboardFormat() override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    int CanPaste(const QMimeData* data) override;
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    CString GetTypeName() override { return "Wiedervorlage"; }
    CRuntimeClass* GetFormClass() override;

    virtual CString GetBezeichnungText() { return m_Bezeichnung; }
    virtual void SetBezeichnungText(const CString& value) { m_Bezeichnung = value; }
    virtual COleDateTime GetDatum() { return m_Datum; }
    virtual void SetDatum(const COleDateTime& value) { m_Datum = value; }
    virtual CString GetZeit() { return m_Zeit; }
    virtual void SetZeit(const CString& value) { m_Zeit = value; }
    virtual CString GetBemerkung() { return m_Bemerkung; }
    virtual void SetBemerkung(const CString& value) { m_Bemerkung = value; }
    virtual COleDateTime GetDatum_erledigt() { return m_Datum_erledigt; }
    virtual void SetDatum_erledigt(const COleDateTime& value) { m_Datum_erledigt = value; }
    virtual CString GetZeit_erledigt() { return m_Zeit_erledigt; }
    virtual void SetZeit_erledigt(const CString& value) { m_Zeit_erledigt = value; }
    virtual int Geterledigt() { return m_erledigt; }
    virtual void Seterledigt(int value) { m_erledigt = value ? 1 : 0; }

    int GetCurrentVersion() const { return m_CurrentVersion; }
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int value) { m_StoreVersion = value; }

    // A new resubmission read from the data object ("Wiedervorlage_xml", else plain text) with that
    // parent; null when the data hold none.
    static CWiedervorlage* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // Reports the entry's calendar row through the visitor.
    void AddToCalendar(CTerminSpider* visitor);
    // Registers "Wiedervorlage" and "Wiedervorlage_xml"; may be called any number of times.
    static void RegisterClipboardFormats();

    // The page the forms of resubmissions show first; one for all of them.
    static int GetFormPage();
    static void SetFormPage(int page);

private:
    CString m_Bezeichnung;
    COleDateTime m_Datum;
    CString m_Zeit = "12:00";
    CString m_Bemerkung;
    COleDateTime m_Datum_erledigt;
    CString m_Zeit_erledigt = "12:00";
    int m_erledigt = 0;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
    std::shared_ptr<QMenu> m_ContextMenu;
};
