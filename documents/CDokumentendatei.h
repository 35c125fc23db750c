#pragma once
// The project-tree entry of one document file on disk: its metadata, its resubmissions and its
// follow-on pages (further document files that make one multi-page document with it). The file lies in
// the directory of the folder entry above; the entry keeps only its name.
//
// Resubmissions belong to the calendar's subsystem, which lies above this folder: they are known here
// by their run-time class name "CWiedervorlage" and made through the entry factory by type name.

#include "platform/CObArray.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <array>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

class CCheckToDelete;
class CTerminSpider;
class CspCopyFiles;
class CspCreateMappeItemFromMarkedDocument;
class CspSetupDokumentendateiCache;
class CspStartPrepareOcr;
class CspUpdateIndex;
class CspUpdateSearchInfo;
class CttCreateNewDocumentFromFilename;
class QMimeData;
class QMenu;

class CDokumentendatei : public CTreeEntry
{
    DECLARE_SERIAL(CDokumentendatei)
public:
    static constexpr int CurrentSchema = 13;

    CDokumentendatei();
    ~CDokumentendatei() override;

    void Serialize(CArchive& archive) override;

    // Registers "Dokumentendatei" and "Dokumentendatei_xml"; may be called any number of times.
    static void RegisterClipboardFormats();
    // A new document read from the data object's "Dokumentendatei_xml" text, or null.
    static CDokumentendatei* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    // The record's fields. Texts and dates are handed over as copies; nothing is announced.
    virtual CString GetBezeichnungText() { return m_Bezeichnung; }
    virtual void SetBezeichnungText(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetDateiname() { return m_Dateiname; }
    virtual void SetDateiname(const CString& value) { m_Dateiname = value; }
    virtual CString GetKeywort() { return m_Keywort; }
    virtual void SetKeywort(const CString& value) { m_Keywort = value; }
    virtual COleDateTime GetDatum() { return m_Datum; }
    virtual void SetDatum(const COleDateTime& value) { m_Datum = value; }
    virtual CString GetZeit() { return RareTextOf(Zeit); }
    virtual void SetZeit(const CString& value) { SetRareText(Zeit, value); }
    virtual int GetDatumsangabe() { return m_Datumsangabe; }
    virtual void SetDatumsangabe(int value) { m_Datumsangabe = value; }
    virtual COleDateTime GetEingangsdatum() { return m_Eingangsdatum; }
    virtual void SetEingangsdatum(const COleDateTime& value) { m_Eingangsdatum = value; }
    virtual int GetEingangsdatumsangabe() { return m_Eingangsdatumsangabe; }
    virtual void SetEingangsdatumsangabe(int value) { m_Eingangsdatumsangabe = value; }
    virtual COleDateTime GetVerfallsdatum() { return m_Verfallsdatum; }
    virtual void SetVerfallsdatum(const COleDateTime& value) { m_Verfallsdatum = value; }
    virtual int GetVerfallsdatumsangabe() { return m_Verfallsdatumsangabe; }
    virtual void SetVerfallsdatumsangabe(int value) { m_Verfallsdatumsangabe = value; }
    virtual int Getmarkiert() { return m_markiert; }
    virtual void Setmarkiert(int value) { m_markiert = value; }
    virtual CString GetKommentar() { return RareTextOf(Kommentar); }
    virtual void SetKommentar(const CString& value) { SetRareText(Kommentar, value); }
    virtual COleDateTime GetScandatum() { return m_Scandatum; }
    virtual void SetScandatum(const COleDateTime& value) { m_Scandatum = value; }
    virtual int Getnicht_automatisch_indizieren() { return m_nicht_automatisch_indizieren; }
    virtual void Setnicht_automatisch_indizieren(int value) { m_nicht_automatisch_indizieren = value; }
    virtual int Getnoch_mal_uberprufen() { return m_noch_mal_uberprufen; }
    virtual void Setnoch_mal_uberprufen(int value) { m_noch_mal_uberprufen = value; }
    virtual CString GetUberpruft_von() { return RareTextOf(UberpruftVon); }
    virtual void SetUberpruft_von(const CString& value) { SetRareText(UberpruftVon, value); }
    virtual int Getuberpruft() { return m_uberpruft; }
    virtual void Setuberpruft(int value) { m_uberpruft = value; }
    virtual int GetLoschen() { return m_Loschen; }
    virtual void SetLoschen(int value) { m_Loschen = value; }
    virtual int Getist_automatisch_indiziert_worden() { return m_ist_automatisch_indiziert_worden; }
    virtual void Setist_automatisch_indiziert_worden(int value)
    {
        m_ist_automatisch_indiziert_worden = value;
    }
    virtual CString GetTexterkennungsdatei() { return RareTextOf(Texterkennungsdatei); }
    virtual void SetTexterkennungsdatei(const CString& value) { SetRareText(Texterkennungsdatei, value); }
    virtual int Getwurde_mit_Texterkennung_bearbeitet() { return m_wurde_mit_Texterkennung_bearbeitet; }
    virtual void Setwurde_mit_Texterkennung_bearbeitet(int value)
    {
        m_wurde_mit_Texterkennung_bearbeitet = value;
    }

    virtual void DeleteWiedervorlagen();
    virtual bool HasWiedervorlagen();
    virtual void DeleteFollowOnPages();
    virtual bool HasFollowOnPages();

    // "CurrentVersion_Dokumentendatei" and "StoreVersion_Dokumentendatei"; a StoreVersion outside 1 to 13
    // is kept as it is and written as schema 13.
    int GetCurrentVersion() const { return m_CurrentVersion; }
    void SetCurrentVersion(int version) { m_CurrentVersion = version; }
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int version) { m_StoreVersion = version; }
    bool IsOcrDone() const { return m_wurde_mit_Texterkennung_bearbeitet != 0; }

