#include "platform/DesktopFileType.h"

#include "platform/AtomicSaveFile.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <initializer_list>
#include <utility>

namespace {

QString DataHome()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share";
    return data;
}

// The desktop's own tools, each given its folder as one argument; a missing tool or a failure stays
// silent, as the registration does.
void RunDesktopTool(const QString& program, const QString& folder, bool wait)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return;
    if (!wait) {
        QProcess::startDetached(path, {folder});
        return;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, {folder});
    if (process.waitForStarted(5000) && !process.waitForFinished(60000))
        process.kill();
}

void UpdateUserDesktopDatabases(bool wait)
{
    RunDesktopTool("update-mime-database", DataHome() + "/mime", wait);
    RunDesktopTool("update-desktop-database", DataHome() + "/applications", wait);
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// Each character of the table replaced by its escape.
QString Escaped(QString text, std::initializer_list<std::pair<QChar, const char*>> escapes)
{
    for (const auto& [ch, escape] : escapes)
        text.replace(ch, QLatin1String(escape));
    return text;
}

QString EscapeXml(const QString& text)
{
    return text.toHtmlEscaped();
}

QString QuoteDesktopArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar ch : argument)
        needsQuotes = needsQuotes || reserved.contains(ch);
    if (!needsQuotes)
        return argument;
    return '"' + Escaped(argument, {{'\\', "\\\\"}, {'"', "\\\""}, {'`', "\\`"}, {'$', "\\$"}}) + '"';
}

// The escapes of a string value in a .desktop file; a line break in a stored text must not start a
// line of its own.
QString EscapeDesktopString(const QString& text)
{
    return Escaped(text, {{'\\', "\\\\"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}});
}

} // namespace

bool SystemDesktopEntryExists()
{
    QString folders = qEnvironmentVariable("XDG_DATA_DIRS");
    if (folders.isEmpty())
        folders = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : folders.split(':', Qt::SkipEmptyParts)) {
        if (QFileInfo::exists(folder + "/applications/velk.desktop"))
            return true;
    }
    return false;
}

void UpdateUserDesktopDatabases()
{
    UpdateUserDesktopDatabases(true);
}

void StartUserDesktopDatabaseUpdate()
{
    UpdateUserDesktopDatabases(false);
}

// The project file type the way the desktop knows file types: a MIME package for "*.vkp" and a
// .desktop file that opens it with the program registered as its open command below
// HKEY_CLASSES_ROOT (".vkp" names the type, the type's key its description and "shell\\open\\command").
// An installed package brings both system-wide; a per-user entry would only shadow it.
bool RegisterProjectFileTypeWithDesktop()
{
    if (SystemDesktopEntryExists())
        return false;
    const auto defaultText = [](const QString& path) {
        const std::optional<RegistryValue> value =
            RegistryStore::GetValue(HKEY_CLASSES_ROOT, path, CString());
        return value ? value->ToText().q() : QString();
    };
    const QString typeName = defaultText(".vkp");
    if (typeName.isEmpty())
        return false;
    const QString description = defaultText(typeName);
    const QString command = defaultText(typeName + "\\shell\\open\\command");
    const QString mimeType = QStringLiteral("application/x-velk-project");
    const QString comment = description.isEmpty() ? typeName : description;
    const QByteArray package =
        QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                "  <mime-type type=\"%1\">\n"
                "    <comment>%2</comment>\n"
                "    <glob pattern=\"*.vkp\"/>\n"
                "  </mime-type>\n"
                "</mime-info>\n")
            .arg(mimeType, EscapeXml(comment))
            .toUtf8();
    WriteWholeFile(DataHome() + "/mime/packages/velk-vkp.xml", package);
    if (command.isEmpty())
        return true;
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        return true;
    QStringList exec;
    for (const QString& argument : arguments)
        exec.append(argument == "%1" ? QStringLiteral("%f") : QuoteDesktopArgument(argument));
    const QByteArray desktop =
        QString("[Desktop Entry]\n"
                "Type=Application\n"
                "Name=%1\n"
                "Exec=%2\n"
                "MimeType=%3;\n"
                "NoDisplay=true\n")
            .arg(EscapeDesktopString(comment), EscapeDesktopString(exec.join(' ')), mimeType)
            .toUtf8();
    WriteWholeFile(DataHome() + "/applications/velk-vkp.desktop", desktop);
    return true;
}
