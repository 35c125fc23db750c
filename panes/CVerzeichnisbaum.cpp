/*
 * Shows the scan-inbox folder as a tree and passes the user's commands on to it. The first paint
 * of the client area fills the tree from the folder in the options; a refresh or a change of
 * folder fills it again through the same method. A newly scanned file is looked up below the root
 * by name and added if it is missing, and the preview mark then moves to it. The take commands
 * hand the file at the caret to the tree control, which does the actual work.
 */
#include "panes/CVerzeichnisbaum.h"

#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "panes/CScanInDirTreeCtrl.h"
#include "text/ResourceText.h"
#include "ui/CDirectorySelection.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/ControlCreation.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {
// Kept for lookup only: nothing here deletes the pane, so whoever destroys it has to set this back
// to null.
CVerzeichnisbaum* thePane = nullptr;

// Joins the texts with line breaks, so a tooltip built from four ids has four lines.
QString Texts(std::initializer_list<UINT> ids)
{
    QStringList texts;
    for (UINT id : ids)
        texts << LoadResString(id).q();
    return texts.join('\n');
}
} // namespace

// The pane's client area: light grey, fills the tree at its first paint and lays the controls out
// whenever it is sized.
class CVerzeichnisbaum::Content : public QWidget
{
public:
    Content(CVerzeichnisbaum* pane) : QWidget(pane), m_Pane(pane) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter(this).fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
        QWidget::paintEvent(event);
        // Reading the folder waits until the pane is first seen. FillTree sets the flag, so later
        // paints leave the tree alone.
        if (!m_Pane->m_bTreeFilled)
            m_Pane->FillTree();
    }
    // A right click below the caption does nothing; the caption keeps the frame's pane menu.
    void contextMenuEvent(QContextMenuEvent* event) override { event->accept(); }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        RECT rect{0, 0, width(), height()};
        // The layout works in the coordinates of this widget, so the rectangle starts at 0, 0 and
        // not at the widget's place in the pane.
        m_Pane->m_Layout.SetRect(this, &rect);
        InvalidateWindowAndChildren(this);
    }

private:
    CVerzeichnisbaum* m_Pane;
};

CVerzeichnisbaum::CVerzeichnisbaum(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent)
{
    auto* content = new Content(this);
    m_Layout.SetMargins(8, 8, 8, 8);
    m_Layout.SetSpacing(4);

    m_Tree = new CScanInDirTreeCtrl(content);
    // The tree needs its id before the font loop below, which addresses the controls by id.
    SetDlgCtrlID(m_Tree, CScanInDirTreeCtrl::ControlId);
    m_Refresh = CreateFlatButton(content, IDC_REFRESH, LoadResString(11066), 11001);
    m_Take = CreateFlatButton(content, IDC_TAKE, LoadResString(11003), 11004);
    m_FollowOnPage = CreateFlatButton(content, IDC_FOLLOW_ON_PAGE, LoadResString(11006), 11007);
    m_ChangeFolder = CreateFlatButton(content, IDC_CHANGE_FOLDER, LoadResString(11012), 11010);
    m_Rename = CreateCheckButton(content, IDC_RENAME, LoadResString(11014));
    m_Rename->setChecked(false);
    for (int id : {int(CScanInDirTreeCtrl::ControlId), int(IDC_REFRESH), int(IDC_TAKE),
                   int(IDC_FOLLOW_ON_PAGE), int(IDC_CHANGE_FOLDER), int(IDC_RENAME)})
        SetDlgItemScaledFont(content, id, false);
    m_Refresh->setToolTip(Texts({11002}));
    m_Take->setToolTip(Texts({11003, 11005}));
    m_FollowOnPage->setToolTip(Texts({11006, 11008}));
    m_ChangeFolder->setToolTip(Texts({11009, 11011, 11012, 11013}));
    m_Rename->setToolTip(Texts({11014}));

    auto* buttons = new CHorizontalLayout;
    buttons->SetSpacing(4);
    // Up to 120 pixels wide, or as wide as the text needs where the font needs more.
    auto widest = [](QPushButton* button) { return std::max(120, button->sizeHint().width()); };
    for (QPushButton* button : {m_Refresh, m_Take, m_FollowOnPage})
        buttons->AddItem(new CLayoutWnd(button, 20, widest(button), 20, 20));
    buttons->AddItem(new CLayoutWnd(m_ChangeFolder, 16, widest(m_ChangeFolder), 20, 20));
    buttons->AddItem(new CLayoutStretch);
    m_Layout.AddItem(new CLayoutLayout(buttons));
    m_Layout.AddItem(new CLayoutWnd(m_Tree, 140, 9999, 140, 9999, 0, 1.0, 1.0));
    auto* renameRow = new CHorizontalLayout;
    renameRow->AddItem(new CLayoutWnd(m_Rename, 80, 500, 20, 20));
    renameRow->AddItem(new CLayoutStretch);
    m_Layout.AddItem(new CLayoutLayout(renameRow));
    setWidget(content);

    connect(m_Refresh, &QPushButton::clicked, this, [this] { OnRefresh(); });
    connect(m_Take, &QPushButton::clicked, this, [this] { OnTake(); });
    connect(m_FollowOnPage, &QPushButton::clicked, this, [this] { OnTakeAsFollowOnPage(); });
    connect(m_ChangeFolder, &QPushButton::clicked, this, [this] { OnChangeFolder(); });
}

