// Saving the settings object against one atomic write of the same registry file (the same bytes through
// a temporary file, flushed and renamed), the two in turns after one warm-up. The save is one commit of
// the registry store, so it should cost little more than the write itself: the median of the pairwise
// ratios is printed with the limit 1.5 times.
//
// The benchmark works on a registry of its own in a temporary folder, never on the user's.

#include "options/COptions.h"
#include "platform/ClassicNumbers.h"
#include "platform/Registry.h"
#include "platform/RegistryWriteScope.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "BenchRuns.h"
#include "BenchTimings.h"

#include <cstdio>

namespace {

QByteArray StoreFileBytes()
{
    QFile file(RegistryStore::FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A registry as a user's looks after some weeks: the settings, a docking layout and a few panes.
void FillRegistry()
{
    CRegistryWriteScope scope;
    SaveOptionsToRegistry(theOptions);
    const CString settings = "Software\\VELK 1.9\\Velk\\Settings";
    RegistryStore::SetValue(HKEY_CURRENT_USER, settings + "\\DockingManager-150", "State",
                            RegistryValue::Binary(QByteArray(24000, '\x5a')));
    for (int pane = 0; pane < 40; ++pane) {
        const CString key = settings + QString("\\Pane-%1").arg(pane);
        RegistryStore::SetValue(HKEY_CURRENT_USER, key, "IsVisible", RegistryValue::Dword(1));
        RegistryStore::SetValue(HKEY_CURRENT_USER, key, "RectRecentDocked",
                                RegistryValue::Binary(QByteArray(16, '\x01')));
    }
    scope.Commit();
}

// The same bytes as the store's file through a temporary file, flushed and renamed, without the store.
double AtomicWriteOnce(const QByteArray& bytes)
{
    return SecondsOf([&bytes] {
        QSaveFile file(RegistryStore::FilePath());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            std::fprintf(stderr, "cannot write the registry file\n");
    });
}

double SaveOnce()
{
    return SecondsOf([] {
        if (!SaveOptionsToRegistry(theOptions))
            std::fprintf(stderr, "the settings do not save\n");
    });
}

constexpr int kRounds = 41;

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QCoreApplication application(argc, argv);
    UseClassicNumberFormat();
    RegistryStore::Reset();
    FillRegistry();
    SaveOnce();
    const QByteArray bytes = StoreFileBytes();
    const AlternatedTimes times = Alternate(
        kRounds, [&bytes] { return AtomicWriteOnce(bytes); }, SaveOnce);
    if (StoreFileBytes() != bytes)
        std::fprintf(stderr, "the save wrote other bytes than the file holds\n");
    std::printf("%zu KB registry file\n", size_t(bytes.size() / 1024));
    PrintSides("Einstellungen speichern", "atomares Schreiben", times.MedianB(), times.MedianA(),
               times.A.size());
    PrintLimit("settings save / one atomic write of the same file", times.MedianRatioBOverA(), 1.5);
    RegistryStore::Reset();
    return 0;
}
