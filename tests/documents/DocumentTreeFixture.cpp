/*
 * Builds a folder of documents in a temporary directory and records the hints its tree document
 * sends. The constructor ties both the view and the folder to that document, and EntryHintRecorder
 * stores each hint it receives with the entry it names. Add and AddPage create the entries and, if
 * asked, a file whose text is the title. The destructor takes the parts down in a fixed order.
 */
#include "tests/documents/DocumentTreeFixture.h"

#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"
#include "tree/TreeHintNumbers.h"

#include <QFile>

#include <gtest/gtest.h>

void EntryHintRecorder::OnUpdate(CView* /*sender*/, LPARAM hint, CObject* hintObject)
{
    CTreeEntry* entry = nullptr;
    // The hint number alone tells which class hintObject has, so the casts are static. Hints of
    // other numbers are kept with a null entry.
    if (hint == HINT_MARK)
        entry = static_cast<CTreeMark*>(hintObject)->GetEntry();
    else if (hint == HINT_DELETE)
        entry = static_cast<CTreeDelete*>(hintObject)->GetEntry();
    else if (hint == HINT_MODIFY)
        entry = static_cast<CTreeModify*>(hintObject)->GetEntry();
    m_Hints << qMakePair(hint, entry);
}

int EntryHintRecorder::Count(LPARAM hint) const
{
    int count = 0;
    for (const auto& recorded : m_Hints)
        count += recorded.first == hint ? 1 : 0;
    return count;
}

QList<CTreeEntry*> EntryHintRecorder::Entries(LPARAM hint) const
{
    QList<CTreeEntry*> entries;
    for (const auto& recorded : m_Hints) {
        if (recorded.first == hint)
            entries << recorded.second;
    }
    return entries;
}

DocumentTree::DocumentTree()
    : m_Directory(TestEnvironment::TemporaryRoot() + "/tree-XXXXXX"),
      m_Folder(std::make_unique<MockOrdner>("Ordner", CString(m_Directory.path())))
{
    m_Document.AddView(&m_View);
    m_Folder->AttachDocument(&m_Document);
}

DocumentTree::~DocumentTree()
{
    // The folder goes first, while the document it is attached to still has its view. The view is
    // then taken off before either member is destroyed.
    m_Folder.reset();
    m_Document.RemoveView(&m_View);
    // The job list lives outside this fixture, so it is emptied to keep one test's jobs out of the
    // next.
    GetJobList().RemoveAll();
}

CDokumentendatei* DocumentTree::Add(const CString& title, const CString& fileName, bool withFile)
{
    auto* document = new CDokumentendatei;
    document->SetBezeichnungText(title);
    document->SetDateiname(fileName);
    m_Folder->AddChild(document);
    if (withFile)
        WriteText(Path(fileName.q()), title.q());
    return document;
}

CDokumentendatei* DocumentTree::AddPage(CDokumentendatei* document, const CString& title,
                                        const CString& fileName, bool withFile)
{
    auto* page = new CDokumentendatei;
    page->SetBezeichnungText(title);
    page->SetDateiname(fileName);
    document->AppendFollowOnPage(page);
    if (withFile)
        WriteText(Path(fileName.q()), title.q());
    return page;
}

QStringList DocumentTree::Captions() const
{
    QStringList captions;
    for (CObject* object : m_Folder->m_Dokumente) {
        // Entries of another class are skipped, so the result can be shorter than the folder's
        // list.
        if (auto* document = dynamic_cast<CDokumentendatei*>(object))
            captions << document->GetBezeichnungText().q();
    }
    return captions;
}

void WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
}