    // The two child lists.
    CObArray* GetWiedervorlagen() { return &m_Wiedervorlagen; }
    CObArray* GetFollowOnPages() { return &m_FollowOnPages; }
    // Appends a follow-on page to the follow-on list without announcing it.
    void AppendFollowOnPage(CDokumentendatei* page);
    // The folder path collected up the tree joined with the file name.
    CString GetFullPath();
    // "Texterkennung aufrufen": recognises this image document, waiting behind a progress window.
    void RunOcrBatch();
    // Recognises the document and its pages, waiting, when they have no text and are not all marked
    // as recognised.
    void EnsureOcrText();
    // Asks the AI server about the document's text on a worker; the result goes to the main frame.
    void StartKiAnalysis();
    bool IsFilePresent();
    // A TIFF file with more than one frame.
    bool IsMultiPageTiff();
    // The scan date becomes the day the file was created (its modification day where the file system
    // keeps no creation time); nothing when the file cannot be found.
    void RefreshScanDateFromFile();

    // The tree protocol.
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    // Takes only a resubmission: a copy of it goes first into the resubmission list.
    virtual CTreeEntry* AddChild(CTreeEntry* child);
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void AttachDocument(CObject* object) override;
    int IsChildClass(CObject* object) override;
    void ResetToDefaults() override;
    int CanDragDrop() override;
    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    // The resubmissions and the follow-on pages first, then the document itself.
    virtual int AcceptChildrenFirst(CSpider* visitor);
    int AcceptToTop(CToTop* request) override;

    // Selection and showing: the document view through the show job, the information text in
    // "Preview", and the end of a capture that another document interrupts.
    void OnSelect() override;
    virtual void ShowInfoText();
    // The folder information, "\r\nDateiname: " and the full path, then the recognised text if any.
    virtual CString BuildInfoText();
    // The answer to CttCreateNewDocumentFromFilename; true when the request goes on up to the folder.
    virtual bool ReplaceFileFromRequest(CttCreateNewDocumentFromFilename* request);
    // Opens the file with its program once the document view has let go of it.
    virtual void OpenExternally();
    // Keeps a new numbered version beside the file, then opens the file itself with its program; when
    // the version cannot be made the user is asked first. False when nothing was opened.
    virtual bool OpenForEditing();

    // What the visitors make the document do.
    void ToggleMarked() override;
    void NotifyObservers(CTreeEntry* oldCopy) override;
    void ResetFormPage() override;
    // ok: checked by the setting "Bearbeiter"; otherwise marked as having errors.
    virtual void SetReviewState(bool ok);
    virtual void Unmark();
    virtual void AddToFolderCache(CspSetupDokumentendateiCache* visitor);
    virtual void CreateBinderItem(CspCreateMappeItemFromMarkedDocument* visitor);

    // Search matching: the per-document step of a search run and its tests by mode. goOn clear: the
    // visit ends at once with the answer.
    bool UpdateSearchInfo(CspUpdateSearchInfo* visitor, bool& goOn);
    void MatchTitleKeywordsComment(CspUpdateSearchInfo* visitor);
    void MatchFullText(CspUpdateSearchInfo* visitor);
    void MatchUncheckedImage(CspUpdateSearchInfo* visitor);
    void MatchMissingText(CspUpdateSearchInfo* visitor);
    void MatchMissingFile(CspUpdateSearchInfo* visitor);
    // The date only when a date is given, else empty.
    CString GetDateColumnText();
    // The keyword index and the calendar.
    bool AddKeywordsToIndex(CspUpdateIndex* visitor, bool& goOn);
    bool AddCalendarDates(CTerminSpider* visitor, bool& goOn);
    // A document marked as recognised takes its text back from the recognition folder.
    void TakeOcrTextBack(CspStartPrepareOcr* visitor);
    // A follow-on page moves its file and side files into the visitor's target folder.
    bool MovePageFiles(CspCopyFiles* visitor, bool& goOn);

