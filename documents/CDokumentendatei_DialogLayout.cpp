// The document form's set-up, layout, pages, sizing with its scroll ranges, and painting.

#include "documents/CDokumentendatei_Dialog.h"

#include "documents/ActiveKeywordEdit.h"
#include "documents/CVersionCtrl.h"
#include "documents/DocumentFormPage.h"
#include "files/CScopeGuard.h"
#include "platform/CException.h"
#include "resources/StringTable.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CStackedLayout.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QPainter>
#include <QTabWidget>

#include <atomic>
#include <exception>

namespace {

// One for all document forms: the layout's own moves cause size messages that must not nest.
std::atomic_flag g_Resizing = ATOMIC_FLAG_INIT;

// The numbers are the width range and then the height range, each as minimum and maximum. Equal
// values such as 20, 20 fix that side, while 9999 as the maximum leaves it free to grow.
CLayoutItem* Id(int id, int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    return new CLayoutDialogId(id, minWidth, maxWidth, minHeight, maxHeight);
}

// The leading space comes on top of the 16 unit top margin, so every page keeps its first control
// clear of the frame by the same distance.
CVerticalLayout* NewPage()
{
    auto* page = new CVerticalLayout;
    page->SetMargins(16, 16, 16, 16);
    page->AddItem(new CLayoutSpace(16));
    return page;
}

// The grid is returned while still on its first row, so a caller can add a second one with NewRow,
// as the date and time pair does.
CGridLayout* LabelledField(int label, int field, int minWidth, int maxWidth)
{
    auto* grid = new CGridLayout;
    grid->AddItem(Id(label, 140, 140, 20, 20));
    grid->AddItem(Id(field, minWidth, maxWidth, 20, 20));
    return grid;
}

// Walks the id numbers from first to last, both included, and skips numbers that have no control
// on the form. Which page a control belongs to therefore depends on its numeric id: renumbering
// one, or placing a new id inside a range, changes what ShowPage shows and hides.
void Show(QWidget* form, int first, int last, bool shown)
{
    for (int id = first; id <= last; ++id) {
        if (QWidget* control = GetDlgItem(form, id))
            control->setVisible(shown);
    }
}

} // namespace

void CDokumentendatei_Dialog::OnInitialUpdate()
{
    // A second run would add the tabs and the layout items again.
    if (m_SetUpDone)
        return;
    // The earlier value is put back instead of 0, so a caller that was already initialising stays
    // so. The guard acts when the function is left, also by an exception.
    const int wasBusy = GetInitialising();
    SetInitialising(1);
    CScopeGuard restoreBusy([this, wasBusy] { SetInitialising(wasBusy); });

    SetActiveKeywordEdit(m_KeywortEdit);
    // Has to exist before BuildLayout, which wraps the pointer in a layout item.
    m_Versions = new CVersionCtrl(this);
    SetDlgCtrlID(m_Versions, IDC_VERSIONEN);
    m_Versions->hide();
    BuildLayout();

    // The fields are looked up on the form itself and not inside the tab pages, so the tab control
    // goes to the bottom of the stacking order to keep it from covering them.
    m_Pages->lower();
    SetDlgItemScaledFont(this, IDC_PAGECTRL, false);
    // The tab widgets stay empty and serve only for their captions. The order of the texts has to
    // match the cases 0 to 3 in ShowPage and the order in which BuildLayout adds the pages.
    for (UINT text : {12526u, 12527u, 12529u, 12530u})
        m_Pages->addTab(new QWidget, StringTableText(text).q());
    m_Pages->setCurrentIndex(0);
    // Connected only now, because adding the first tab already emits currentChanged. The first
    // page is then shown by the direct call below, where the initialising flag skips both the
    // comparison with the current page and the data exchange.
    connect(m_Pages, &QTabWidget::currentChanged, this, [this](int page) { OnPageChanged(page); });
    OnPageChanged(0);

    m_Layout.AddItem(new CLayoutStretch);
    LoadFromEntry();
    CTreeFormView::OnInitialUpdate();
    // From here on OnSize lays the form out; before this it only resets the scroll position.
    m_SetUpDone = 1;
    StartRecalculateJob();
}

