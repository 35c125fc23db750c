// The refresh after a project was opened, on project files whose folders form a deep chain: the folder
// list is filled with the same rows as the requests up the tree give them, and it costs no more work
// than as many folders side by side.

#include "app/CjbAktualisieren.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "files/PathFunctions.h"
#include "folders/COrdner.h"
#include "panes/COrdnerListctrl.h"
#include "panes/COrdnerliste.h"
#include "platform/FileSystemLayer.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeRequests.h"
#include "ui/CApplicationImageList.h"
#include "ui/CNotifyChangeEdit.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

CApplicationImageList& Images()
{
    static CApplicationImageList* images = [] {
        auto* list = new CApplicationImageList;
        list->LoadImages();
        SetApplicationImageList(list);
        return list;
    }();
    return *images;
}

QString NameText(CTreeEntry* entry)
{
    CttOrdnername request;
    entry->AcceptToTop(&request);
    return request.GetResult().q();
}

// A row as the folder list shows it: its text and the picture of its icon.
struct Row
{
    QString text;
    QImage picture;
    bool operator==(const Row& other) const = default;
};

class CjbAktualisierenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Images();
        SetFolderListPane(&m_Pane);
        m_Pane.resize(400, 300);
        m_Pane.show();
    }
    void TearDown() override
    {
        windows.CloseAll();
        SetFolderListPane(nullptr);
    }

    // A project file whose directory entry "Archiv" keeps its folders in the file (its first schema)
    // with the folders of the names: each one inside the one before it (each keeping its subfolders)
    // or all side by side.
    CString WriteProject(const QStringList& names, bool chain)
    {
        const CString path = windows.PathOf(chain ? "kette.vkp" : "flach.vkp");
        CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
        EXPECT_NE(document, nullptr);
        if (!document)
            return path;
        auto* directory = new CVerzeichnis;
        directory->SetBezeichnungText("Archiv");
        directory->Set_Verzeichnis(windows.PathOf("Archiv"));
        directory->SetStoreVersion(1);
        directory->AttachDocument(document);
        document->GetProjekt()->AppendDirectory(directory, 0);
        COrdner* above = nullptr;
        for (const QString& name : names) {
            auto* folder = new COrdner;
            folder->SetPfad(CString(name));
            folder->SetStruktur_speichern(1);
            if (chain && above)
                above->AppendSubfolder(folder);
            else
                directory->AppendChild(folder);
            folder->AttachDocument(document);
            above = folder;
        }
        EXPECT_TRUE(document->OnSaveDocument(path));
        windows.CloseAll();
        return path;
    }

    // Opens the project file and refreshes the panes as after an opening; the lookups of the refresh.
    quint64 OpenAndRefresh(const CString& path)
    {
        EXPECT_NE(GetProjectTemplate().OpenDocumentFile(path), nullptr);
        const quint64 before = FsLookupCount();
        CjbAktualisieren refresh;
        refresh.Run();
        return FsLookupCount() - before;
    }

    std::vector<Row> Rows() const
    {
        std::vector<Row> rows;
        COrdnerListctrl* list = m_Pane.GetList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(
                {list->GetItemText(row, 0).q(), list->topLevelItem(row)->icon(0).pixmap(16).toImage()});
        return rows;
    }

    // The rows as each entry's own requests up the tree and its own image give them.
    std::vector<Row> RowsAskedUpTheTree() const
    {
        std::vector<Row> rows;
        COrdnerListctrl* list = m_Pane.GetList();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            CTreeEntry* entry = list->GetEntryAt(row);
            QString text = NameText(entry);
            if (auto* folder = dynamic_cast<COrdner*>(entry))
                text = folder->GetBezeichnung().q() + " (" + text + ")";
            rows.push_back({text, Images().GetIcon(entry->GetImageIndex()).pixmap(16).toImage()});
        }
        return rows;
    }

    ProjectWindows windows;
    COrdnerliste m_Pane;
};

COrdner* AddFolder(CTreeEntry* parent, const QString& pfad, const QString& bezeichner = QString())
{
    auto* folder = new COrdner;
    folder->SetPfad(CString(pfad));
    folder->SetBezeichner(CString(bezeichner));
    if (auto* above = dynamic_cast<COrdner*>(parent))
        above->AppendSubfolder(folder);
    else
        static_cast<CVerzeichnis*>(parent)->AppendChild(folder);
    folder->AttachDocument(FindTreeDocument(parent));
    return folder;
}

