#pragma once
// The form of the project root: the project's name and one button that adds a directory entry, the
// first ("Neues Verzeichnis für die Verwaltung von Dokumenten anlegen/auswählen") while the project has
// none, the other ("Weiteres Verzeichnis hinzufügen") once it has one. Both stay hidden until the form
// recalculates itself shortly after it opened. The project frame binds the form in two steps: first the
// project, then the entry it shows.

#include "folders/CEntryForm.h"
#include "platform/CString.h"

class CAktionButton;
class CNotifyChangeEdit;
class CProjekt;

class CProjekt_Dialog : public CEntryForm
{
public:
    static constexpr UINT TemplateId = 13507;
    enum : int
    {
        IDC_BEZEICHNUNG = 1000,
        IDC_BEZEICHNUNG_LABEL = 1001,
        IDC_NEUES_VERZEICHNIS = 1002,
        IDC_WEITERES_VERZEICHNIS = 1003
    };

    explicit CProjekt_Dialog(QWidget* parent = nullptr);
    ~CProjekt_Dialog() override;

    virtual CProjekt* GetProjekt() const { return m_Projekt; }
    virtual void SetProjekt(CProjekt* project) { m_Projekt = project; }
    virtual CTreeEntry* GetCurrentEntry() const { return m_CurrentEntry; }
    virtual void SetCurrentEntry(CTreeEntry* entry);
    virtual CString GetBezeichnung() const { return m_Bezeichnung; }
    virtual void SetBezeichnung(const CString& text) { m_Bezeichnung = text; }

    // The edited project is the entry when it is one, null otherwise.
    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void SetEditable(bool editable) override;
    void DoDataExchange(CDataExchange* dx) override;
    // Shows the one button that fits the project; a change of either button lays the form out again.
    void RecalculateForm() override;

    // A changed name goes into the project and the buttons are recalculated.
    void ApplyToEntry() override;
    // Both buttons: a new directory entry at the end of the project's list, announced and marked, so
    // that the project tree selects it and opens its form.
    void OnAddDirectory();

    CAktionButton* GetNewDirectoryButton() const { return m_NewDirectory; }
    CAktionButton* GetFurtherDirectoryButton() const { return m_FurtherDirectory; }

protected:
    void BuildForm() override;

private:
    CProjekt* m_Projekt = nullptr;
    CTreeEntry* m_CurrentEntry = nullptr;
    CString m_Bezeichnung;
    CNotifyChangeEdit* m_BezeichnungEdit = nullptr;
    CAktionButton* m_NewDirectory = nullptr;
    CAktionButton* m_FurtherDirectory = nullptr;
};

// The form class the project root names; the form is made through the form factory.
CRuntimeClass* ProjektFormClass();