void CDokumentendatei_Dialog::BuildLayout()
{
    m_Layout.SetMargins(8, 0, 8, 0);
    m_Layout.AddItem(new CLayoutSpace(48));

    auto* header = new CGridLayout;
    header->AddItem(Id(IDC_BEZEICHNUNG_LABEL, 140, 200, 20, 20));
    header->AddItem(Id(IDC_BEZEICHNUNG, 140, 9999, 20, 20));
    header->NewRow();
    header->AddItem(Id(IDC_DATEINAME_LABEL, 140, 200, 20, 20));
    header->AddItem(Id(IDC_DATEINAME, 140, 9999, 20, 20));
    header->NewRow();
    // Fills the first column of the row, so that the rename button lands in the second one, under
    // the fields.
    header->AddItem(Id(IDC_RENAME_CELL, 140, 200, 20, 20));
    header->AddItem(Id(IDC_UMBENENNEN, 80, 100, 20, 20));
    m_Layout.AddItem(new CLayoutLayout(header));
    m_Layout.AddItem(new CLayoutSpace(16));

    auto* pages = new CStackedLayout;
    pages->SetFrameItem(new CLayoutWnd(m_Pages, 120, 9999, 80, 9999));
    // The larger inset of 26 at the top leaves room for the tab bar; the other three sides keep 8.
    pages->SetTopLeftInset(SIZE{8, 26});
    pages->SetBottomRightInset(SIZE{8, 8});

    CVerticalLayout* comment = NewPage();
    comment->AddItem(Id(IDC_KEYWORT_LABEL, 80, 100, 20, 20));
    comment->AddItem(Id(IDC_KEYWORT, 140, 9999, 20, 20));
    comment->AddItem(Id(IDC_DATUMSANGABE, 80, 500, 20, 20));
    auto* dateGrid = LabelledField(IDC_DATUM_LABEL, IDC_DATUM, 60, 90);
    dateGrid->NewRow();
    dateGrid->AddItem(Id(IDC_ZEIT_LABEL, 140, 140, 20, 20));
    dateGrid->AddItem(Id(IDC_ZEIT, 60, 60, 20, 20));
    comment->AddItem(new CLayoutLayout(dateGrid));
    comment->AddItem(Id(IDC_EINGANGSDATUMSANGABE, 80, 500, 20, 20));
    comment->AddItem(new CLayoutLayout(LabelledField(IDC_EINGANGSDATUM_LABEL, IDC_EINGANGSDATUM, 60, 90)));
    comment->AddItem(Id(IDC_VERFALLSDATUMSANGABE, 80, 500, 20, 20));
    comment->AddItem(new CLayoutLayout(LabelledField(IDC_VERFALLSDATUM_LABEL, IDC_VERFALLSDATUM, 60, 90)));
    comment->AddItem(Id(IDC_MARKIERT, 80, 500, 20, 20));
    comment->AddItem(Id(IDC_KOMMENTAR_LABEL, 80, 100, 20, 20));
    // This field takes the spare height of the page, from 120 upwards, which is why there is no
    // closing stretch here as on the properties and review pages.
    comment->AddItem(Id(IDC_KOMMENTAR, 140, 9999, 120, 9999));
    pages->AddItem(new CLayoutLayout(comment));

    CVerticalLayout* properties = NewPage();
    properties->AddItem(new CLayoutLayout(LabelledField(IDC_SCANDATUM_LABEL, IDC_SCANDATUM, 60, 90)));
    properties->AddItem(Id(IDC_NICHT_INDIZIEREN, 80, 500, 20, 20));
    properties->AddItem(new CLayoutStretch);
    pages->AddItem(new CLayoutLayout(properties));

    CVerticalLayout* versions = NewPage();
    auto* buttonRow = new CHorizontalLayout;
    buttonRow->AddItem(Id(IDC_OEFFNEN, 80, 120, 24, 24));
    buttonRow->AddItem(new CLayoutStretch);
    versions->AddItem(new CLayoutLayout(buttonRow));
    versions->AddItem(new CLayoutWnd(m_Versions, 80, 9999, 20, 9999));
    pages->AddItem(new CLayoutLayout(versions));

    CVerticalLayout* review = NewPage();
    review->AddItem(Id(IDC_NOCH_MAL_UBERPRUFEN, 80, 500, 20, 20));
    review->AddItem(Id(IDC_UBERPRUFT, 80, 500, 20, 20));
    review->AddItem(new CLayoutLayout(LabelledField(IDC_UBERPRUFT_VON_LABEL, IDC_UBERPRUFT_VON, 140, 9999)));
    for (int id : {int(IDC_LOSCHEN), int(IDC_AUTOMATISCH_INDIZIERT), int(IDC_TEXTERKENNUNG)})
        review->AddItem(Id(id, 80, 500, 20, 20));
    review->AddItem(
        new CLayoutLayout(LabelledField(IDC_TEXTERKENNUNGSDATEI_LABEL, IDC_TEXTERKENNUNGSDATEI, 140, 9999)));
    review->AddItem(new CLayoutStretch);
    pages->AddItem(new CLayoutLayout(review));

    m_Layout.AddItem(new CLayoutLayout(pages));
}

