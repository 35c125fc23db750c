#include "platform/CReplacementSet.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList kNames{"a.vkp", "b/Ordner.inf", "c/Ordner.inf"};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

class CReplacementSetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder.filePath("b")));
        ASSERT_TRUE(QDir().mkpath(folder.filePath("c")));
        for (const QString& name : kNames) {
            QFile file(Path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("alt " + name.toUtf8());
        }
    }

    QString Path(const QString& name) const { return folder.filePath(name); }
    QString Journal() const { return Path("a.vkp.journal"); }

    // A child process stages the new files and commits them; it ends at once, as a kill would end it,
    // after the step of that number (0: it runs to its end).
    void SaveInChildEndingAfterStep(int endingStep)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            CReplacementSet::SetStepObserver([&] {
                if (++step == endingStep)
                    _exit(3);
            });
            CReplacementSet files(Journal());
            for (const QString& name : kNames) {
                if (!files.Stage(Path(name), "neu " + name.toUtf8()))
                    _exit(1);
            }
            _exit(files.Commit() ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), endingStep == 0 ? 0 : 3);
    }

    // The temporaries beside the targets.
    QStringList Temporaries() const
    {
        QStringList found;
        for (const QString& folderName : {QString("."), QString("b"), QString("c")}) {
            for (const QString& name : QDir(Path(folderName)).entryList(QDir::Files | QDir::Hidden)) {
                if (name != "a.vkp" && name != "Ordner.inf" && name != "a.vkp.journal")
                    found << folderName + "/" + name;
            }
        }
        return found;
    }

    QString Version(const QString& name) const
    {
        const QByteArray bytes = Bytes(Path(name));
        return bytes.startsWith("alt ") ? "alt" : bytes.startsWith("neu ") ? "neu" : QString(bytes);
    }

    QTemporaryDir folder;
};

} // namespace

// A save ended after each of its steps (three files written, the journal, three renames), some with a
// temporary lost afterwards: the recovery gives all old or all new files, or says which are old.
TEST_F(CReplacementSetTest, RecoveryAfterAnEndedSaveGivesOneWholeVersion)
{
    struct Case
    {
        int endingStep;
        QString lostTemporaryOf;
        ReplacementRecovery::Outcome outcome;
        QStringList versions;
        QStringList missing;
    };
    const std::vector<Case> cases{
        {0, "", ReplacementRecovery::Nothing, {"neu", "neu", "neu"}, {}},
        {1, "", ReplacementRecovery::RolledBack, {"alt", "alt", "alt"}, {}},
        {3, "", ReplacementRecovery::RolledBack, {"alt", "alt", "alt"}, {}},
        {4, "", ReplacementRecovery::Completed, {"neu", "neu", "neu"}, {}},
        {5, "", ReplacementRecovery::Completed, {"neu", "neu", "neu"}, {}},
        {6, "", ReplacementRecovery::Completed, {"neu", "neu", "neu"}, {}},
        {4, "b/Ordner.inf", ReplacementRecovery::RolledBack, {"alt", "alt", "alt"}, {"b/Ordner.inf"}},
        {5, "c/Ordner.inf", ReplacementRecovery::Incomplete, {"neu", "neu", "alt"}, {"c/Ordner.inf"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << "Schritt " << test.endingStep << ", verloren " << test.lostTemporaryOf.toStdString());
        SetUp();
        SaveInChildEndingAfterStep(test.endingStep);
        if (!test.lostTemporaryOf.isEmpty()) {
            for (const QString& temporary : Temporaries()) {
                const QFileInfo target(test.lostTemporaryOf);
                const QString prefix = (target.path() == "." ? QString() : target.path() + "/") + "." +
                                       target.fileName() + ".velk-tmp-";
                if (temporary.startsWith(prefix) || temporary.startsWith("./" + prefix)) {
                    ASSERT_TRUE(QFile::remove(Path(temporary)));
                }
            }
        }
        const ReplacementRecovery recovery =
            FinishInterruptedReplacement(Journal(), [](const QString&) { return true; });
        EXPECT_EQ(recovery.outcome, test.outcome);
        QStringList missing;
        for (const QString& path : recovery.missing)
            missing << QDir(folder.path()).relativeFilePath(path);
        EXPECT_EQ(missing, test.missing);
        EXPECT_EQ((QStringList{Version("a.vkp"), Version("b/Ordner.inf"), Version("c/Ordner.inf")}),
                  test.versions);
        EXPECT_TRUE(Temporaries().isEmpty()) << Temporaries().join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(Journal()));
    }
}

