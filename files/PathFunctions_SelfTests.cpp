// Built-in self tests of the path functions.

#include "files/PathFunctions.h"
#include "files/PathSeparator.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "text/CSelfTest.h"

#include <vector>

namespace {

// Both inputs and the expected text are read as plain literals, so a row owns nothing and the
// lists can be written inline.
struct JoinCase
{
    const char* folder;
    const char* name;
    const char* expected;
};

// Stops at the first row whose result differs and does not say which one it was; an empty list
// counts as held.
bool AllHold(const std::vector<JoinCase>& cases)
{
    for (const JoinCase& item : cases) {
        if (BuildFilename(item.folder, item.name) != CString(item.expected))
            return false;
    }
    return true;
}

} // namespace

// Removes the folders a self test recorded, the last recorded first; folders that are not empty or
// already gone are passed over.
class CRemoveTestDirectory
{
public:
    // Cleaning up in the destructor covers every return of a test, the early ones after a failed
    // case included.
    virtual ~CRemoveTestDirectory()
    {
        // A parent has to be recorded before its children: base, Test, Verzeichnis are removed as
        // Verzeichnis, Test, base, each one empty by the time its turn comes.
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder) {
            CString path = *folder;
            // Only one separator is cut, so "Test\Verzeichnis\" and "Test\Verzeichnis" name the
            // same folder and a second record of it finds it gone.
            if (EndsWithPathSeparator(path))
                path = path.Left(path.GetLength() - 1);
            FsRemoveDirectory(path);
        }
    }
    void Add(const CString& folder) { m_folders.push_back(folder); }

private:
    std::vector<CString> m_folders;
};

class CTest_BuildFilename : public CSelfTest
{
public:
    bool Run() override
    {
        // A single leading separator does not make a name absolute: "\Extern\B" goes below "x:\A",
        // while "x:\A\Extern\B" replaces the folder "x:\C". The double separator that starts
        // "\\PC1" must survive the merging of separator runs, and "Test\.." takes away Test but
        // not the server.
        return AllHold({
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
        });
    }
};
VELK_SELF_TEST(CTest_BuildFilename)

class CTest_TestBuildFilename : public CSelfTest
{
public:
    bool Run() override
    {
        // Here ".." stops at the drive root: "C:\" with "..\Datei.txt" stays "C:\Datei.txt". An
        // empty folder leaves the name alone, and two empty texts give an empty one.
        return AllHold({
            {"C:\\Ordner\\", "Datei.txt", "C:\\Ordner\\Datei.txt"},
            {"\\\\Server\\Freigabe\\", "Datei.txt", "\\\\Server\\Freigabe\\Datei.txt"},
            {"C:\\Ordner\\", "D:\\Datei.txt", "D:\\Datei.txt"},
            {"C:\\Ordner\\Unterordner\\", "..\\Datei.txt", "C:\\Ordner\\Datei.txt"},
            {"C:\\Ordner\\Unterordner", ".\\Datei.txt", "C:\\Ordner\\Unterordner\\Datei.txt"},
            {"", "Datei.txt", "Datei.txt"},
            {"", "Datei.txt", "Datei.txt"},
            {"", "", ""},
            {"", "\\\\Server\\Freigabe\\Datei.txt", "\\\\Server\\Freigabe\\Datei.txt"},
            {"C:\\", "..\\Datei.txt", "C:\\Datei.txt"},
            {"C:\\Ordner\\Unterordner\\", "..\\..\\Datei.txt", "C:\\Datei.txt"},
        });
    }
};
VELK_SELF_TEST(CTest_TestBuildFilename)

class CTest_WriteDir : public CSelfTest
{
public:
    bool Run() override
    {
        // The fixed test folder "Test" lies in the self tests' own folder, never on a shared drive.
        const CString base = GetSelfTestFolderBase();
        FsCreateDirectory(base);
        const CString test = base + "\\Test";
        // The replacement works on a temporary copy, so base keeps its own separators for the
        // paths built from it.
        const CString forward = CString(base).q().replace('\\', '/') + "/Test";
        CRemoveTestDirectory cleanup;
        cleanup.Add(base);
        const auto isFolder = [](const CString& path) { return FsPathType(path) == 2; };
        // Shows the text and answers false, so that a failed case can report and leave the test in
        // one return.
        const auto fail = [](const char* text) {
            AfxMessageBox(text, MB_OK);
            return false;
        };

        // Folders are recorded before the call that creates them, so a case that fails halfway
        // still leaves nothing recorded behind.
        cleanup.Add(test);
        cleanup.Add(test + "\\Verzeichnis");
        // Created through the "/" spelling but looked up through the "\" one: both must lead to
        // the same folder.
        if (!WriteDir(forward + "/Verzeichnis", 1) || !isFolder(test + "\\Verzeichnis"))
            return fail("TestWriteDir TC1 fehlgeschlagen: Pfad mit Forward Slashes und isPath = TRUE");
        cleanup.Add(test + "\\Verzeichnis\\");
        // Verzeichnis is there since TC1, so WriteDir must also answer true for a folder that
        // already exists.
        if (!WriteDir(test + "\\Verzeichnis", 0) || !isFolder(test + "\\Verzeichnis\\"))
            return fail("TestWriteDir TC2 fehlgeschlagen: Pfad ohne abschließenden Backslash und ohne "
                        "Dateiendung mit isPath = FALSE");
        if (!WriteDir(test + "\\Verzeichnis\\", 0) || !isFolder(test + "\\Verzeichnis\\"))
            return fail("TestWriteDir TC3 fehlgeschlagen: Pfad mit abschließendem Backslash und ohne "
                        "Dateiendung mit isPath = FALSE");
        // Datei.txt is cut off as a file name, which leaves Test as the folder to look for.
        if (!WriteDir(test + "\\Datei.txt", 0) || !isFolder(test + "\\"))
            return fail("TestWriteDir TC4 fehlgeschlagen: Pfad mit Dateinamen und isPath = FALSE");
        // For an empty path false is the right answer, so here a true result is the failure.
        if (WriteDir("", 1))
            return fail("TestWriteDir TC5 fehlgeschlagen: Leerer Pfad mit isPath = TRUE");
        if (WriteDir("", 0))
            return fail("TestWriteDir TC6 fehlgeschlagen: Leerer Pfad mit isPath = FALSE");
        CString doubled = test + "\\Verzeichnis";
        // Doubles each "\" of the whole path, those in base included; the check afterwards uses
        // the single spelling.
        doubled.Replace("\\", "\\\\");
        cleanup.Add(test + "\\Verzeichnis");
        if (!WriteDir(doubled, 1) || !isFolder(test + "\\Verzeichnis"))
            return fail("TestWriteDir TC7 fehlgeschlagen: Pfad mit mehreren aufeinanderfolgenden Backslashes "
                        "und isPath = TRUE");
        cleanup.Add(test + "\\Verzeichnis A\\");
        // No earlier case makes "Verzeichnis A", so this call has to create it.
        if (!WriteDir(test + "\\Verzeichnis A\\Datei 1.txt", 0) || !isFolder(test + "\\Verzeichnis A\\"))
            return fail(
                "TestWriteDir TC8 fehlgeschlagen: Pfad mit Leerzeichen und Sonderzeichen mit isPath = "
                "FALSE");
        // Tried first by the cleanup, while Test still holds its subfolders, and so passed over;
        // the record made before TC1 removes it.
        cleanup.Add(test);
        return true;
    }
};
VELK_SELF_TEST(CTest_WriteDir)
