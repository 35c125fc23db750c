/*
 * Keeps one current table of texts by id and swaps it when a language is chosen. A table is parsed
 * completely into memory and never altered afterwards, so readers share it through a shared_ptr
 * and the mutex covers only the exchange. At most one module file is registered with the Qt
 * resource system at a time, under a fixed root.
 */
#include "resources/StringTable.h"

#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <memory>
#include <mutex>

namespace {

using Table = QHash<UINT, QString>;

const char BuiltInPath[] = ":/velk/Strings.txt";
const char ModuleRoot[] = "/velk-language";
const char ModulePath[] = ":/velk-language/Strings.txt";

struct Module
{
    std::shared_ptr<const Table> table;
    QString file; // empty for the built-in texts
};

std::mutex& ModuleMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const Table> ReadTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_shared<const Table>(ParseStringTable(file.readAll()));
}

// Callers hold ModuleMutex while they use the answer. The built-in texts are read on the first
// call.
Module& Current()
{
    static Module module{ReadTable(QString::fromLatin1(BuiltInPath)), QString()};
    return module;
}

void ReleaseModuleFile(Module& module)
{
    // Unregistering needs the same file name and root as the registration, which is why the module
    // remembers its file.
    if (!module.file.isEmpty())
        QResource::unregisterResource(module.file, QString::fromLatin1(ModuleRoot));
    module.file.clear();
}

QString Unescaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != '\\' || i + 1 >= text.size()) {
            result += ch;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == 'n')
            result += '\n';
        else if (next == 't')
            result += '\t';
        else if (next == '\\')
            result += '\\';
        else {
            // An unknown escape keeps its backslash, and the next character is then handled as
            // ordinary text. A backslash at the end of the text is kept too.
            result += ch;
            continue;
        }
        ++i;
    }
    return result;
}

// The module a language setting above 0 names; a value without a module of its own names none, and
// the load of "language/.rcc" then fails as for a missing module.
const char* ModuleName(int language)
{
    switch (language) {
    case 1:
        return "english";
    case 2:
        return "Francais";
    default:
        return "";
    }
}

} // namespace

QHash<UINT, QString> ParseStringTable(const QByteArray& content)
{
    Table table;
    const QString text = QString::fromUtf8(content);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        // Drops lines without a tab and lines with nothing before it.
        if (tab <= 0)
            continue;
        bool ok = false;
        const UINT id = line.left(tab).trimmed().toUInt(&ok);
        // insert would overwrite an earlier text, so a repeated id is skipped here.
        if (!ok || table.contains(id))
            continue;
        // Only the first tab separates; later ones belong to the text.
        table.insert(id, Unescaped(line.mid(tab + 1).toString()));
    }
    return table;
}

CString StringTableText(UINT id)
{
    std::shared_ptr<const Table> table;
    {
        std::lock_guard lock(ModuleMutex());
        // The copied pointer keeps this table alive for the lookup even if another thread changes
        // the language meanwhile.
        table = Current().table;
    }
    if (!table)
        return CString();
    return CString(table->value(id));
}

bool LoadLanguageModuleFile(const QString& path)
{
    // The absolute path still names the registered file if the working directory changes before it
    // is released.
    const QString file = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(file).isFile())
        return false;
    std::lock_guard lock(ModuleMutex());
    Module& module = Current();
    // The old module goes first: both would sit under the same root, and ModulePath could then
    // find the old texts.
    ReleaseModuleFile(module);
    // Set in advance so that both failure exits below leave the built-in texts current.
    // UseBuiltInStrings cannot be called here, as it takes the mutex already held.
    module.table = ReadTable(QString::fromLatin1(BuiltInPath));
    if (!QResource::registerResource(file, QString::fromLatin1(ModuleRoot)))
        return false;
    std::shared_ptr<const Table> table = ReadTable(QString::fromLatin1(ModulePath));
    if (!table) {
        QResource::unregisterResource(file, QString::fromLatin1(ModuleRoot));
        return false;
    }
    module.table = std::move(table);
    module.file = file;
    return true;
}

void UseBuiltInStrings()
{
    std::lock_guard lock(ModuleMutex());
    Module& module = Current();
    ReleaseModuleFile(module);
    module.table = ReadTable(QString::fromLatin1(BuiltInPath));
}

bool LoadLanguageModuleFrom(const QString& programFolder, int language)
{
    if (language <= 0) {
        UseBuiltInStrings();
        return true;
    }
    const char* name = ModuleName(language);
    const QString path =
        programFolder + QStringLiteral("/language/") + QString::fromLatin1(name) + QStringLiteral(".rcc");
    if (LoadLanguageModuleFile(path))
        return true;
    // Also covers a file that does not exist, where the load returns before it touches the current
    // module. The message box comes after this, with the mutex free again.
    UseBuiltInStrings();
    AfxMessageBox("Languagemodule not found.");
    return false;
}

bool LoadLanguageModule(int language)
{
    return LoadLanguageModuleFrom(QCoreApplication::applicationDirPath(), language);
}
