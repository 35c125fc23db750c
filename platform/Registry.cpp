#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <cstring>
#include <mutex>

struct RegistryKeyHandle
{
    int root = 0;
    QString path;
    bool predefined = false;
};

namespace {

struct StoredValue
{
    QString name;
    RegistryValue value;
};

struct Node
{
    QString name;
    QMap<QString, Node> keys;
    QMap<QString, StoredValue> values;
};

QString Folded(const QString& name)
{
    return name.toCaseFolded();
}

const char* const rootNames[2] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER"};

struct Store
{
    std::recursive_mutex mutex;
    bool loaded = false;
    Node roots[2];
    std::function<bool(qint64, qint64)> observer;
};

Store& TheStore()
{
    static Store store;
    return store;
}

QStringList PathParts(const QString& path)
{
    QStringList parts = path.split('\\', Qt::SkipEmptyParts);
    return parts;
}

int RootIndex(HKEY root)
{
    return root == nullptr ? -1 : root->root;
}

QString FullPath(HKEY root, const CString& path)
{
    if (root == nullptr || root->path.isEmpty())
        return path.q();
    if (path.IsEmpty())
        return root->path;
    return root->path + '\\' + path.q();
}

Node* FindNode(Node& root, const QString& path)
{
    Node* node = &root;
    for (const QString& part : PathParts(path)) {
        auto found = node->keys.find(Folded(part));
        if (found == node->keys.end())
            return nullptr;
        node = &found.value();
    }
    return node;
}

Node& MakeNode(Node& root, const QString& path)
{
    Node* node = &root;
    for (const QString& part : PathParts(path)) {
        Node& child = node->keys[Folded(part)];
        if (child.name.isEmpty())
            child.name = part;
        node = &child;
    }
    return *node;
}

QString TypeName(DWORD type)
{
    switch (type) {
    case REG_SZ:
        return "REG_SZ";
    case REG_EXPAND_SZ:
        return "REG_EXPAND_SZ";
    case REG_DWORD:
        return "REG_DWORD";
    case REG_QWORD:
        return "REG_QWORD";
    case REG_MULTI_SZ:
        return "REG_MULTI_SZ";
    case REG_BINARY:
        return "REG_BINARY";
    default:
        return QString("REG_%1").arg(type);
    }
}

DWORD TypeFromName(const QString& name)
{
    if (name == "REG_SZ")
        return REG_SZ;
    if (name == "REG_EXPAND_SZ")
        return REG_EXPAND_SZ;
    if (name == "REG_DWORD")
        return REG_DWORD;
    if (name == "REG_QWORD")
        return REG_QWORD;
    if (name == "REG_MULTI_SZ")
        return REG_MULTI_SZ;
    if (name == "REG_BINARY")
        return REG_BINARY;
    return name.mid(4).toUInt();
}

bool IsWholeText(const RegistryValue& value)
{
    // A text stored with its zero and nothing after it is kept as readable text in the file.
    const QByteArray& data = value.data;
    if (data.size() < 2 || data.size() % 2 != 0)
        return false;
    return data.endsWith(QByteArray(2, '\0')) &&
           RegistryValue::String(value.ToText(), value.type).data == data;
}

QJsonObject ValueToJson(const StoredValue& stored)
{
    QJsonObject object;
    object["name"] = stored.name;
    const RegistryValue& value = stored.value;
    object["type"] = TypeName(value.type);
    if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && IsWholeText(value)) {
        object["text"] = value.ToText().q();
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        object["number"] = static_cast<double>(value.ToDword());
    } else if (value.type == REG_QWORD && value.data.size() == 8) {
        object["number"] = QString::number(value.ToQword());
    } else if (value.type == REG_MULTI_SZ && RegistryValue::MultiString(value.ToTexts()).data == value.data) {
        QJsonArray texts;
        for (const QString& text : value.ToTexts())
            texts.append(text);
        object["texts"] = texts;
    } else {
        object["bytes"] = QString::fromLatin1(value.data.toHex());
    }
    return object;
}

StoredValue ValueFromJson(const QJsonObject& object)
{
    StoredValue stored;
    stored.name = object["name"].toString();
    const DWORD type = TypeFromName(object["type"].toString());
    if (object.contains("text")) {
        stored.value = RegistryValue::String(object["text"].toString(), type);
    } else if (object.contains("texts")) {
        QStringList texts;
        for (const QJsonValue& text : object["texts"].toArray())
            texts.append(text.toString());
        stored.value = RegistryValue::MultiString(texts);
    } else if (object.contains("number") && type == REG_DWORD) {
        stored.value = RegistryValue::Dword(static_cast<DWORD>(object["number"].toDouble()));
    } else if (object.contains("number") && type == REG_QWORD) {
        stored.value = RegistryValue::Qword(object["number"].toString().toULongLong());
    } else {
        stored.value.data = QByteArray::fromHex(object["bytes"].toString().toLatin1());
    }
    stored.value.type = type;
    return stored;
}

