// The import of a settings file (std_config.json or one the user picks) from outside into the
// application's registry key, all three groups, panels cleared first.

#include "fuzz/FuzzInput.h"
#include "options/AppProfile.h"
#include "options/SettingsFile.h"
#include "platform/ClassicNumbers.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QFile>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzInput::PrivateFolders();
    RegistryStore::SetLogFunction([](const CString&) {});
    static QCoreApplication application(*argc, *argv);
    UseClassicNumberFormat();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CString path = FuzzInput::PrivateFolders() + "/std_config.json";
    {
        QFile file(path.q());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(FuzzInput::Bytes(data, size));
    }
    HKEY appKey = GetAppRegistryKey();
    if (appKey == nullptr)
        return 0;
    CString error;
    ImportStdConfigToRegistry(path, appKey, true, true, true, true, &error);
    RegCloseKey(appKey);
    RegistryStore::Reset();
    return 0;
}