    // Leaving the tree. RemoveEntry keeps the file; DeleteWithFile deletes it with its text file, first
    // asking "Eintrag wirklich löschen?" unless the option "Keine_Ruckfrage_beim__Loschen_mit_Bilddatei"
    // is on, or only when askFirst is set (the question about follow-on pages is asked either way).
    virtual void RemoveEntry();
    virtual void DeleteWithFile();
    void DeleteWithFile(bool askFirst);
    virtual void DeleteFiles();
    virtual void RemoveFromTree();
    void OnDeleted() override;
    // True always; a document whose file is missing queues the check that removes it.
    int IsShownInTree() override;
    // The directory that should hold the file exists (an unmounted disk or share does not).
    bool IsFileFolderPresent();
    // The marked documents of the owner list become follow-on pages: at the front, keeping their order
    // (the context menu's grouping), or appended in reverse order (the main menu's).
    virtual void GroupMarkedAsFollowOnPages();
    virtual void AttachMarkedAsFollowOnPages();
    // A follow-on page goes back into the list of its document.
    virtual void DetachFollowOnPage();

    // The context menu 12532 and its commands. The menu is loaded anew for every request and kept until
    // the next one; OnTreeCommand answers 0 for every id.
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    // Whether the command of the menu is enabled for this document.
    bool IsTreeCommandEnabled(UINT commandId);
    // An image ("TIF", "PNG", "JPG") without a PDF of its name beside it.
    bool CanSaveAsPdf();
    // Another document of the owner list is marked.
    bool HasMarkedSibling();
    virtual void ShowInExplorer();
    virtual void CopyFileNameToClipboard();
    virtual void SendAsEMail();
    // The file takes its identifier name, a PDF of it is written beside it and a document entry for the
    // PDF goes first into the list.
    virtual void SaveAsPdf();
    virtual void CreateFromTemplate();
    virtual void RescanPage();
    virtual void CopyOcrTextToClipboard();
    virtual void AddWiedervorlage();
    // The file and its side files take the identifier form of the name.
    virtual void RenameToIdentifierName();

    CString GetBezeichnung() override;
    CString GetLongText() override;
    CString GetHelpFileName() override { return "FormCDokumentendatei.htm"; }
    // The document form (CDokumentendatei_Dialog).
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    void PrepareForDisplay(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    UINT GetXmlClipboardFormat() override;
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    CString GetTypeName() override { return "Dokumentendatei"; }
    bool IsDocumentFile() const override { return true; }
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    void PasteFromClipboard() override;
    int CanPaste(const QMimeData* data) override;

private:
    // The texts that most documents leave empty.
    enum RareText : unsigned char
    {
        Zeit,
        Kommentar,
        UberpruftVon,
        Texterkennungsdatei,
        RareTextCount
    };
    // Those texts and the last context menu, made when the first of them takes a value: a project
    // holds many documents, most of which never have one.
    struct RareFields
    {
        std::array<CString, RareTextCount> texts;
        // shared_ptr, so that this header needs no menu class.
        std::shared_ptr<QMenu> contextMenu;
    };
    const CString& RareTextOf(RareText which) const;
    void SetRareText(RareText which, const CString& value);
    // The rare fields, made with the texts' present values when there are none yet.
    RareFields& Rare();

    using FieldRef = std::variant<CString*, int*, COleDateTime*>;
    // The fields of the XML element in their writing order, each by its element or attribute name.
    std::vector<std::pair<const char*, FieldRef>> XmlFields();
    void SerializeStore(CArchive& archive);
    void SerializeLoad(CArchive& archive);
    // Reads a stored list and hands its entries to the child list of their class.
    void LoadList(CArchive& archive);
    // The marked documents of the owner list, taken out one by one from its end.
    void TakeMarkedSiblings(bool atFront);
    // Takes this document's pending missing-file checks out of the job list.
    void DropPendingChecks();

    CObArray m_Wiedervorlagen;
    CObArray m_FollowOnPages;
    CString m_Bezeichnung;
    CString m_Dateiname;
    CString m_Keywort;
    std::unique_ptr<RareFields> m_Rare;
    COleDateTime m_Datum;
    COleDateTime m_Eingangsdatum;
    COleDateTime m_Verfallsdatum;
    COleDateTime m_Scandatum;
    int m_Datumsangabe = 0;
    int m_Eingangsdatumsangabe = 0;
    int m_Verfallsdatumsangabe = 0;
    int m_markiert = 0;
    int m_nicht_automatisch_indizieren = 0;
    int m_noch_mal_uberprufen = 0;
    int m_uberpruft = 0;
    int m_Loschen = 0;
    int m_ist_automatisch_indiziert_worden = 0;
    int m_wurde_mit_Texterkennung_bearbeitet = 0;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
    // While there are no rare fields: one bit a rare text that is empty but not null (a text read from
    // a record is never null), so that what the getters give back stays what was set.
    unsigned char m_EmptyRareTexts = 0;

    friend class DocumentRecordFields;
};