// A journal may name only files the caller lets it replace, each with a temporary of its own name:
// anything else is left as it is.
TEST_F(CReplacementSetTest, JournalNamingOtherFilesTouchesNothing)
{
    SaveInChildEndingAfterStep(4);
    const QStringList temporaries = Temporaries();
    ASSERT_EQ(temporaries.size(), 3);
    const ReplacementRecovery refused = FinishInterruptedReplacement(
        Journal(), [](const QString& target) { return !target.endsWith("c/Ordner.inf"); });
    EXPECT_EQ(refused.outcome, ReplacementRecovery::Damaged);
    EXPECT_EQ(Temporaries(), temporaries);
    EXPECT_EQ(Version("a.vkp"), "alt");
    EXPECT_TRUE(QFile::exists(Journal()));

    // A temporary that is another file than one of its target.
    QFile other(Path("andere.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("fremd");
    other.close();
    QFile journal(Journal());
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    journal.write(QString(R"({"version":1,"files":[{"target":"%1","temporary":"%2","sha256":"00"}]})")
                      .arg(Path("a.vkp"), Path("andere.txt"))
                      .toUtf8());
    journal.close();
    EXPECT_EQ(FinishInterruptedReplacement(Journal(), [](const QString&) { return true; }).outcome,
              ReplacementRecovery::Damaged);
    EXPECT_EQ(Bytes(Path("andere.txt")), QByteArray("fremd"));
    EXPECT_EQ(Version("a.vkp"), "alt");
}

// A save ended after it listed a file and made its temporary, before it listed the temporary: the
// recovery removes that temporary too.
TEST_F(CReplacementSetTest, TemporaryMadeButNotYetListedIsRemoved)
{
    const QString unlisted = Path("b/.Ordner.inf.velk-tmp-0123456789abcdef");
    for (const QString& path : {unlisted, Path(".a.vkp.velk-tmp-fedcba9876543210")}) {
        QFile temporary(path);
        ASSERT_TRUE(temporary.open(QIODevice::WriteOnly));
    }
    QFile journal(Journal());
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QString("{\"target\":\"%1\"}\n{\"temporary\":\"%2\"}\n{\"target\":\"%3\"}\n")
                      .arg(Path("a.vkp"), Path(".a.vkp.velk-tmp-fedcba9876543210"), Path("b/Ordner.inf"))
                      .toUtf8());
    journal.close();
    EXPECT_EQ(FinishInterruptedReplacement(Journal(), [](const QString&) { return true; }).outcome,
              ReplacementRecovery::RolledBack);
    EXPECT_TRUE(Temporaries().isEmpty()) << Temporaries().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(Journal()));
    EXPECT_EQ(Version("a.vkp"), "alt");
    EXPECT_EQ(Version("b/Ordner.inf"), "alt");
}

