// Built-in self tests of the folder names.

#include "files/CDirectory.h"
#include "files/PathFunctions.h"
#include "text/CSelfTest.h"

// Checks parent, name, subfolder and normal form on Windows paths. A mismatch returns false at
// once and sets no failure text.
class CTest_Directory : public CSelfTest
{
public:
    bool Run() override
    {
        const CDirectory plain("x:\\Test\\MeinVerzeichnis");
        if (plain.GetParent() != CString("x:\\Test") ||
            BuildFilename(plain, "MeinSub") != CString("x:\\Test\\MeinVerzeichnis\\MeinSub") ||
            plain.GetName() != CString("MeinVerzeichnis"))
            return false;
        // The same expectations as for the plain name: a trailing separator must change neither
        // the parent nor the name, nor lead to a doubled separator before the subfolder.
        const CDirectory trailing("x:\\Test\\MeinVerzeichnis\\");
        if (trailing.GetParent() != CString("x:\\Test") ||
            trailing.GetSubDirectory("MeinSub") != CString("x:\\Test\\MeinVerzeichnis\\MeinSub") ||
            trailing.GetName() != CString("MeinVerzeichnis"))
            return false;
        // The parent must come back with dots resolved. In the last row the two ".." cancel C and
        // B, which leaves "x:\A"; in the first row ".." cancels Test, which leaves the drive.
        const struct
        {
            const char* path;
            const char* parent;
        } parents[] = {
            {"x:\\Test\\..\\MeinVerzeichnis\\", "x:"},
            {"x:\\Test\\.\\MeinVerzeichnis\\", "x:\\Test"},
            {"x:\\Test\\.\\.\\MeinVerzeichnis\\", "x:\\Test"},
            {"x:\\A\\B\\C\\..\\..\\MeinVerzeichnis", "x:\\A"},
        };
        for (const auto& item : parents) {
            if (CDirectory(item.path).GetParent() != CString(item.parent))
                return false;
        }
        // Here the last name is kept and the dots may also stand at the end: a final ".." removes
        // D, a final "." removes nothing.
        const struct
        {
            const char* path;
            const char* normal;
        } normals[] = {
            {"x:\\A\\B\\C\\..\\..\\MeinVerzeichnis", "x:\\A\\MeinVerzeichnis"},
            {"x:\\A\\B\\C\\..\\.\\MeinVerzeichnis", "x:\\A\\B\\MeinVerzeichnis"},
            {"x:\\A\\B\\C\\D\\..", "x:\\A\\B\\C"},
            {"x:\\A\\B\\C\\D\\.", "x:\\A\\B\\C\\D"},
        };
        for (const auto& item : normals) {
            if (CDirectory(item.path).Normalize() != CString(item.normal))
                return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_Directory)

class CTest_RelativePath : public CSelfTest
{
public:
    bool Run() override
    {
        // Three cases: a sibling branch, another drive, where the target comes back unchanged, and
        // a folder above the start, which yields only ".." parts without a trailing separator.
        const CDirectory from("x:\\Test\\A\\D");
        return from.RelativePath(CDirectory("x:\\Test\\B\\C")) == CString("..\\..\\B\\C") &&
               from.RelativePath(CDirectory("e:\\Test\\B\\C")) == CString("e:\\Test\\B\\C") &&
               from.RelativePath(CDirectory("x:\\Test")) == CString("..\\..");
    }
};
VELK_SELF_TEST(CTest_RelativePath)
