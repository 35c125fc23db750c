/*
 * Fixes the rules for joining, splitting and rewriting paths in the Windows and the slash form,
 * and for the calls that look at or change the disk. The first join table runs through
 * BuildFilename twice, as written and with backslashes turned into slashes, so that one set of
 * rows covers both forms. The path rules are checked on text alone. The disk tests at the end each
 * work in a temporary folder of their own, which goes away with its QTemporaryDir object.
 */
#include "files/PathFunctions.h"
#include "files/CFileSystem.h"
#include "files/PathSeparator.h"
#include "platform/FileSystemLayer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row of a join table. The result is compared as text, so a wrong separator fails the row even
// where both spellings would name the same file.
struct JoinCase
{
    const char* folder;
    const char* name;
    const char* expected;
};

// Every vector of the join, in the form the program's stored paths have.
const JoinCase joinCases[] = {
    {"c:\\", "abc.def", "c:\\abc.def"},
    {"c:", "abc.def", "c:\\abc.def"},
    {"", "c:\\abc.def", "c:\\abc.def"},
    {"d:\\", "c:\\abc.def", "c:\\abc.def"},
    {"\\\\PC1", "Test\\abc.def", "\\\\PC1\\Test\\abc.def"},
    {"\\\\PC1", "Test\\..\\abc.def", "\\\\PC1\\abc.def"},
    {"c:\\Test", "..\\abc.def", "c:\\abc.def"},
    {"c:\\Test", ".\\abc.def", "c:\\Test\\abc.def"},
    {"C:\\Ordner\\", "Datei.txt", "C:\\Ordner\\Datei.txt"},
    {"\\\\Server\\Freigabe\\", "Datei.txt", "\\\\Server\\Freigabe\\Datei.txt"},
    {"x:\\A", "\\Extern\\B", "x:\\A\\Extern\\B"},
    {"x:\\C", "x:\\A\\Extern\\B", "x:\\A\\Extern\\B"},
    {"x:\\A\\", "\\Extern\\B", "x:\\A\\Extern\\B"},
    {"x:\\A", "Extern\\B", "x:\\A\\Extern\\B"},
    {"C:\\Ordner\\", "D:\\Datei.txt", "D:\\Datei.txt"},
    {"C:\\Ordner\\Unterordner\\", "..\\Datei.txt", "C:\\Ordner\\Datei.txt"},
    {"C:\\Ordner\\Unterordner", ".\\Datei.txt", "C:\\Ordner\\Unterordner\\Datei.txt"},
    {"", "Datei.txt", "Datei.txt"},
    {"", "", ""},
    {"", "\\\\Server\\Freigabe\\Datei.txt", "\\\\Server\\Freigabe\\Datei.txt"},
    {"C:\\", "..\\Datei.txt", "C:\\Datei.txt"},
    {"C:\\Ordner\\Unterordner\\", "..\\..\\Datei.txt", "C:\\Datei.txt"},
    {"", "D:/x/./y", "D:/x/./y"},
    {"C:", "x/./y", "C:\\x\\y"},
    {"a", "..", "."},
    {"", "..\\x", "..\\x"},
};

// The one join rule: "/", except after a base written wholly in the Windows form (a drive letter, or "\"
// as its only separator); the result uses the chosen separator throughout.
const JoinCase ruleCases[] = {
    {"Daten", "x.txt", "Daten/x.txt"},
    {"Daten", "Briefe\\x.txt", "Daten/Briefe/x.txt"},
    {"Daten\\Briefe", "x.txt", "Daten\\Briefe\\x.txt"},
    {"Daten\\Briefe", "Neu/x.txt", "Daten\\Briefe\\Neu\\x.txt"},
    {"C:", "x.txt", "C:\\x.txt"},
    {"/home/u\\sub", "x", "/home/u/sub/x"},
    {"/home/u\\sub", "..\\x", "/home/u/x"},
    {"C:\\Daten/Briefe", "x.txt", "C:/Daten/Briefe/x.txt"},
    {"C:\\Daten/Briefe", "..\\x.txt", "C:/Daten/x.txt"},
    {"", "Briefe\\x.txt", "Briefe\\x.txt"},
    {"", "Briefe/Neu\\x.txt", "Briefe/Neu/x.txt"},
};

