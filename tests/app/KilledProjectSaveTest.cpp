// A save of a project with 100 folders, killed with kill -9 at chosen and at random moments: the next
// open sees every file of the old save or every file of the new one, never a mix.

#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "folders/COrdner.h"
#include "platform/CReplacementSet.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ForkedChild.h"
#include "tests/app/ProjectWindows.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

namespace {

constexpr int kFolders = 100;
// One temporary for the project file and each info file, the journal, and a rename for each.
constexpr int kSteps = (kFolders + 1) * 2 + 1;

CVerzeichnis* DirectoryOf(CVELK_Dokument* document)
{
    CObArray* directories = document->GetProjekt()->GetChildList("Verzeichnis");
    return directories->GetSize() == 1 ? static_cast<CVerzeichnis*>(directories->GetAt(0)) : nullptr;
}

QList<COrdner*> FoldersOf(CVELK_Dokument* document)
{
    QList<COrdner*> folders;
    if (CVerzeichnis* directory = DirectoryOf(document)) {
        for (CObject* folder : *directory->GetChildList("Ordner"))
            folders << static_cast<COrdner*>(folder);
    }
    return folders;
}

void SetGeneration(CVELK_Dokument* document, int generation)
{
    const CString text(QString("Stand %1").arg(generation));
    // The directory's name is kept in the project file, the folders' memos in their info files.
    DirectoryOf(document)->SetBezeichnungText(text);
    for (COrdner* folder : FoldersOf(document)) {
        folder->SetMemo(text);
        folder->SetModifiedFlag(1);
    }
    document->SetModifiedFlag(TRUE);
}

// The save's one generation, or -1 for a mix (or what no save wrote).
int GenerationOf(CVELK_Dokument* document)
{
    if (!DirectoryOf(document))
        return -1;
    const QString name = DirectoryOf(document)->GetBezeichnungText().q();
    if (!name.startsWith("Stand "))
        return -1;
    const QList<COrdner*> folders = FoldersOf(document);
    if (folders.size() != kFolders)
        return -1;
    for (COrdner* folder : folders) {
        if (folder->GetMemo().q() != name)
            return -1;
    }
    return name.mid(6).toInt();
}

} // namespace

TEST(KilledProjectSaveTest, EveryReopenIsWhollyTheOldOrWhollyTheNewSave)
{
    ProjectWindows windows;
    const QString archive = windows.folder.filePath("Archiv");
    for (int index = 0; index < kFolders; ++index)
        ASSERT_TRUE(QDir().mkpath(archive + QString("/O%1").arg(index, 3, 10, QChar('0'))));
    const CString path = windows.PathOf("gross.vkp");
    // How long one save takes here: the random moments of the kills lie within it.
    qint64 saveMicroseconds = 0;
    {
        CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
        ASSERT_NE(document, nullptr);
        auto* directory = new CVerzeichnis;
        directory->Set_Verzeichnis(CString(archive));
        directory->Setsofort_auf_Dokumente_untersuchen(1);
        directory->AttachDocument(document);
        document->GetProjekt()->AppendDirectory(directory, 1);
        directory->Rescan();
        ASSERT_EQ(FoldersOf(document).size(), kFolders);
        SetGeneration(document, 0);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(document->OnSaveDocument(path));
        saveMicroseconds = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
        windows.CloseAll();
    }

    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "Zufallszahl " << seed);
    std::mt19937 random(seed);
    // Each save waits for 100 files to reach the disk: sixty runs put fifteen kills into each phase.
    constexpr int runs = 60;
    int wholyOld = 0;
    int wholyNew = 0;
    int mixed = 0;
    int killedWhileRenaming = 0;
    int saved = 0;
    int onDisk = 0;
    ScriptedMessageBoxes boxes;
    for (int run = 1; run <= runs + 1; ++run) {
        // A document without a window, as the fork that saves it has no use for one.
        auto opened = std::make_unique<CVELK_Dokument>();
        ASSERT_TRUE(opened->OnOpenDocument(path));
        CVELK_Dokument* document = opened.get();
        const int generation = GenerationOf(document);
        if (run > 1) {
            if (generation == onDisk)
                ++wholyOld;
            else if (generation == run - 1)
                ++wholyNew;
            else
                ++mixed;
            EXPECT_TRUE(generation == onDisk || generation == run - 1)
                << "Lauf " << run - 1 << ": Stand " << generation << ", vorher " << onDisk;
        }
        // Nothing of a killed save is left beside the files: the open finished or removed it.
        EXPECT_FALSE(QFile::exists(ProjectSaveJournalPath(path.q())));
        const QStringList leftovers = QDir(archive + "/O000").entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(leftovers, QStringList{"Ordner.inf"}) << "Lauf " << run - 1;
        EXPECT_EQ(QDir(windows.folder.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"gross.vkp", "gross.vkp.lock"}))
            << "Lauf " << run - 1;
        onDisk = generation < 0 ? onDisk : generation;
        if (run > runs)
            break;

        SetGeneration(document, run);
        // A quarter of the runs each ends while the temporaries are written, around the journal, and
        // during the renames: half of them kill the save where it waits after a step, the others while
        // it goes on with the next. The last quarter kills it at a random moment of its run.
        const int phase = run % 4;
        std::uniform_int_distribution<int> step(phase == 0   ? 0
                                                : phase == 1 ? kFolders - 1
                                                             : kFolders + 3,
                                                phase == 0   ? kFolders + 1
                                                : phase == 1 ? kFolders + 4
                                                             : kSteps + 1);
        const int killAfter = step(random);
        const bool inFlight = random() % 2 == 0;
        const bool atRandomMoment = phase == 3;
        std::uniform_int_distribution<qint64> moment(0, saveMicroseconds * 6 / 5);
        ForkedChild save([&](ForkedChild& self) {
            if (atRandomMoment) {
                self.SendToParent('b');
                return document->OnSaveDocument(path) ? 0 : 1;
            }
            CReplacementSet::SetStepObserver([&] {
                self.SendToParent('s');
                char go = 0;
                if (!self.ReceiveFromParent(go))
                    _exit(4);
            });
            return document->OnSaveDocument(path) ? 0 : 1;
        });
        int steps = 0;
        char byte = 0;
        bool ended = false;
        if (atRandomMoment) {
            ASSERT_TRUE(save.Receive(byte));
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        }
        while (!atRandomMoment && steps < killAfter) {
            if (!save.Receive(byte)) {
                ended = true;
                break;
            }
            ++steps;
            if (steps < killAfter || inFlight)
                save.Send('g');
        }
        if (atRandomMoment || killAfter == 0 || !ended)
            save.Kill();
        const int status = save.Wait();
        if (status == 0)
            ++saved;
        else
            EXPECT_EQ(status, 128 + SIGKILL) << "Lauf " << run;
        if (steps >= kFolders + 2 && steps < kSteps)
            ++killedWhileRenaming;
        opened.reset();
        GetJobList().RemoveAll();
    }
    std::cout << "Läufe " << runs << ": ganz alt " << wholyOld << ", ganz neu " << wholyNew << ", gemischt "
              << mixed << "; beendet während der Umbenennungen " << killedWhileRenaming
              << ", zu Ende gespeichert " << saved << std::endl;
    EXPECT_EQ(wholyOld + wholyNew, runs);
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(killedWhileRenaming, 0);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join('\n').toStdString();
}
