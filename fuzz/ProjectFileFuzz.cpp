// A whole project file read as the program opens one, through every entry class of the program: the
// open with its check visit (which scans the directories the file names and reads their info files),
// then the save to a second file. Runs only inside the sandbox that scripts/fuzz.sh gives it, where
// nothing outside the private folder can be written.

#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ProjectFuzzRun.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ProjectFuzzRun::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = ProjectFuzzRun::FreshWorkFolder();
    const QString path = folder + "/projekt.vkp";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(FuzzInput::Bytes(data, size));
    }
    ProjectFuzzRun::OpenCheckAndSave(path, folder + "/gespeichert.vkp");
    return 0;
}