// Gives the slash form of a table entry: "C:\Ordner\" becomes "C:/Ordner/", and the two leading
// backslashes of a server name become two slashes.
CString Slashed(const char* text)
{
    return CString(text).q().replace('\\', '/');
}

} // namespace

TEST(PathFunctionsTest, BuildFilenameKeepsTheBackslashFormOfEveryVector)
{
    // A name with a drive replaces the folder, but "\Extern\B" is put below "x:\A". Each ".."
    // takes away one folder and stops at the root: "C:\" with "..\Datei.txt" gives "C:\Datei.txt".
    // With an empty folder the name comes back as it is, so "D:/x/./y" keeps its dot.
    for (const JoinCase& item : joinCases)
        EXPECT_EQ(BuildFilename(item.folder, item.name), CString(item.expected))
            << item.folder << " + " << item.name;
}

TEST(PathFunctionsTest, BuildFilenameGivesSlashResultsForTheSlashFormOfTheVectors)
{
    for (const JoinCase& item : joinCases) {
        // These rows would fail here: "c:" with "abc.def" still gives "c:\abc.def", because a bare
        // drive letter asks for the backslash whatever the form of the name.
        if (CString(item.folder).Find('\\') < 0 && CString(item.name).Find('\\') < 0)
            continue; // nothing to turn: the same input as above
        EXPECT_EQ(BuildFilename(Slashed(item.folder), Slashed(item.name)), Slashed(item.expected))
            << item.folder << " + " << item.name;
    }
}

TEST(PathFunctionsTest, BuildFilenameFollowsTheOneJoinRule)
{
    // A mixed base still has both characters read as separators: in "/home/u\sub" the ".." takes
    // away "sub" alone and leaves "/home/u/x".
    for (const JoinCase& item : ruleCases)
        EXPECT_EQ(BuildFilename(item.folder, item.name), CString(item.expected))
            << item.folder << " + " << item.name;
}

TEST(PathFunctionsTest, TheJoinRuleOnItsOwn)
{
    const struct
    {
        const char* base;
        char separator;
    } separators[] = {
        {"", '/'},      {"Daten", '/'},    {"/home/u", '/'},      {"C:", '\\'},  {"C:\\a", '\\'},
        {"a\\b", '\\'}, {"\\\\PC1", '\\'}, {"/home/u\\sub", '/'}, {"C:/a", '/'}, {"C:\\a/b", '/'},
    };
    // A slash in the base decides for "/", even behind a drive letter as in "C:/a". The backslash
    // needs a drive letter or a backslash and no slash at all. A plain word such as "Daten" has
    // neither and gets "/".
    for (const auto& item : separators)
        EXPECT_EQ(JoinSeparatorFor(item.base), QChar(item.separator)) << item.base;

    // One join rule: JoinPath joins, CombinePath joins through it and resolves "." and ".."; a base keeps
    // the separators it is written with, the joined part takes the base's separator.
    const struct
    {
        const char* base;
        const char* name;
        const char* joined;
    } joins[] = {
        {"Daten", "x.txt", "Daten/x.txt"},
        {"C:\\Daten\\", "x.txt", "C:\\Daten\\x.txt"},
        {"C:\\Daten", "Briefe/x.txt", "C:\\Daten\\Briefe\\x.txt"},
        {"/home/u", "Briefe\\x.txt", "/home/u/Briefe/x.txt"},
        {"/home/u\\sub", "x", "/home/u\\sub/x"},
        {"C:\\Daten/Briefe", "x", "C:\\Daten/Briefe/x"},
        {"/", "x", "/x"},
        {"", "x", "x"},
    };
    for (const auto& item : joins) {
        // Unlike BuildFilename, neither function rewrites the base: "/home/u\sub" with "x" keeps
        // its backslash and gives "/home/u\sub/x". No row holds "." or "..", the one point where
        // the two differ, so they share the expected text.
        EXPECT_EQ(JoinPath(item.base, item.name), CString(item.joined)) << item.base << " + " << item.name;
        EXPECT_EQ(CombinePath(item.base, item.name), CString(item.joined)) << item.base << " + " << item.name;
    }
    EXPECT_EQ(WithTrailingSeparator("Daten"), CString("Daten/"));
    EXPECT_EQ(WithTrailingSeparator("C:"), CString("C:\\"));
    EXPECT_EQ(WithTrailingSeparator("/"), CString("/"));
    // An empty path stays empty, as a separator would turn it into the root folder.
    EXPECT_EQ(WithTrailingSeparator(""), CString(""));
}