QJsonObject NodeToJson(const Node& node)
{
    QJsonObject object;
    object["name"] = node.name;
    QJsonArray values;
    for (const StoredValue& value : node.values)
        values.append(ValueToJson(value));
    object["values"] = values;
    QJsonArray keys;
    for (const Node& key : node.keys)
        keys.append(NodeToJson(key));
    object["keys"] = keys;
    return object;
}

Node NodeFromJson(const QJsonObject& object)
{
    Node node;
    node.name = object["name"].toString();
    for (const QJsonValue& value : object["values"].toArray()) {
        const StoredValue stored = ValueFromJson(value.toObject());
        node.values[Folded(stored.name)] = stored;
    }
    for (const QJsonValue& key : object["keys"].toArray()) {
        Node child = NodeFromJson(key.toObject());
        const QString folded = Folded(child.name);
        node.keys[folded] = std::move(child);
    }
    return node;
}

QString StoreFile()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + "/.config";
    return config + "/velk/registry.json";
}

void LoadLocked(Store& store)
{
    store.loaded = true;
    store.roots[0] = Node{rootNames[0], {}, {}};
    store.roots[1] = Node{rootNames[1], {}, {}};
    QFile file(StoreFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    for (int index = 0; index < 2; ++index) {
        if (document.contains(rootNames[index]))
            store.roots[index] = NodeFromJson(document[rootNames[index]].toObject());
        store.roots[index].name = rootNames[index];
    }
}

Store& Loaded()
{
    Store& store = TheStore();
    if (!store.loaded)
        LoadLocked(store);
    return store;
}

bool SaveLocked(Store& store)
{
    QJsonObject document;
    document["format"] = 1;
    for (int index = 0; index < 2; ++index)
        document[rootNames[index]] = NodeToJson(store.roots[index]);
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    const QString path = StoreFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 chunk = 4096;
    for (qint64 written = 0; written < bytes.size(); written += chunk) {
        const qint64 count = std::min(chunk, bytes.size() - written);
        if (file.write(bytes.constData() + written, count) != count) {
            file.cancelWriting();
            return false;
        }
        if (store.observer && !store.observer(written + count, bytes.size())) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

// Runs a change on the store and writes it; a failed write takes the change back.
template <typename Change> bool Modify(Change change)
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    Loaded();
    const Node before[2] = {store.roots[0], store.roots[1]};
    if (!change(store))
        return false;
    if (SaveLocked(store))
        return true;
    store.roots[0] = before[0];
    store.roots[1] = before[1];
    return false;
}

QString DataHome()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + "/.local/share";
    return data;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QString EscapeXml(QString text)
{
    text.replace('&', "&amp;");
    text.replace('<', "&lt;");
    text.replace('>', "&gt;");
    text.replace('"', "&quot;");
    return text;
}

QString QuoteDesktopArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar ch : argument)
        needsQuotes = needsQuotes || reserved.contains(ch);
    if (!needsQuotes)
        return argument;
    QString escaped = argument;
    escaped.replace('\\', "\\\\");
    escaped.replace('"', "\\\"");
    escaped.replace('`', "\\`");
    escaped.replace('$', "\\$");
    return '"' + escaped + '"';
}

// The project file type the way the desktop knows file types: a MIME package for "*.vkp" and a
// .desktop file that opens it with the program registered as its open command.
void RegisterProjectFileType(Store& store)
{
    Node& classes = store.roots[0];
    Node* extension = FindNode(classes, ".vkp");
    if (extension == nullptr)
        return;
    const auto defaultText = [](Node* node) {
        if (node == nullptr)
            return QString();
        auto found = node->values.find(QString());
        return found == node->values.end() ? QString() : found->value.ToText().q();
    };
    const QString typeName = defaultText(extension);
    if (typeName.isEmpty())
        return;
    const QString description = defaultText(FindNode(classes, typeName));
    const QString command = defaultText(FindNode(classes, typeName + "\\shell\\open\\command"));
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
        return;
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        return;
    QStringList exec;
    for (const QString& argument : arguments)
        exec.append(argument == "%1" ? QStringLiteral("%f") : QuoteDesktopArgument(argument));
    const QByteArray desktop = QString("[Desktop Entry]\n"
                                       "Type=Application\n"
                                       "Name=%1\n"
                                       "Exec=%2\n"
                                       "MimeType=%3;\n"
                                       "NoDisplay=true\n")
                                   .arg(comment, exec.join(' '), mimeType)
                                   .toUtf8();
    WriteWholeFile(DataHome() + "/applications/velk-vkp.desktop", desktop);
}