QStringList Names(int count)
{
    QStringList names;
    for (int index = 1; index <= count; ++index)
        names << QString("E%1").arg(index);
    return names;
}

} // namespace

TEST_F(CjbAktualisierenTest, ADeepChainOfMissingFoldersIsListedWithNoMoreLookupsThanAsManySideBySide)
{
    constexpr int count = 300;
    const quint64 flat = OpenAndRefresh(WriteProject(Names(count), false));
    ASSERT_EQ(m_Pane.GetList()->GetItemCount(), count + 1);
    windows.CloseAll();

    const quint64 chain = OpenAndRefresh(WriteProject(Names(count), true));
    ASSERT_EQ(m_Pane.GetList()->GetItemCount(), count + 1);
    EXPECT_LE(chain, flat);
    const std::vector<Row> rows = Rows();
    EXPECT_EQ(rows, RowsAskedUpTheTree());
    const QImage missing = Images().GetIcon(g_nImage12028).pixmap(16).toImage();
    EXPECT_EQ(rows.back().text, "E300 (Archiv, " + Names(count).join(", ") + ")");
    EXPECT_EQ(rows.back().picture, missing);
}

// Directories that exist (one by another case), one that is missing with a folder below it, and a
// folder without a Pfad, which the first directory built for it names: under every filter the rows
// are those that each folder's own requests up the tree give.
TEST_F(CjbAktualisierenTest, TheWayDownGivesTheRowsOfTheRequestsUpTheTree)
{
    ASSERT_TRUE(QDir().mkpath(windows.PathOf("Archiv/Akten/Rechnungen/Strom").q()));
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    ASSERT_NE(document, nullptr);
    auto* directory = new CVerzeichnis;
    directory->SetBezeichnungText("Archiv");
    directory->Set_Verzeichnis(windows.PathOf("Archiv"));
    directory->AttachDocument(document);
    document->GetProjekt()->AppendDirectory(directory, 0);
    COrdner* akten = AddFolder(directory, "Akten");
    COrdner* rechnungen = AddFolder(akten, "rechnungen", "Rechnungen");
    COrdner* strom = AddFolder(rechnungen, "Strom");
    COrdner* zaehler = AddFolder(AddFolder(strom, "Gas"), "Zähler");
    COrdner* unnamed = AddFolder(akten, "", "Neue Briefe");
    COrdner* below = AddFolder(unnamed, "2024");
    AddFolder(directory, "Leer");
    (void)below;

    struct Case
    {
        const char* filter;
        int rows;
    } cases[] = {{"", 9},
                 {"zähler", 1},
                 {"strom", 3},
                 {"2024", 1},
                 {"e", 8},
                 // Across the directory entry's name and the folders', and across two folders'.
                 {"iv, ak", 7},
                 {"N, ST", 3}};
    bool first = true;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.filter);
        m_Pane.GetFilterEdit()->SetText(test.filter);
        CjbAktualisieren refresh;
        refresh.Run();
        std::vector<Row> rows = Rows();
        ASSERT_EQ(int(rows.size()), test.rows);
        std::vector<Row> asked = RowsAskedUpTheTree();
        if (first) {
            // Its name text was taken before its directory named it.
            for (size_t row = 0; row < rows.size(); ++row) {
                if (m_Pane.GetList()->GetEntryAt(int(row)) == unnamed) {
                    EXPECT_EQ(rows[row].text, "Neue Briefe (Archiv, Akten)");
                    asked[row].text = rows[row].text;
                }
            }
            EXPECT_EQ(unnamed->GetPfad(), MakeSafeName("Neue Briefe"));
            first = false;
        }
        EXPECT_EQ(rows, asked);
    }
    const QImage missing = Images().GetIcon(g_nImage12028).pixmap(16).toImage();
    EXPECT_NE(Images().GetIcon(strom->GetImageIndex()).pixmap(16).toImage(), missing);
    EXPECT_EQ(Images().GetIcon(zaehler->GetImageIndex()).pixmap(16).toImage(), missing);
}