TEST(PathFunctionsTest, BuildFilenameOnLinuxPaths)
{
    EXPECT_EQ(BuildFilename("/home/u/Daten", "Briefe/a.txt"), CString("/home/u/Daten/Briefe/a.txt"));
    EXPECT_EQ(BuildFilename("/home/u/Daten/", "../x.txt"), CString("/home/u/x.txt"));
    // After a base without a drive, a name that begins with "/" replaces the base. After "x:/A",
    // the slash run of the first table expects "/Extern/B" below the base instead.
    EXPECT_EQ(BuildFilename("/home/u", "/etc/hosts"), CString("/etc/hosts"));
    EXPECT_EQ(BuildFilename("/", "../x"), CString("/x"));
}

TEST(PathFunctionsTest, ExtensionTitleAndFolderReplacements)
{
    EXPECT_EQ(ChangeExtension("C:\\a\\b.txt", ""), CString("C:\\a\\b"));
    // ChangeExtension takes the extension with its dot, and an empty one removes the dot too.
    // ReplaceExtension puts the dot in itself, so ".pdf" ends up with two dots and an empty
    // extension leaves one behind.
    EXPECT_EQ(ChangeExtension("C:\\a\\b.txt", ".pdf"), CString("C:\\a\\b.pdf"));
    EXPECT_EQ(ChangeExtension("", "pdf"), CString(""));
    EXPECT_EQ(ReplaceExtension("C:\\a\\b.txt", ""), CString("C:\\a\\b."));
    EXPECT_EQ(ReplaceExtension("C:\\a\\x.txt", ".pdf"), CString("C:\\a\\x..pdf"));
    EXPECT_EQ(GetTitleOfPath("C:\\a\\b.txt"), CString("b"));
    EXPECT_EQ(ReplaceTitle("C:\\a\\b.txt", "c"), CString("C:\\a\\c.txt"));
    // An empty title empties the whole path instead of leaving "C:\a\.txt".
    EXPECT_EQ(ReplaceTitle("C:\\a\\b.txt", ""), CString(""));
    EXPECT_EQ(ReplaceFolder("C:\\a\\b.txt", "D:\\x"), CString("D:\\x\\b.txt"));
    EXPECT_EQ(ReplaceFolder("/a/b.txt", "/x"), CString("/x/b.txt"));
    CString drive, folder, name, ext;
    // A name that has its only dot in front counts as extension alone. The drive keeps its colon
    // and the folder both separators, so the four parts written one after another give the path
    // again.
    SplitPath("C:\\a\\.profile", drive, folder, name, ext);
    EXPECT_EQ(drive, CString("C:"));
    EXPECT_EQ(folder, CString("\\a\\"));
    EXPECT_EQ(name, CString(""));
    EXPECT_EQ(ext, CString(".profile"));
}