// Covers the four push buttons. Any other id gives null, IDC_RENAME included, as the check box is
// reached through RenameBox.
QPushButton* CVerzeichnisbaum::Button(int controlId) const
{
    switch (controlId) {
    case IDC_REFRESH:
        return m_Refresh;
    case IDC_TAKE:
        return m_Take;
    case IDC_FOLLOW_ON_PAGE:
        return m_FollowOnPage;
    case IDC_CHANGE_FOLDER:
        return m_ChangeFolder;
    default:
        return nullptr;
    }
}

bool CVerzeichnisbaum::RenameOnTake() const
{
    return m_Rename->isChecked();
}

void CVerzeichnisbaum::FillTree()
{
    // Set before the tree is built, so that a paint arriving meanwhile does not start a second
    // fill from paintEvent.
    m_bTreeFilled = true;
    m_Tree->UnmarkPreviewItem();
    m_Tree->DisplayTree(CString(theOptions.Eingangsverzeichnis), 1);
    if (QTreeWidgetItem* root = m_Tree->topLevelItem(0))
        root->setExpanded(true);
}

void CVerzeichnisbaum::ClearPreviewMark()
{
    // Counts the calls, whether or not an item carried the mark.
    ++m_nClearPreviewMarkCount;
    m_Tree->UnmarkPreviewItem();
}

// Makes sure the tree is filled, then looks for the file among the root's direct children and adds
// it only if none matches. The search is needed because a fill that has just run may already have
// listed the new file, which would otherwise appear twice.
void CVerzeichnisbaum::AddScannedFile(const CString& path)
{
    if (!m_bTreeFilled || !m_Tree->topLevelItem(0))
        FillTree();
    QTreeWidgetItem* root = m_Tree->topLevelItem(0);
    CString drive, folder, title, extension;
    SplitPath(path, drive, folder, title, extension);
    // The name without drive and folder: "Scan1.PDF" gives "Scan1.pdf". It serves the comparison
    // alone; a new item is built from the full path.
    const QString name = title.q() + extension.q().toLower();
    auto select = [this](QTreeWidgetItem* item) {
        m_Tree->setCurrentItem(item);
        m_Tree->scrollToItem(item);
        m_Tree->MarkPreviewItem(item);
    };
    if (root) {
        for (int index = 0; index < root->childCount(); ++index) {
            QTreeWidgetItem* child = root->child(index);
            // An item may carry the preview marker in its text, so the marker is taken off before
            // comparing. Case is ignored, so "SCAN1.pdf" on the item matches "Scan1.pdf".
            if (WithoutPreviewMarker(child->text(0)).q().compare(name, Qt::CaseInsensitive) == 0) {
                root->setExpanded(true);
                // The earlier mark has to go before select sets the new one, or two items would
                // show it.
                m_Tree->UnmarkPreviewItem();
                select(child);
                return;
            }
        }
    }
    // Without a root, which means the fill gave no top item, nothing is added. The old mark is
    // still removed below, and nothing is selected.
    QTreeWidgetItem* added = root ? m_Tree->AddItem(root, path) : nullptr;
    if (root)
        root->setExpanded(true);
    m_Tree->UnmarkPreviewItem();
    if (added)
        select(added);
}

// Uses the same string ids as the constructor, so a button that gets another text has to be
// changed in both places.
void CVerzeichnisbaum::UpdateTexts()
{
    ReloadCaption();
    m_Refresh->setText(LoadResString(11066).q());
    m_Take->setText(LoadResString(11003).q());
    m_FollowOnPage->setText(LoadResString(11006).q());
    m_ChangeFolder->setText(LoadResString(11012).q());
}

void CVerzeichnisbaum::OnRefresh()
{
    FillTree();
}

void CVerzeichnisbaum::OnTake()
{
    const CString path = m_Tree->CaretFilePath();
    // With an empty path at the caret the command ends without a message.
    if (!path.IsEmpty())
        m_Tree->TakeFile(path, m_Tree->currentItem());
}

void CVerzeichnisbaum::OnTakeAsFollowOnPage()
{
    const CString path = m_Tree->CaretFilePath();
    if (!path.IsEmpty())
        m_Tree->TakeFileAsFollowOnPage(path, m_Tree->currentItem());
}

void CVerzeichnisbaum::OnChangeFolder()
{
    CDirectorySelection selection(LoadResString(11011), CString(theOptions.Eingangsverzeichnis), this);
    if (!selection.Browse())
        return;
    // The option has to be written before the fill, because FillTree reads the folder from it. A
    // cancelled dialog has already returned, leaving option and tree as they were.
    theOptions.Eingangsverzeichnis = selection.GetChosenPath();
    FillTree();
}

CVerzeichnisbaum* GetScanInboxPane()
{
    return thePane;
}

void SetScanInboxPane(CVerzeichnisbaum* pane)
{
    thePane = pane;
}
