// An info file "Ordner.inf" as the folder "Archiv/Akten" of a real project, which the program wrote: the
// project is opened (its check visit scans "Archiv", finds "Akten" with its subfolder "Unter" and reads
// the info file through the folder's real entry classes), then saved. Runs only inside the sandbox that
// scripts/fuzz.sh gives it.

#include "fuzz/FuzzInput.h"
#include "fuzz/ProjectFuzzRun.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ProjectFuzzRun::Prepare(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = ProjectFuzzRun::FreshWorkFolder();
    const QString project = ProjectFuzzRun::WriteProjectWithDirectory(folder, folder + "/Archiv");
    if (project.isEmpty())
        return 0;
    QDir().mkpath(folder + "/Archiv/Akten/Unter");
    {
        QFile file(folder + "/Archiv/Akten/Ordner.inf");
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(FuzzInput::Bytes(data, size));
    }
    ProjectFuzzRun::OpenCheckAndSave(project, folder + "/gespeichert.vkp");
    return 0;
}
