// A file taken into a folder while the document view shows it: the form views store what they hold
// before anything moves, and the view lets the picture go, so that no shown file stays open.

#include "documents/CDokumentendatei.h"
#include "files/CommandLine.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "preview/CAlternateBrowser.h"
#include "preview/CBitmapDisplay.h"
#include "preview/CFoto_1.h"
#include "preview/CVelkPixwaOptions.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/RecordingOpener.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeRequests.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>

namespace {

// What the document view and the disk held when a form view was asked to store its controls.
class StoreRecorder : public CView
{
public:
    // One snapshot per store request, taken at the moment of the request and not after the intake
    // has ended.
    struct Seen
    {
        bool pictureShown;
        bool sourceThere;
        bool targetThere;
    };
    // Only the hint to store pending input is recorded; other updates pass unnoticed. The pane is
    // fetched through GetDocumentViewPane, so one must be set before such a hint arrives.
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        if (hint == HINT_STORE_PENDING)
            m_Seen.push_back({!GetDocumentViewPane()->GetViewer()->GetWorkingImage()->IsNull(),
                              QFile::exists(m_Source), QFile::exists(m_Target)});
    }
    QString m_Source, m_Target;
    std::vector<Seen> m_Seen;
};

class FolderIntakeView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        ASSERT_TRUE(m_Inbox.isValid());
        // The switch has to be in place, and the remembered answer about the web view forgotten,
        // before the pane is created below.
        SetCommandLineText("/NOWEBVIEWER");
        ForgetWebViewAvailability();
        theOptions.ResetToDefaults();
        m_Window = std::make_unique<QMainWindow>();
        m_Pane = new CFoto_1(m_Window.get());
        m_Pane->SetViewOptions(&m_Options);
        m_Window->addDockWidget(Qt::LeftDockWidgetArea, m_Pane);
        SetDocumentViewPane(m_Pane);
        m_Window->show();

        m_Folder = new COrdner;
        m_Folder->SetVerzeichnis(CDirectory(m_Dir.path()));
        m_Folder->SetPfad("Ablage");
        m_Document.m_Root->AddFolder(m_Folder);
        m_Document.AddView(&m_Recorder);
    }
    // The recorder, a member of the fixture, is taken off the document first. The current entry
    // and the pane are global pointers and are cleared before the window goes, because the window
    // deletes the pane as its child.
    void TearDown() override
    {
        m_Document.RemoveView(&m_Recorder);
        SetCurrentTreeEntry(nullptr);
        SetDocumentViewPane(nullptr);
        m_Window.reset();
        theOptions.ResetToDefaults();
    }
    // A picture in the scan inbox, shown in the document view.
    QString ShowInboxPicture(const QString& name)
    {
        const QString path = m_Inbox.filePath(name);
        // A genuine image file, since the checks ask the viewer for a decoded picture that is not
        // null.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path));
        m_Pane->ShowFile(CString(path));
        EXPECT_TRUE(PictureShown());
        return path;
    }
    bool PictureShown() const { return !m_Pane->GetViewer()->GetWorkingImage()->IsNull(); }

    QTemporaryDir m_Dir;
    QTemporaryDir m_Inbox;
    std::unique_ptr<QMainWindow> m_Window;
    CVelkPixwaOptions m_Options;
    // Belongs to m_Window, its Qt parent; the fixture never deletes it.
    CFoto_1* m_Pane = nullptr;
    FolderTestDocument m_Document;
    StoreRecorder m_Recorder;
    COrdner* m_Folder = nullptr;
};

TEST_F(FolderIntakeView, FormsStoreFirstWhenTheFolderIsMarkedAndThePictureIsLetGo)
{
    // Each round has its own file name, so the second intake does not meet the file the first one
    // left in the folder's directory.
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "folder marked" : "another entry marked");
        const QString name = marked ? "Eins.png" : "Zwei.png";
        const QString source = ShowInboxPicture(name);
        m_Recorder.m_Source = source;
        m_Recorder.m_Target = m_Dir.filePath(name);
        m_Recorder.m_Seen.clear();
        // The conditional needs one common type for both pointers, hence the cast.
        SetCurrentTreeEntry(marked ? static_cast<CTreeEntry*>(m_Folder) : m_Document.m_Root);

        CttCreateNewDocumentFromFilename request;
        request.SetFileName(CString(source));
        m_Folder->AcceptToTop(&request);

        ASSERT_NE(request.m_Result, nullptr);
        EXPECT_TRUE(QFile::exists(m_Dir.filePath(name)));
        EXPECT_FALSE(PictureShown());
        // With another entry marked no form is asked to store, so nothing is recorded, but the
        // picture is let go all the same.
        if (!marked) {
            EXPECT_TRUE(m_Recorder.m_Seen.empty());
            continue;
        }
        // Exactly one request per intake; the assertion also guards the index 0 used below.
        ASSERT_EQ(m_Recorder.m_Seen.size(), 1u);
        // Nothing had moved yet, and the picture was still there to be stored from.
        EXPECT_TRUE(m_Recorder.m_Seen[0].pictureShown);
        EXPECT_TRUE(m_Recorder.m_Seen[0].sourceThere);
        EXPECT_FALSE(m_Recorder.m_Seen[0].targetThere);
    }
}

// A template is copied, unlike a file that is taken in: source and new file both exist afterwards.
// The new file gets the template's extension, "Entwurf" becoming "Entwurf.png", and the recording
// handler must have been given that path and no other.
TEST_F(FolderIntakeView, ANewFileFromATemplateLetsThePictureGo)
{
    const QString record = InstallRecordingHandler({"image/png"});
    const QString templatePath = ShowInboxPicture("Vorlage.png");
    CInsertNewFile request;
    request.SetSource(CString(templatePath));
    request.SetName("Entwurf");
    m_Folder->AcceptToTop(&request);

    EXPECT_FALSE(PictureShown());
    EXPECT_TRUE(QFile::exists(m_Dir.filePath("Entwurf.png")));
    EXPECT_TRUE(QFile::exists(templatePath));
    EXPECT_EQ(RecordedPaths(record, 1), QStringList{m_Dir.filePath("Entwurf.png")});
}

} // namespace
