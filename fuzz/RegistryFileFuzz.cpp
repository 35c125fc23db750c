// The registry store's loader on a registry.json from outside, then a walk over every key and value
// it holds, as the settings export walks them.

#include "fuzz/FuzzInput.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void Walk(HKEY root, const CString& path, int depth)
{
    // Bounds the recursion on deeply nested input: depths 0 to 200 are read, a key at 201 is not.
    if (depth > 200)
        return;
    for (const QString& name : RegistryStore::ValueNames(root, path)) {
        if (const auto value = RegistryStore::GetValue(root, path, name)) {
            // All four conversions run on every value whatever its type, so mismatched types and
            // short data are tried as well.
            value->ToText();
            value->ToTexts();
            value->ToDword();
            value->ToQword();
        }
    }
    // The empty root path gets no backslash in front: "Software" comes first, then
    // "Software\Velk".
    for (const QString& subkey : RegistryStore::SubKeyNames(root, path))
        Walk(root, path.IsEmpty() ? CString(subkey) : path + "\\" + subkey, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::PrivateFolders();
    static const bool quiet = [] {
        RegistryStore::SetLogFunction([](const CString&) {});
        return true;
    }();
    (void)quiet;
    const QString path = RegistryStore::FilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(FuzzInput::Bytes(data, size));
    }
    // The block above has closed the file, so its buffered bytes are on disk before the store
    // reads it.
    RegistryStore::Reload();
    Walk(HKEY_CURRENT_USER, CString(), 0);
    Walk(HKEY_CLASSES_ROOT, CString(), 0);
    RegistryStore::Reset();
    return 0;
}
