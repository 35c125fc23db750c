/*
 * Builds the template pane, a row of three buttons above a list, and connects the buttons to that
 * list. The list does the work of filling, copying and opening; the pane adds layout, captions and
 * tooltips. Construction leaves the list unfilled, so rows appear after a click on the first
 * button or a call of the free function at the end, which reaches the pane through the published
 * pointer.
 */
#include "panes/CVorlagen.h"

#include "panes/CVorlagenListctrl.h"
#include "text/ResourceText.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/ControlCreation.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>

namespace {
// A plain pointer without ownership; it has to be set to null before the pane is destroyed, since
// FillTemplateList below calls through it.
CVorlagen* thePane = nullptr;
} // namespace

// The pane's client area: lays its controls out whenever it is sized.
class CVorlagen::Content : public QWidget
{
public:
    // Receives the layout by address while it is still empty. The pane's constructor adds the
    // items afterwards, and resizeEvent uses whatever the layout then holds.
    Content(CAbstractLayout* layout, QWidget* parent) : QWidget(parent), m_Layout(layout)
    {
        // With this switched on Qt fills the background from the palette's Window colour, so no
        // paintEvent is needed for the light grey.
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
        setPalette(colours);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        RECT rect{0, 0, width(), height()};
        m_Layout->SetRect(this, &rect);
        update();
    }

private:
    CAbstractLayout* m_Layout;
};

CVorlagen::CVorlagen(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent)
{
    auto* content = new Content(&m_Layout, this);
    m_Layout.SetMargins(8, 8, 8, 8);
    m_Layout.SetSpacing(4);

    m_List = new CVorlagenListctrl(content);
    // The list gets its id here because the font loop below addresses the controls by id.
    SetDlgCtrlID(m_List, CVorlagenListctrl::ControlId);
    m_Aktualisieren = CreateFlatButton(content, IDC_AKTUALISIEREN, LoadResString(11066), 11001);
    m_Ubernehmen = CreateFlatButton(content, IDC_UBERNEHMEN, LoadResString(11077), 11083);
    m_Bearbeiten = CreateFlatButton(content, IDC_BEARBEITEN, LoadResString(19700), 11086);
    for (int id :
         {CVorlagenListctrl::ControlId, int(IDC_AKTUALISIEREN), int(IDC_UBERNEHMEN), int(IDC_BEARBEITEN)})
        SetDlgItemScaledFont(content, id, false);
    m_Aktualisieren->setToolTip(LoadResString(11081).q() + "\n" + LoadResString(11082).q());
    m_Ubernehmen->setToolTip(LoadResString(11084).q() + "\n" + LoadResString(11085).q());
    m_Bearbeiten->setToolTip(LoadResString(11087).q() + "\n" + LoadResString(11088).q());

    auto* buttons = new CHorizontalLayout;
    buttons->SetSpacing(4);
    for (QPushButton* button : {m_Aktualisieren, m_Ubernehmen, m_Bearbeiten})
        buttons->AddItem(new CLayoutWnd(button, 80, 120, 24, 24));
    buttons->AddItem(new CLayoutStretch);
    m_Layout.AddItem(new CLayoutLayout(buttons));
    m_Layout.AddItem(new CLayoutWnd(m_List, 140, 9999, 140, 9999, 0, 1.0, 1.0));
    setWidget(content);

    // Goes through the virtual method, so a derived pane that overrides it also changes what the
    // button does.
    connect(m_Aktualisieren, &QPushButton::clicked, this, [this] { FillTemplateList(); });
    connect(m_Ubernehmen, &QPushButton::clicked, this, [this] { m_List->NewDocumentFromTemplate(); });
    connect(m_Bearbeiten, &QPushButton::clicked, this, [this] { m_List->OpenSelectedTemplate(); });
}

void CVorlagen::FillTemplateList()
{
    m_List->Fill();
}

void CVorlagen::UpdateTexts()
{
    ReloadCaption();
    m_Aktualisieren->setText(LoadResString(11066).q());
    m_Ubernehmen->setText(LoadResString(11077).q());
    m_Bearbeiten->setText(LoadResString(19700).q());
    // The template column is the list's column 0, and its heading is set only if the list has a
    // column at all.
    if (m_List->columnCount() > 0)
        m_List->headerItem()->setText(0, LoadResString(11089).q());
}

CVorlagen* GetTemplatePane()
{
    return thePane;
}

void SetTemplatePane(CVorlagen* pane)
{
    thePane = pane;
}

// Lets callers refresh the templates without knowing the pane or checking whether there is one.
void FillTemplateList()
{
    if (thePane)
        thePane->FillTemplateList();
}
