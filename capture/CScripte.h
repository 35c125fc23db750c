#pragma once
// The AI prompt-template pane "KI-Analysen": the templates of the script folder in a list, and buttons
// that build the prompt from the selected template and the marked document's recognised text ("#Text#")
// to copy it or to send it to the local AI server, whose answer opens in a result window, and that
// create templates. One analysis runs at a time; it reports back with WM_KITEMPLATERESULT.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDockablePane.h"

#include <functional>
#include <memory>

class CScripteinfoListCtrl;
class CTransparentStatic;
class KiTemplateReceiver;
struct KiTemplateJob;
class QPushButton;
class QTimer;

class CScripte : public CDockablePane
{
public:
    static constexpr int PaneId = 1591;
    static constexpr UINT CaptionId = 11102;
    enum : int
    {
        IDC_LABEL = 1003,
        IDC_COPY = 1004,
        IDC_ANALYSE = 1005,
        IDC_NEW = 1007,
    };

    explicit CScripte(QWidget* parent = nullptr);
    ~CScripte() override;

    // Refills the list from the template folder (while the pane is not closed).
    virtual void RefreshList();
    // How often the list was asked to refill.
    int GetRefreshCount() const { return m_nRefreshCount; }
    void ReloadTexts() override;

    // A document file is marked and a template selected.
    bool CanUseTemplate() const;
    // The prompt of the selected template for the marked document; false (and nothing shown) when there
    // is none.
    bool BuildTemplatePrompt(CString& prompt, CString& templateName, CString& documentDesignation);
    void CopyTemplatePrompt();
    void AnalyseWithTemplate();
    void NewTemplate();
    bool IsRunning() const { return m_running; }
    // Sets the buttons' enabling from the current state.
    void UpdateCommandStates();

    CScripteinfoListCtrl* GetList() const { return m_List; }
    QPushButton* GetButton(int controlId) const;

    // How the analysis thread is started: by default a new detached thread; the starter throws
    // std::system_error when no thread can be made. An empty function restores the default.
    using ThreadStarter = std::function<void(KiTemplateJob*)>;
    static void SetThreadStarter(ThreadStarter starter);

protected:
    bool event(QEvent* event) override;

private:
    class Content;

    void StartTemplateAnalysis(const CString& prompt, const CString& templateName,
                               const CString& documentDesignation);
    void OnKiTemplateResult(QEvent* event);

    int m_nRefreshCount = 0;
    bool m_running = false;
    CTransparentStatic* m_Label = nullptr;
    QPushButton* m_CopyButton = nullptr;
    QPushButton* m_AnalyseButton = nullptr;
    QPushButton* m_NewButton = nullptr;
    CScripteinfoListCtrl* m_List = nullptr;
    CVerticalLayout m_Layout;
    QTimer* m_CommandUpdate = nullptr;
    std::shared_ptr<KiTemplateReceiver> m_Receiver;
};

// The pane of the main window, published when it is created; null before and after.
CScripte* GetPromptTemplatePane();
void SetPromptTemplatePane(CScripte* pane);