bool TouchesProjectFileType(HKEY root, const CString& path)
{
    if (RootIndex(root) != 0)
        return false;
    const QString full = FullPath(root, path);
    return full.startsWith(".vkp", Qt::CaseInsensitive) || full.startsWith("vkpFile", Qt::CaseInsensitive);
}

QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (const QChar ch : text) {
        bytes += static_cast<char>(ch.unicode() & 0xFF);
        bytes += static_cast<char>(ch.unicode() >> 8);
    }
    return bytes;
}

QString FromUtf16Bytes(const QByteArray& bytes)
{
    QString text;
    for (qsizetype index = 0; index + 1 < bytes.size(); index += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[index]) |
                                                (static_cast<unsigned char>(bytes[index + 1]) << 8));
        text += QChar(unit);
    }
    return text;
}

const QString shellFolders =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

bool IsShellFolders(HKEY root, const CString& path)
{
    return RootIndex(root) == 1 &&
           PathParts(FullPath(root, path)).join('\\').compare(shellFolders, Qt::CaseInsensitive) == 0;
}

// The shell-folder values answer the desktop's own folders unless the store holds them.
std::optional<RegistryValue> ShellFolder(const CString& name)
{
    if (name.q().compare("Personal", Qt::CaseInsensitive) == 0)
        return RegistryValue::String(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (name.q().compare("AppData", Qt::CaseInsensitive) == 0)
        return RegistryValue::String(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return std::nullopt;
}

} // namespace

HKEY RegistryPredefinedKey(int which)
{
    static RegistryKeyHandle roots[2] = {{0, QString(), true}, {1, QString(), true}};
    return &roots[which == 0 ? 0 : 1];
}

RegistryValue RegistryValue::String(const CString& text, DWORD type)
{
    RegistryValue value;
    value.type = type;
    value.data = Utf16Bytes(text.q()) + QByteArray(2, '\0');
    return value;
}

RegistryValue RegistryValue::MultiString(const QStringList& texts)
{
    RegistryValue value;
    value.type = REG_MULTI_SZ;
    for (const QString& text : texts)
        value.data += Utf16Bytes(text) + QByteArray(2, '\0');
    value.data += QByteArray(2, '\0');
    return value;
}

RegistryValue RegistryValue::Dword(DWORD number)
{
    RegistryValue value;
    value.type = REG_DWORD;
    value.data.resize(4);
    qToLittleEndian<quint32>(number, value.data.data());
    return value;
}

RegistryValue RegistryValue::Qword(ULONGLONG number)
{
    RegistryValue value;
    value.type = REG_QWORD;
    value.data.resize(8);
    qToLittleEndian<quint64>(number, value.data.data());
    return value;
}

RegistryValue RegistryValue::Binary(const QByteArray& bytes)
{
    RegistryValue value;
    value.type = REG_BINARY;
    value.data = bytes;
    return value;
}

CString RegistryValue::ToText() const
{
    QString text = FromUtf16Bytes(data);
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

QStringList RegistryValue::ToTexts() const
{
    QStringList texts = FromUtf16Bytes(data).split(QChar(0));
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

DWORD RegistryValue::ToDword() const
{
    if (data.size() < 4)
        return 0;
    return qFromLittleEndian<quint32>(data.constData());
}

ULONGLONG RegistryValue::ToQword() const
{
    if (data.size() < 8)
        return ToDword();
    return qFromLittleEndian<quint64>(data.constData());
}

namespace RegistryStore {

bool KeyExists(HKEY root, const CString& path)
{
    const int index = RootIndex(root);
    if (index < 0)
        return false;
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    return FindNode(Loaded().roots[index], FullPath(root, path)) != nullptr || IsShellFolders(root, path);
}

bool CreateKey(HKEY root, const CString& path)
{
    const int index = RootIndex(root);
    if (index < 0)
        return false;
    if (KeyExists(root, path))
        return true;
    return Modify([&](Store& store) {
        MakeNode(store.roots[index], FullPath(root, path));
        return true;
    });
}

std::optional<RegistryValue> GetValue(HKEY root, const CString& path, const CString& name)
{
    const int index = RootIndex(root);
    if (index < 0)
        return std::nullopt;
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    Node* node = FindNode(Loaded().roots[index], FullPath(root, path));
    if (node != nullptr) {
        auto found = node->values.find(Folded(name.q()));
        if (found != node->values.end())
            return found->value;
    }
    if (IsShellFolders(root, path))
        return ShellFolder(name);
    return std::nullopt;
}

bool SetValue(HKEY root, const CString& path, const CString& name, const RegistryValue& value)
{
    const int index = RootIndex(root);
    if (index < 0)
        return false;
    const bool written = Modify([&](Store& store) {
        Node& node = MakeNode(store.roots[index], FullPath(root, path));
        StoredValue& stored = node.values[Folded(name.q())];
        if (stored.name.isEmpty())
            stored.name = name.q();
        stored.value = value;
        return true;
    });
    if (written && TouchesProjectFileType(root, path)) {
        Store& store = TheStore();
        std::lock_guard<std::recursive_mutex> lock(store.mutex);
        RegisterProjectFileType(store);
    }
    return written;
}

bool DeleteValue(HKEY root, const CString& path, const CString& name)
{
    const int index = RootIndex(root);
    if (index < 0)
        return false;
    return Modify([&](Store& store) {
        Node* node = FindNode(store.roots[index], FullPath(root, path));
        return node != nullptr && node->values.remove(Folded(name.q())) > 0;
    });
}

bool DeleteKey(HKEY root, const CString& path)
{
    const int index = RootIndex(root);
    if (index < 0)
        return false;
    return Modify([&](Store& store) {
        QStringList parts = PathParts(FullPath(root, path));
        if (parts.isEmpty())
            return false;
        const QString last = parts.takeLast();
        Node* parent = FindNode(store.roots[index], parts.join('\\'));
        return parent != nullptr && parent->keys.remove(Folded(last)) > 0;
    });
}

QStringList SubKeyNames(HKEY root, const CString& path)
{
    const int index = RootIndex(root);
    if (index < 0)
        return {};
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    Node* node = FindNode(Loaded().roots[index], FullPath(root, path));
    QStringList names;
    if (node != nullptr) {
        for (const Node& key : node->keys)
            names.append(key.name);
    }
    return names;
}

QStringList ValueNames(HKEY root, const CString& path)
{
    const int index = RootIndex(root);
    if (index < 0)
        return {};
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    Node* node = FindNode(Loaded().roots[index], FullPath(root, path));
    QStringList names;
    if (node != nullptr) {
        for (const StoredValue& value : node->values)
            names.append(value.name);
    }
    return names;
}

QString FilePath()
{
    return StoreFile();
}

void Reload()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    LoadLocked(store);
}

void Reset()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    QFile::remove(StoreFile());
    LoadLocked(store);
}

void SetWriteObserver(std::function<bool(qint64 written, qint64 total)> observer)
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    store.observer = std::move(observer);
}

} // namespace RegistryStore