// A save finds the journal of another save going on and leaves it and its files alone.
TEST_F(CReplacementSetTest, SecondSaveWhileAJournalIsThereFails)
{
    CReplacementSet first(Journal());
    ASSERT_TRUE(first.Stage(Path("a.vkp"), "neu a"));
    CReplacementSet second(Journal());
    int error = 0;
    EXPECT_FALSE(second.Stage(Path("b/Ordner.inf"), "neu b", &error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_TRUE(first.Commit());
    EXPECT_EQ(Bytes(Path("a.vkp")), QByteArray("neu a"));
    EXPECT_EQ(Version("b/Ordner.inf"), "alt");
    EXPECT_FALSE(QFile::exists(Journal()));
    EXPECT_TRUE(Temporaries().isEmpty());
}

// The journal names each file's SHA-256 as QCryptographicHash gives it, for files that end anywhere in
// a block and its padding, and one of many blocks.
TEST_F(CReplacementSetTest, JournalDigestsAreThoseOfTheBytes)
{
    const std::vector<int> sizes{0,   1,   3,   55,  56,  57,   63,    64,    65,
                                 119, 120, 127, 128, 129, 1000, 20146, 100003};
    std::vector<QByteArray> contents;
    for (const int size : sizes) {
        QByteArray bytes(size, '\0');
        for (int k = 0; k < size; ++k)
            bytes[k] = static_cast<char>((k * 131 + size * 7) % 251);
        contents.push_back(bytes);
    }
    QByteArray journal;
    int step = 0;
    const auto previous = CReplacementSet::SetStepObserver([&] {
        // The step after the last file is the one after the journal of the renames was written.
        if (++step == int(sizes.size()) + 1)
            journal = Bytes(Journal());
    });
    CReplacementSet files(Journal());
    for (size_t index = 0; index < sizes.size(); ++index)
        ASSERT_TRUE(files.Stage(Path(QString("f%1").arg(index)), contents[index]));
    ASSERT_TRUE(files.Commit());
    CReplacementSet::SetStepObserver(previous);
    std::map<QString, QString> digests;
    for (const QJsonValue& value : QJsonDocument::fromJson(journal).object().value("files").toArray())
        digests[value.toObject().value("target").toString()] = value.toObject().value("sha256").toString();
    ASSERT_EQ(digests.size(), sizes.size());
    for (size_t index = 0; index < sizes.size(); ++index) {
        EXPECT_EQ(digests[Path(QString("f%1").arg(index))],
                  QString::fromLatin1(
                      QCryptographicHash::hash(contents[index], QCryptographicHash::Sha256).toHex()))
            << sizes[index];
        EXPECT_EQ(Bytes(Path(QString("f%1").arg(index))), contents[index]);
    }
}

// A replaced file keeps its permissions, also those the umask would take away, and a new file gets the
// mode the system gives a new one.
TEST_F(CReplacementSetTest, ReplacementsKeepThePermissions)
{
    const mode_t mask = ::umask(027);
    struct Case
    {
        const char* name;
        int mode; // -1: no file before
        int expected;
    };
    const std::vector<Case> cases{{"neu", -1, 0640},
                                  {"privat", 0600, 0600},
                                  {"offen", 0666, 0666},
                                  {"lesbar", 0644, 0644},
                                  {"nurlesen", 0444, 0444}};
    for (const Case& entry : cases) {
        if (entry.mode >= 0) {
            QFile file(Path(entry.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(Path(entry.name)).constData(), mode_t(entry.mode)), 0);
        }
    }
    CReplacementSet files(Journal());
    for (const Case& entry : cases)
        ASSERT_TRUE(files.Stage(Path(entry.name), entry.name));
    ASSERT_TRUE(files.Commit());
    ::umask(mask);
    for (const Case& entry : cases) {
        struct stat status = {};
        ASSERT_EQ(::stat(QFile::encodeName(Path(entry.name)).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode_t(entry.expected)) << entry.name;
        EXPECT_EQ(Bytes(Path(entry.name)), QByteArray(entry.name));
    }
}

// A file that cannot be written in full (here the file size limit stops it) fails alone, with the
// system's reason, and leaves no temporary of it behind; the files staged before it are committed.
TEST_F(CReplacementSetTest, FileThatCannotBeWrittenLeavesNoTemporary)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        CReplacementSet files(Journal());
        if (!files.Stage(Path("b/Ordner.inf"), "neu b"))
            _exit(1);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit small = limit;
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        int error = 0;
        const bool staged = files.Stage(Path("a.vkp"), QByteArray(20000, 'x'), &error);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (staged)
            _exit(2);
        if (error != EFBIG)
            _exit(3);
        _exit(files.Commit() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(Temporaries().isEmpty()) << Temporaries().join(' ').toStdString();
    EXPECT_EQ(Version("a.vkp"), "alt");
    EXPECT_EQ(Bytes(Path("b/Ordner.inf")), QByteArray("neu b"));
    EXPECT_FALSE(QFile::exists(Journal()));
}
