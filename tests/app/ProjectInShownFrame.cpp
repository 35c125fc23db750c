/*
 * Builds a small project on disk and works the project tree of a shown main frame with simulated
 * mouse and key events. Open has to come first: it fills a new project's folder with drawn
 * pictures, saves and closes it, then opens the file again and keeps the reopened document and
 * folder in the members the other methods use. Clicks and item lookups ask for the active tree and
 * the entry's item at each call instead of keeping them. Click returns after the entry's form
 * shows or its wait has run out, so a test can go on with that form.
 */
#include "tests/app/ProjectInShownFrame.h"

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ShownMainFrame.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeFormView.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

bool DrawWordPicture(const QString& path, const QString& word)
{
    QImage image(900, 220, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("DejaVu Sans");
    // A size in pixels keeps the letters equally large whatever the screen's resolution; 90 fits
    // the 180 pixel high text box.
    font.setPixelSize(90);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(20, 20, 860, 180), Qt::AlignVCenter | Qt::AlignLeft, word);
    // The painter has to let go of the image before it is saved.
    painter.end();
    return image.save(path, "PNG");
}

ProjectInShownFrame::ProjectInShownFrame() : frame(MakeShownMainFrame()) {}

ProjectInShownFrame::~ProjectInShownFrame()
{
    // The projects close while their frame still exists. Left to the members' own destruction, the
    // frame would go first, as it is declared after windows.
    windows.CloseAll();
    frame.reset();
}

QString ProjectInShownFrame::FolderPath() const
{
    return windows.folder.filePath("Archiv/Akten");
}

bool ProjectInShownFrame::Open(const QStringList& names)
{
    if (!frame)
        return false;
    const ArchiveProject made = windows.OpenArchiveProject(0);
    if (!made.folder) {
        ADD_FAILURE() << "the project could not be made";
        return false;
    }
    for (const QString& name : names) {
        // For the name "Strom" the file is "Strom.png" and the document's title "Strom", which is
        // what Document looks for.
        if (!DrawWordPicture(FolderPath() + "/" + name + ".png", name)) {
            ADD_FAILURE() << "the picture of " << name.toStdString() << " could not be written";
            return false;
        }
        auto* added = new CDokumentendatei;
        added->SetBezeichnungText(CString(name));
        added->SetDateiname(CString(name + ".png"));
        made.folder->AppendDocument(added);
    }
    made.folder->SaveInfFile();
    projectFile = windows.PathOf("Haushalt.vkp");
    if (!made.document->OnSaveDocument(projectFile)) {
        ADD_FAILURE() << "the project could not be saved";
        return false;
    }
    // From here on the entries in "made" are no longer used; document and folder are taken from
    // the project read back from the file.
    windows.CloseAll();
    document = GetProjectTemplate().OpenDocumentFile(projectFile);
    if (!document) {
        ADD_FAILURE() << "the saved project did not open";
        return false;
    }
    CObArray* directories = document->GetProjekt()->GetChildList("Verzeichnis");
    auto* directory = directories && directories->GetSize() == 1
                          ? dynamic_cast<CVerzeichnis*>(directories->GetAt(0))
                          : nullptr;
    if (directory && Tree()) {
        if (QTreeWidgetItem* item = Tree()->FindTreeItem(directory))
            item->setExpanded(true);
        CObArray* folders = directory->GetChildList("Ordner");
        if (folders && folders->GetSize() == 1)
            folder = dynamic_cast<COrdner*>(folders->GetAt(0));
    }
    // Catches every gap above at once: no tree, not exactly one directory, or not exactly one
    // folder. Past this check Tree() was not null, which the click below relies on.
    if (!folder) {
        ADD_FAILURE() << "the opened project has not its one folder";
        return false;
    }
    // The tree takes its first selection as its start and shows no form for it.
    if (QTreeWidgetItem* root = Tree()->FindTreeItem(document->GetRootEntry()))
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualItemRect(root).center());
    QApplication::processEvents();
    return true;
}

// Compares titles, not file names, and answers the first match; null without a folder or a match.
CDokumentendatei* ProjectInShownFrame::Document(const QString& name) const
{
    CObArray* documents = folder ? folder->GetChildList("Dokumentendatei") : nullptr;
    for (int index = 0; documents && index < documents->GetSize(); ++index) {
        auto* entry = dynamic_cast<CDokumentendatei*>(documents->GetAt(index));
        if (entry && entry->GetBezeichnungText() == CString(name))
            return entry;
    }
    return nullptr;
}

CProjectTree* ProjectInShownFrame::Tree() const
{
    return GetActiveProjectTree();
}

void ProjectInShownFrame::Click(CTreeEntry* entry)
{
    CProjectTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(entry, nullptr);
    // Each parent is put in front, so the outermost entry comes first: for a document in a folder
    // in a directory, the directory precedes the folder. Items are then opened from the top down,
    // as an item under a closed one has no rectangle to click.
    std::vector<CTreeEntry*> ancestors;
    for (CTreeEntry* parent = entry->GetParent(); parent; parent = parent->GetParent())
        ancestors.insert(ancestors.begin(), parent);
    for (CTreeEntry* ancestor : ancestors) {
        if (QTreeWidgetItem* item = tree->FindTreeItem(ancestor))
            item->setExpanded(true);
    }
    QTreeWidgetItem* item = tree->FindTreeItem(entry);
    ASSERT_NE(item, nullptr);
    // An item outside the visible part would have its centre outside the viewport, and the click
    // would miss it.
    tree->scrollToItem(item);
    QApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    // The form of the entry follows the click once the posted selection change has run.
    EXPECT_TRUE(QTest::qWaitFor(
        [tree, entry] { return tree->GetFormView() && tree->GetFormView()->GetEntry() == entry; }, 5000))
        << "the form of the clicked entry did not show";
}

// Neither expands nor scrolls, so the entry's item must already be visible, for instance after
// Click on it.
bool ProjectInShownFrame::ChooseFromContextMenu(CTreeEntry* entry, const QString& text)
{
    CProjectTree* tree = Tree();
    QTreeWidgetItem* item = tree ? tree->FindTreeItem(entry) : nullptr;
    if (!item)
        return false;
    // Set up before the right click, which brings up the menu it waits for.
    WhenShown<QMenu> choose([text](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->text().remove('&') == text) {
                menu.setActiveAction(action);
                QTest::keyClick(&menu, Qt::Key_Return);
                return true;
            }
        }
        return false;
    });
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(item).center());
    QApplication::processEvents();
    return choose.Ran();
}

QString ProjectInShownFrame::ItemText(CTreeEntry* entry) const
{
    CProjectTree* tree = Tree();
    QTreeWidgetItem* item = tree ? tree->FindTreeItem(entry) : nullptr;
    return item ? item->text(0) : QString("<kein Eintrag>");
}