TEST(PathFunctionsTest, MakeSafeNameSpellsOutUmlautsAndReplacesPunctuation)
{
    // The outer blanks are cut first. Each remaining blank or punctuation mark becomes its own
    // "_", so the blank and the bracket before "Größe" give two.
    EXPECT_EQ(MakeSafeName("  Übersicht (Größe 2.0)  "), CString("Uebersicht__Groesse_2_0_"));
    EXPECT_EQ(MakeSafeName("Café à la crème"), CString("Cafe_a_la_creme"));
    EXPECT_EQ(MakeSafeName("a<b>|c?-_"), CString("a<b>|c?-_"));
}

TEST(PathFunctionsTest, FileExistsAndPathExists)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/paths-XXXXXX");
    const QString root = folder.path();
    // The unnamed QFile is closed at the end of the statement and leaves an empty file behind.
    QFile(root + "/a.txt").open(QIODevice::WriteOnly);
    EXPECT_TRUE(FileExists(root + "/a.txt"));
    // Upper and lower case count as equal here, even where the file system tells them apart.
    EXPECT_TRUE(FileExists(root + "/A.TXT"));
    EXPECT_TRUE(FileExists(root + "/*.txt"));
    EXPECT_FALSE(FileExists(root + "/*.pdf"));
    EXPECT_TRUE(FileExists(root));
    // A folder counts as existing only without the closing separator. With it, PathExists is the
    // call that answers yes.
    EXPECT_FALSE(FileExists(root + "/"));
    EXPECT_TRUE(PathExists(root + "/"));
    EXPECT_FALSE(FileExists(root + "/b.txt"));
}

TEST(PathFunctionsTest, WriteDirCutsFileNamesAndAnswersWhetherTheFolderExists)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/writedir-XXXXXX");
    const QString root = folder.path();
    // With 0 the last part is taken for a file name and cut off, so only "Te.st" is made, dot and
    // all. With 1 the whole path is a folder.
    EXPECT_TRUE(WriteDir(root + "/Te.st/x", 0));
    EXPECT_TRUE(QFileInfo(root + "/Te.st").isDir());
    EXPECT_FALSE(QFileInfo(root + "/Te.st/x").exists());
    EXPECT_TRUE(WriteDir(root + "\\A\\B\\C", 1));
    EXPECT_TRUE(QFileInfo(root + "/A/B/C").isDir());
    EXPECT_FALSE(WriteDir("", 1));
    // Below a file no folder can be made: that is a failure now, not a success.
    QFile(root + "/file").open(QIODevice::WriteOnly);
    EXPECT_FALSE(WriteDir(root + "/file/sub", 1));
}

TEST(PathFunctionsTest, MoveFileOrFolderNeverReplacesAnExistingTarget)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/move-XXXXXX");
    const QString root = folder.path();
    QFile source(root + "/a.txt");
    source.open(QIODevice::WriteOnly);
    source.write("neu");
    // Closing writes out the buffered bytes, so the file is complete before it is moved.
    source.close();
    QFile target(root + "/b.txt");
    target.open(QIODevice::WriteOnly);
    target.write("alt");
    target.close();
    // FsMoveFile answers 0 for success, so any other value is the expected refusal.
    EXPECT_FALSE(FsMoveFile(root + "/a.txt", root + "/b.txt") == 0);
    QFile kept(root + "/b.txt");
    kept.open(QIODevice::ReadOnly);
    EXPECT_EQ(kept.readAll(), QByteArray("alt"));
    // The refused move must have left the source in place, or this one would have nothing to move.
    EXPECT_TRUE(MoveFileOrFolder(root + "/a.txt", root + "/c.txt"));
    EXPECT_TRUE(QFileInfo::exists(root + "/c.txt"));
    EXPECT_FALSE(QFileInfo::exists(root + "/a.txt"));
    EXPECT_FALSE(MoveFileOrFolder(root + "/missing.txt", root + "/d.txt"));
}
