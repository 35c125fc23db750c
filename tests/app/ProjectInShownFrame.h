#pragma once
// A project as the user meets it in the running program: the main frame shown offscreen, a saved
// project whose directory "Archiv" holds the folder "Akten" with picture documents, opened again from
// its file, and clicks on the items of its project tree.

#include "app/CMainFrame.h"
#include "tests/app/ProjectWindows.h"

#include <QString>
#include <QStringList>

#include <memory>

class CDokumentendatei;
class CProjectTree;
class CTreeEntry;

// A white picture with the word in large black letters, as PNG; false when it could not be written.
bool DrawWordPicture(const QString& path, const QString& word);

class ProjectInShownFrame
{
public:
    ProjectInShownFrame();
    ~ProjectInShownFrame();
    ProjectInShownFrame(const ProjectInShownFrame&) = delete;
    ProjectInShownFrame& operator=(const ProjectInShownFrame&) = delete;

    // Every name is a picture "<name>.png" showing the name, a document "<name>" of the folder; the
    // project is saved as "Haushalt.vkp" and opened again. False (with a test failure) when that failed.
    bool Open(const QStringList& names);
    QString FolderPath() const;
    CDokumentendatei* Document(const QString& name) const;
    CProjectTree* Tree() const;
    // Expands the items above the entry as a user opens them, then clicks the entry's item.
    void Click(CTreeEntry* entry);
    // A right click on the entry's item and the item of its context menu with that text (without
    // "&"); false when the menu did not offer it.
    bool ChooseFromContextMenu(CTreeEntry* entry, const QString& item);
    // The text of the entry's item in the project tree, or "<kein Eintrag>".
    QString ItemText(CTreeEntry* entry) const;

    // First, so that the frame's start finds no recent project of an earlier test to reopen.
    ProjectWindows windows;
    std::unique_ptr<CMainFrame> frame;
    CVELK_Dokument* document = nullptr;
    COrdner* folder = nullptr;
    CString projectFile;
};