LSTATUS RegCreateKeyExW(HKEY root, const CString& path, DWORD /*reserved*/, const wchar_t* /*className*/,
                        DWORD /*options*/, REGSAM /*access*/, void* /*security*/, HKEY* result,
                        DWORD* disposition)
{
    if (result == nullptr || RootIndex(root) < 0)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const bool existed = RegistryStore::KeyExists(root, path);
    if (!existed && !RegistryStore::CreateKey(root, path))
        return ERROR_ACCESS_DENIED;
    if (disposition != nullptr)
        *disposition = existed ? 2 : 1;
    *result = new RegistryKeyHandle{root->root, PathParts(FullPath(root, path)).join('\\'), false};
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExW(HKEY root, const CString& path, DWORD /*options*/, REGSAM /*access*/, HKEY* result)
{
    if (result == nullptr || RootIndex(root) < 0)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!RegistryStore::KeyExists(root, path))
        return ERROR_FILE_NOT_FOUND;
    *result = new RegistryKeyHandle{root->root, PathParts(FullPath(root, path)).join('\\'), false};
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, const wchar_t* name, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                         DWORD* size)
{
    if (RootIndex(key) < 0)
        return ERROR_INVALID_HANDLE;
    const std::optional<RegistryValue> value =
        RegistryStore::GetValue(key, CString(), name == nullptr ? CString() : CString(name));
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = value->type;
    const auto needed = static_cast<DWORD>(value->data.size());
    if (data != nullptr) {
        if (size == nullptr)
            return ERROR_INVALID_PARAMETER;
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, value->data.constData(), needed);
    }
    if (size != nullptr)
        *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, const wchar_t* name, DWORD /*reserved*/, DWORD type, const BYTE* data,
                       DWORD size)
{
    if (RootIndex(key) < 0)
        return ERROR_INVALID_HANDLE;
    RegistryValue value;
    value.type = type;
    if (data != nullptr)
        value.data = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!RegistryStore::SetValue(key, CString(), name == nullptr ? CString() : CString(name), value))
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (key == nullptr)
        return ERROR_INVALID_HANDLE;
    if (!key->predefined)
        delete key;
    return ERROR_SUCCESS;
}