// The fields are exchanged before the page is switched, so a failed exchange can still keep the
// user on the old page. While the form is initialising, the page is shown at once.
void CDokumentendatei_Dialog::OnPageChanged(int page)
{
    if (!GetInitialising()) {
        if (page == GetDocumentFormPage())
            return;
        try {
            ExchangeData(true);
        } catch (const CException&) {
            // ShowPage has not run yet, so the recorded page is still the old one and the tab goes
            // back to it. Without the blocker, setting the index would emit currentChanged and
            // call this handler again from within itself.
            const QSignalBlocker blocker(m_Pages);
            m_Pages->setCurrentIndex(GetDocumentFormPage());
            return;
        }
    }
    ShowPage(page);
}

void CDokumentendatei_Dialog::ShowPage(int page)
{
    // Hiding comes first, so each case only has to switch on its own id range. The versions
    // control is handled through its pointer, apart from the ranges. With an index outside 0 to 3
    // nothing is switched on again.
    Show(this, IDC_KEYWORT, IDC_OEFFNEN, false);
    m_Versions->hide();
    Show(this, IDC_NOCH_MAL_UBERPRUFEN, IDC_TEXTERKENNUNGSDATEI_LABEL, false);
    switch (page) {
    case 0:
        Show(this, IDC_KEYWORT, IDC_KOMMENTAR_LABEL, true);
        break;
    case 1:
        Show(this, IDC_SCANDATUM, IDC_NICHT_INDIZIEREN, true);
        break;
    case 2:
        Show(this, IDC_OEFFNEN, IDC_OEFFNEN, true);
        m_Versions->show();
        break;
    case 3:
        Show(this, IDC_NOCH_MAL_UBERPRUFEN, IDC_TEXTERKENNUNGSDATEI_LABEL, true);
        break;
    default:
        break;
    }
    // OnPageChanged compares with this record and returns to it after a failed exchange.
    SetDocumentFormPage(page);
    RecalcLayout();
    update();
}

void CDokumentendatei_Dialog::OnSize(UINT /*type*/, int cx, int cy)
{
    // A size message that arrives while another is being handled is dropped. The guard that clears
    // the flag is created only after the flag was taken, so this early return cannot release it
    // for the outer call.
    if (g_Resizing.test_and_set())
        return;
    CScopeGuard clear([] { g_Resizing.clear(); });
    if (!m_SetUpDone) {
        m_Scrolling.ResetPosition();
        return;
    }
    ApplyDatumsangabe();
    ApplyEingangsdatumsangabe();
    ApplyVerfallsdatumsangabe();
    ApplyUberpruft();
    ApplyTexterkennung();
    m_Scrolling.LayOut(cx, cy);
}

void CDokumentendatei_Dialog::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    m_Scrolling.Paint(&painter, StringTableText(12531));
}
