/*
 * Keeps a registry of two root keys in memory, backed by one JSON file, and offers it through
 * RegistryStore and the Reg functions. The tree is loaded at first use and all access to it goes
 * through one mutex. Each change runs through Modify, which writes the whole file at once or,
 * inside a write scope, leaves that to CommitWriteScope; a failed write puts the earlier tree
 * back. The Reg functions translate handles and buffers into RegistryStore calls, while
 * RegistryValue converts between typed values and their raw bytes.
 */
#include "platform/Registry.h"

#include "platform/AtomicSaveFile.h"
#include "platform/DamagedSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <mutex>

// A handle holds a root index and a path rather than a pointer into the tree. It therefore
// survives a reload or a rollback, and each use looks the path up again.
struct RegistryKeyHandle
{
    int root = 0;
    QString path;
    // True for the two static root handles, which RegCloseKey must not delete.
    bool predefined = false;
};

namespace {

struct StoredValue
{
    QString name;
    RegistryValue value;
};

// Both maps are keyed by the folded name, so lookups ignore case while the name field keeps the
// spelling to show and save. QMap sorts by key, which gives the file and the name lists a stable
// order.
struct Node
{
    QString name;
    QMap<QString, Node> keys;
    QMap<QString, StoredValue> values;
};

QString Folded(const QString& name)
{
    // Names are nearly always ASCII, where folding is lower-casing A to Z.
    bool upper = false;
    // This pass only looks: a name beyond ASCII goes to Qt's full folding, and one without
    // capitals is returned as a shared copy without allocating.
    for (const QChar ch : name) {
        const char16_t unit = ch.unicode();
        if (unit >= 0x80)
            return name.toCaseFolded();
        upper = upper || (unit >= 'A' && unit <= 'Z');
    }
    if (!upper)
        return name;
    QString folded(name.size(), Qt::Uninitialized);
    QChar* target = folded.data();
    for (const QChar ch : name) {
        const char16_t unit = ch.unicode();
        *target++ = QChar(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit);
    }
    return folded;
}

// The index here is the root number used in the handles and in Store::roots, and the text is the
// root's member name in the file.
const char* const rootNames[2] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER"};

struct Store
{
    // Recursive because the write observer and the log function can run while it is held; one that
    // calls back into the store from the same thread then does not deadlock.
    std::recursive_mutex mutex;
    bool loaded = false;
    Node roots[2];
    std::function<bool(qint64, qint64)> observer;
    std::function<void(const CString&)> log;
    // The open write scopes, whether they changed anything, and what the file holds meanwhile.
    int scopeDepth = 0;
    bool scopeChanged = false;
    Node committed[2];
    // Counts successful file writes, not changes: a scope with ten changes and one commit adds
    // one.
    int commits = 0;
    // The size of the last file written, to size the next one's buffer.
    qsizetype savedSize = 0;
};

Store& TheStore()
{
    static Store store;
    return store;
}

QStringList PathParts(const QString& path)
{
    // Empty parts are dropped, so leading, trailing and doubled backslashes do not matter:
    // "\A\\B\" gives "A" and "B". An empty path gives no parts and so addresses the root itself.
    QStringList parts = path.split('\\', Qt::SkipEmptyParts);
    return parts;
}

int RootIndex(HKEY root)
{
    // Callers must turn the -1 of a null handle into a failure before they index the roots.
    return root == nullptr ? -1 : root->root;
}

QString FullPath(HKEY root, const CString& path)
{
    // An empty path stands for the handle's own key, which is how the value functions address it.
    if (root == nullptr || root->path.isEmpty())
        return path.q();
    if (path.IsEmpty())
        return root->path;
    return root->path + '\\' + path.q();
}

// The result points into the tree, so it is good only while the mutex is held and no change or
// rollback replaces the nodes.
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
        // The index operator creates a missing child. An empty name marks it as new, so an
        // existing key keeps the spelling it was first given.
        Node& child = node->keys[Folded(part)];
        if (child.name.isEmpty())
            child.name = part;
        node = &child;
    }
    return *node;
}

template <class Number> void AppendNumber(QByteArray& out, Number number)
{
    // The largest unsigned 64-bit number has 20 digits, so the conversion cannot run out of room.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end.ptr - digits);
}

void AppendTypeName(QByteArray& out, DWORD type)
{
    switch (type) {
    case REG_SZ:
        out += "REG_SZ";
        return;
    case REG_EXPAND_SZ:
        out += "REG_EXPAND_SZ";
        return;
    case REG_DWORD:
        out += "REG_DWORD";
        return;
    case REG_QWORD:
        out += "REG_QWORD";
        return;
    case REG_MULTI_SZ:
        out += "REG_MULTI_SZ";
        return;
    case REG_BINARY:
        out += "REG_BINARY";
        return;
    default:
        // A type without a name is written with its number, so 8 becomes "REG_8" and TypeFromName
        // gets the 8 back by skipping four characters.
        out += "REG_";
        AppendNumber(out, type);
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
    // toUInt answers 0 when the rest is no number, so an unreadable type name loads as type 0.
    return name.mid(4).toUInt();
}

char16_t UnitAt(const QByteArray& bytes, qsizetype unit)
{
    // The low byte comes first. Without the unsigned casts a byte such as 0xE4 could be
    // sign-extended and fill the high half with ones.
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * unit]) |
                                 (static_cast<unsigned char>(bytes[2 * unit + 1]) << 8));
}

bool IsWholeText(const RegistryValue& value)
{
    // A text stored with its zero and nothing after it is kept as readable text in the file: the only
    // zero unit is the last one.
    const QByteArray& data = value.data;
    if (data.size() < 2 || data.size() % 2 != 0)
        return false;
    const qsizetype last = data.size() / 2 - 1;
    if (UnitAt(data, last) != 0)
        return false;
    // A zero before the end would cut the text short when it is read back. The bytes 61 00 00 00
    // pass as "a"; 61 00 00 00 62 00 00 00 fail at unit 1.
    for (qsizetype unit = 0; unit < last; ++unit) {
        if (UnitAt(data, unit) == 0)
            return false;
    }
    return true;
}

void Log(const QString& text)
{
    // The function is copied before the call, so it can replace itself through SetLogFunction
    // while it runs.
    const std::function<void(const CString&)> log = TheStore().log;
    if (log)
        log(CString(text));
}

// A value the store cannot hold gives none; the file is outside input and may say anything.
std::optional<StoredValue> ValueFromJson(const QJsonObject& object, const QString& keyPath)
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
        const double number = object["number"].toDouble();
        // Converting a double outside the target's range is undefined in C++, so -1 or 4294967296
        // is dropped here before the cast. Only this value is lost; the rest of the file still
        // loads.
        if (!(number >= 0 && number <= 4294967295.0)) {
            Log(QString("Registry: Wert '%1' in '%2' übergangen, die Zahl %3 passt in kein DWORD.")
                    .arg(stored.name, keyPath, QString::number(number, 'g', 17)));
            return std::nullopt;
        }
        stored.value = RegistryValue::Dword(static_cast<DWORD>(number));
    } else if (object.contains("number") && type == REG_QWORD) {
        // Sixty-four-bit numbers are kept as text in the file, because a double holds whole
        // numbers exactly only up to 2^53.
        stored.value = RegistryValue::Qword(object["number"].toString().toULongLong());
    } else {
        // Also the way out for a number whose type is neither REG_DWORD nor REG_QWORD; without a
        // "bytes" member the data stays empty.
        stored.value.data = QByteArray::fromHex(object["bytes"].toString().toLatin1());
    }
    // The type named in the file has the last word: the bytes branch fills only the data, and
    // MultiString sets a type of its own.
    stored.value.type = type;
    return stored;
}

// The file is written directly rather than through a QJsonDocument: a commit writes the whole store, and
// building the document first costs more than writing the file. The form is the one QJsonDocument reads.
bool IsPlainUnit(char16_t unit)
{
    // Below 0x80 one UTF-16 unit is exactly one UTF-8 byte, which is what allows the plain path to
    // copy without converting.
    return unit >= 0x20 && unit < 0x80 && unit != '"' && unit != '\\';
}

// Units that need no escape go into the file byte for byte; false, and nothing written, for others.
template <class UnitOf> bool AppendPlainQuoted(QByteArray& out, qsizetype count, UnitOf unitOf)
{
    // All units are checked before the buffer grows, so the caller can fall back to the escaping
    // path on the same buffer.
    for (qsizetype index = 0; index < count; ++index) {
        if (!IsPlainUnit(unitOf(index)))
            return false;
    }
    const qsizetype start = out.size();
    // Room for the units and two quotes: "abc" adds five bytes.
    out.resize(start + count + 2);
    char* target = out.data() + start;
    *target++ = '"';
    for (qsizetype index = 0; index < count; ++index)
        *target++ = static_cast<char>(unitOf(index));
    *target = '"';
    return true;
}

void AppendQuoted(QByteArray& out, const QString& text)
{
    const QChar* units = text.constData();
    if (AppendPlainQuoted(out, text.size(), [units](qsizetype index) { return units[index].unicode(); }))
        return;
    // The slow path collects UTF-16 and converts once at the end. Converting unit by unit would
    // tear surrogate pairs apart.
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += '"';
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit == '"' || unit == '\\') {
            escaped += '\\';
            escaped += ch;
        } else if (unit < 0x20) {
            static const char hex[] = "0123456789abcdef";
            escaped += QLatin1String("\\u00");
            escaped += QLatin1Char(hex[unit >> 4]);
            escaped += QLatin1Char(hex[unit & 0xF]);
        } else {
            escaped += ch;
        }
    }
    escaped += '"';
    out += escaped.toUtf8();
}

void AppendHex(QByteArray& out, const QByteArray& bytes)
{
    // Two digits for each byte value, built once at the first call: 0xAF is 175, so its "af"
    // stands at positions 350 and 351.
    static const std::array<char, 512> pairs = [] {
        static const char hex[] = "0123456789abcdef";
        std::array<char, 512> table{};
        for (int byte = 0; byte < 256; ++byte) {
            table[2 * byte] = hex[byte >> 4];
            table[2 * byte + 1] = hex[byte & 0xF];
        }
        return table;
    }();
    const qsizetype start = out.size();
    out.resize(start + 2 * bytes.size());
    char* target = out.data() + start;
    for (const char byte : bytes) {
        // The cast keeps the index from going negative for bytes from 0x80 up where char is
        // signed.
        std::memcpy(target, &pairs[2 * static_cast<unsigned char>(byte)], 2);
        target += 2;
    }
}

void AppendValue(QByteArray& out, const StoredValue& stored)
{
    const RegistryValue& value = stored.value;
    out += "{\"name\": ";
    AppendQuoted(out, stored.name);
    out += ", \"type\": \"";
    AppendTypeName(out, value.type);
    out += "\", ";
    // The readable forms are chosen by the shape of the data, not by the type alone. A text
    // without its final zero or a REG_DWORD of three bytes falls through to hexadecimal, which
    // keeps the bytes as they are.
    if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && IsWholeText(value)) {
        out += "\"text\": ";
        const QByteArray& data = value.data;
        // The final zero is left out, since RegistryValue::String adds it again on loading. Plain
        // text is read straight from the bytes, and only other text is turned into a string first.
        if (!AppendPlainQuoted(out, data.size() / 2 - 1,
                               [&data](qsizetype index) { return UnitAt(data, index); }))
            AppendQuoted(out, value.ToText().q());
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        out += "\"number\": ";
        AppendNumber(out, value.ToDword());
    } else if (value.type == REG_QWORD && value.data.size() == 8) {
        out += "\"number\": \"";
        AppendNumber(out, value.ToQword());
        out += '"';
    } else if (value.type == REG_MULTI_SZ && RegistryValue::MultiString(value.ToTexts()).data == value.data) {
        // Reached only when splitting and joining give the same bytes. A list that ends in an
        // empty text would lose it in ToTexts, so it is written as hexadecimal instead.
        out += "\"texts\": [";
        const QStringList texts = value.ToTexts();
        for (qsizetype index = 0; index < texts.size(); ++index) {
            if (index > 0)
                out += ", ";
            AppendQuoted(out, texts.at(index));
        }
        out += ']';
    } else {
        out += "\"bytes\": \"";
        AppendHex(out, value.data);
        out += '"';
    }
    out += '}';
}

// Closes a list of the node: at once when it is empty, else on its own line.
void AppendListEnd(QByteArray& out, bool empty, int indent)
{
    if (!empty) {
        out += '\n';
        out.append(indent, ' ');
    }
    out += ']';
}

void AppendNode(QByteArray& out, const Node& node, int depth)
{
    // Depth counts steps of two spaces. A root at depth 1 has its members at column 4 and its list
    // entries at column 6; a subkey is therefore written at depth 3, and its closing brace lands
    // at column 6 too.
    const int indent = 2 * depth + 2;
    out += "{\n";
    out.append(indent, ' ');
    out += "\"name\": ";
    AppendQuoted(out, node.name);
    out += ",\n";
    out.append(indent, ' ');
    out += "\"values\": [";
    // Tells the first entry, which needs no comma before it, from the later ones; still true after
    // the loop, it means the list was empty.
    bool first = true;
    for (const StoredValue& value : node.values) {
        out += first ? "\n" : ",\n";
        out.append(indent + 2, ' ');
        AppendValue(out, value);
        first = false;
    }
    AppendListEnd(out, first, indent);
    out += ",\n";
    out.append(indent, ' ');
    out += "\"keys\": [";
    first = true;
    for (const Node& key : node.keys) {
        out += first ? "\n" : ",\n";
        out.append(indent + 2, ' ');
        AppendNode(out, key, depth + 2);
        first = false;
    }
    AppendListEnd(out, first, indent);
    out += '\n';
    out.append(2 * depth, ' ');
    out += '}';
}

// Members that are absent or of the wrong kind read as empty, so a malformed entry does not stop
// the load. The path serves only the log lines.
Node NodeFromJson(const QJsonObject& object, const QString& path)
{
    Node node;
    node.name = object["name"].toString();
    for (const QJsonValue& value : object["values"].toArray()) {
        // Of two values whose names differ only in case, the later one in the file wins.
        if (const std::optional<StoredValue> stored = ValueFromJson(value.toObject(), path))
            node.values[Folded(stored->name)] = *stored;
    }
    for (const QJsonValue& key : object["keys"].toArray()) {
        const QJsonObject keyObject = key.toObject();
        // A key without a name cannot be addressed (empty path parts are skipped) and would list
        // itself as its own subkey.
        if (keyObject["name"].toString().isEmpty()) {
            Log(QString("Registry: Schlüssel ohne Namen in '%1' übergangen.").arg(path));
            continue;
        }
        Node child = NodeFromJson(keyObject, path + '\\' + keyObject["name"].toString());
        const QString folded = Folded(child.name);
        // A later key with the same folded name replaces the earlier one together with everything
        // below it; the two are not merged.
        node.keys[folded] = std::move(child);
    }
    return node;
}

QString StoreFile()
{
    // The path is worked out at each call, so a changed XDG_CONFIG_HOME takes effect at the next
    // load or save. An empty variable counts as unset.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + "/.config";
    return config + "/velk/registry.json";
}

void LoadLocked(Store& store)
{
    // Set before anything is read, so a log function that calls back into the store during the
    // load does not start a second one, and a missing file is not tried again at each access.
    store.loaded = true;
    // The old tree is dropped first; if the file is absent, the store is then two empty named
    // roots.
    store.roots[0] = Node{rootNames[0], {}, {}};
    store.roots[1] = Node{rootNames[1], {}, {}};
    const QString path = StoreFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // A failed read may have returned only part of the bytes. That says nothing about the file's
    // content, so it must not reach the damage check below and be set aside.
    if (file.error() != QFileDevice::NoError)
        return;
    file.close();
    // The file is only ever replaced whole; one that does not read is damaged (a crash on a file system
    // that does not keep the rename's promise, a disk fault). The user's settings in it stay beside it.
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &parseError);
    if (bytes.isEmpty() || parseError.error != QJsonParseError::NoError || !parsed.isObject()) {
        // The parser reports an error for empty input as well, so emptiness is tested first to
        // give the plainer reason.
        const QString reason =
            bytes.isEmpty() ? QString("leer")
            : parseError.error != QJsonParseError::NoError
                ? QString("%1 bei Byte %2").arg(parseError.errorString()).arg(parseError.offset)
                : QString("kein JSON-Objekt");
        Log(SetDamagedSettingsFileAside(path, reason).q());
        return;
    }
    const QJsonObject document = parsed.object();
    for (int index = 0; index < 2; ++index) {
        if (document.contains(rootNames[index]))
            store.roots[index] = NodeFromJson(document[rootNames[index]].toObject(), rootNames[index]);
        // NodeFromJson took the name from the file, where it may be missing or different; the
        // root's fixed name is put back.
        store.roots[index].name = rootNames[index];
    }
}

// What an open write scope falls back to when its commit fails: the content just read.
void LoadLockedKeepingScope(Store& store)
{
    // Reloading can happen while a scope is open. If the committed copies stayed as they were, a
    // later failed commit would bring back content from before the reload.
    LoadLocked(store);
    store.committed[0] = store.roots[0];
    store.committed[1] = store.roots[1];
    store.scopeChanged = false;
}

// The caller must hold the mutex, since this may fill the tree. A load that finds no usable file
// still counts as done.
Store& Loaded()
{
    Store& store = TheStore();
    if (!store.loaded)
        LoadLocked(store);
    return store;
}

// Writes the tree without altering it and answers false on any failure; taking the change back is
// left to the caller. The mutex must be held throughout.
bool SaveLocked(Store& store)
{
    QByteArray bytes;
    // One buffer for the whole file: a little more than it took last time.
    bytes.reserve(store.savedSize + store.savedSize / 8 + 4096);
    bytes += "{\n  \"format\": 1";
    for (int index = 0; index < 2; ++index) {
        bytes += ",\n  \"";
        bytes += rootNames[index];
        bytes += "\": ";
        AppendNode(bytes, store.roots[index], 1);
    }
    bytes += "\n}\n";
    store.savedSize = bytes.size();
    const QString path = StoreFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // In pieces only for an observer, which sees the write progress and can stop it.
    const qint64 chunk = store.observer ? 4096 : std::max<qint64>(bytes.size(), 1);
    // With an observer, 10000 bytes go out as 4096, 4096 and 1808. Without one the step is the
    // whole size, so the loop runs once.
    for (qint64 written = 0; written < bytes.size(); written += chunk) {
        const qint64 count = std::min(chunk, bytes.size() - written);
        if (file.write(bytes.constData() + written, count) != count) {
            file.cancelWriting();
            return false;
        }
        // The observer gets the bytes written so far and the total, while the mutex is held. Its
        // false counts as a failed write, so the caller rolls back.
        if (store.observer && !store.observer(written + count, bytes.size())) {
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit())
        return false;
    // Raised only once the commit has succeeded, so attempts that were stopped or failed do not
    // count.
    ++store.commits;
    return true;
}

// Runs a change on the store and writes it; a failed write takes the change back. Inside a write
// scope the change waits for the scope's commit.
template <typename Change> bool Modify(Change change)
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    // The load has to come before the copies and the change. Otherwise the first write of a
    // process would start from an empty tree and replace the stored settings with it.
    Loaded();
    if (store.scopeDepth > 0) {
        // A change that answers false must have left the tree as it was, because nothing is
        // restored on this way out.
        if (!change(store))
            return false;
        store.scopeChanged = true;
        return true;
    }
    // QMap shares its data between copies, so these cost little; the change then duplicates only
    // the maps along its path.
    const Node before[2] = {store.roots[0], store.roots[1]};
    if (!change(store))
        return false;
    if (SaveLocked(store))
        return true;
    // Putting the copies back keeps memory equal to the file, so a caller told of the failure does
    // not read the value it could not save.
    store.roots[0] = before[0];
    store.roots[1] = before[1];
    return false;
}

// Writes the low byte first whatever the machine's own order, matching UnitAt: U+00E4 becomes E4
// 00.
QByteArray Utf16Bytes(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* target = bytes.data();
    for (const QChar ch : text) {
        *target++ = static_cast<char>(ch.unicode() & 0xFF);
        *target++ = static_cast<char>(ch.unicode() >> 8);
    }
    return bytes;
}

QString FromUtf16Bytes(const QByteArray& bytes)
{
    // A single byte left over at the end is ignored.
    const qsizetype units = bytes.size() / 2;
    if (units == 0)
        return QString();
    QString text(units, Qt::Uninitialized);
    QChar* target = text.data();
    for (qsizetype unit = 0; unit < units; ++unit)
        target[unit] = QChar(UnitAt(bytes, unit));
    return text;
}

const QString shellFolders =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

// Only the user root has this key. Splitting and joining the path first lets spellings with extra
// backslashes match as well.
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
    // The generic location is the one without an application folder of its own appended.
    if (name.q().compare("AppData", Qt::CaseInsensitive) == 0)
        return RegistryValue::String(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return std::nullopt;
}

} // namespace

// The handles are static, so their addresses hold for the whole run and they need no closing. Any
// number other than 0 gives the user root.
HKEY RegistryPredefinedKey(int which)
{
    static RegistryKeyHandle roots[2] = {{0, QString(), true}, {1, QString(), true}};
    return &roots[which == 0 ? 0 : 1];
}

RegistryValue RegistryValue::String(const CString& text, DWORD type)
{
    RegistryValue value;
    value.type = type;
    // The terminating zero is part of the data, as IsWholeText expects: "ab" becomes the six bytes
    // 61 00 62 00 00 00.
    value.data = Utf16Bytes(text.q()) + QByteArray(2, '\0');
    return value;
}

RegistryValue RegistryValue::MultiString(const QStringList& texts)
{
    RegistryValue value;
    value.type = REG_MULTI_SZ;
    for (const QString& text : texts)
        value.data += Utf16Bytes(text) + QByteArray(2, '\0');
    // One more zero unit closes the list: "a" and "b" take ten bytes, and an empty list is just
    // these two.
    value.data += QByteArray(2, '\0');
    return value;
}

RegistryValue RegistryValue::Dword(DWORD number)
{
    RegistryValue value;
    value.type = REG_DWORD;
    value.data.resize(4);
    // A fixed byte order keeps the stored bytes the same on every machine: 1 is 01 00 00 00.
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
    // Data without a zero is read to its end, and anything after the first zero is left out.
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

QStringList RegistryValue::ToTexts() const
{
    QStringList texts = FromUtf16Bytes(data).split(QChar(0));
    // Splitting at the zeros yields empty pieces for the terminators: "a", "b", "", "" for a list
    // of two. They are removed from the end only, so an empty text between others stays.
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

DWORD RegistryValue::ToDword() const
{
    // Shorter data answers 0 instead of reading past its end; bytes after the fourth are ignored.
    if (data.size() < 4)
        return 0;
    return qFromLittleEndian<quint32>(data.constData());
}

ULONGLONG RegistryValue::ToQword() const
{
    // Data of four to seven bytes is read as a DWORD, so a value saved with 32 bits still gives
    // its number.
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
    // The shell-folder key counts as existing even when the tree lacks it; otherwise it could not
    // be opened to reach the values that ShellFolder supplies.
    return FindNode(Loaded().roots[index], FullPath(root, path)) != nullptr || IsShellFolders(root, path);
}

bool CreateKey(HKEY root, const CString& path)
{
    const int index = RootIndex(root);
    if (index < 0)
        return false;
    // Leaving early for an existing key saves a write of the whole file.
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
    // A stored value comes first, so a program can override a shell folder. A stored key that
    // lacks the name still falls through to ShellFolder.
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
        // Missing keys along the path are created with the value. Outside a write scope each call
        // saves the whole file, even for an unchanged value, so a series of values belongs in one
        // scope.
        Node& node = MakeNode(store.roots[index], FullPath(root, path));
        StoredValue& stored = node.values[Folded(name.q())];
        // An existing value keeps its first spelling, whatever case the new call uses. The unnamed
        // value is kept under the empty string.
        if (stored.name.isEmpty())
            stored.name = name.q();
        stored.value = value;
        return true;
    });
    return written;
}

bool DeleteValue(HKEY root, const CString& path, const CString& name)
{
    const int index = RootIndex(root);
    if (index < 0)
        return false;
    return Modify([&](Store& store) {
        Node* node = FindNode(store.roots[index], FullPath(root, path));
        // Answers false when the key or the value is absent, and Modify then skips the write.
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
        // A root has no parent to be removed from, so it cannot be deleted.
        if (parts.isEmpty())
            return false;
        const QString last = parts.takeLast();
        // The key is removed from its parent's map, which takes its values and subkeys along: for
        // "A\B\C" the node "A\B" is looked up and its entry "c" removed.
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
        // The names are copies in the order of their folded forms. A missing key gives an empty
        // list, just like a key without subkeys.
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
        // Lists only what is stored; the values that ShellFolder supplies do not appear.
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
    // Changes of an open scope that were not committed are dropped, but the scope itself stays
    // open.
    LoadLockedKeepingScope(store);
}

void Reset()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    // The file has to go first, so that the load finds none and leaves both roots empty.
    QFile::remove(StoreFile());
    LoadLockedKeepingScope(store);
}

void SetWriteObserver(std::function<bool(qint64 written, qint64 total)> observer)
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    // An empty function turns observing off, and later saves go out in one piece.
    store.observer = std::move(observer);
}

bool BeginWriteScope()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    Loaded();
    // Only the outermost scope answers true and takes the copies; inner ones just raise the depth.
    // The depth belongs to the store and not to a thread, so changes from other threads wait for
    // the commit too.
    if (store.scopeDepth++ > 0)
        return false;
    store.committed[0] = store.roots[0];
    store.committed[1] = store.roots[1];
    store.scopeChanged = false;
    return true;
}

bool CommitWriteScope()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    // With nothing to write the commit counts as a success and the file is not touched.
    if (store.scopeDepth == 0 || !store.scopeChanged)
        return true;
    // Right for both outcomes: after a save the changes are in the file, and after a failure they
    // are taken back below, so nothing is pending.
    store.scopeChanged = false;
    if (SaveLocked(store)) {
        // The scope stays open after a commit, so these copies become the state a later failed
        // commit returns to.
        store.committed[0] = store.roots[0];
        store.committed[1] = store.roots[1];
        return true;
    }
    store.roots[0] = store.committed[0];
    store.roots[1] = store.committed[1];
    return false;
}

void EndWriteScope()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    // A call without an open scope is ignored, which keeps the depth from going below zero.
    if (store.scopeDepth == 0)
        return;
    if (--store.scopeDepth > 0)
        return;
    // Nothing is written here, so CommitWriteScope has to come first for the changes to reach the
    // file. Only the copies are released.
    store.committed[0] = Node{};
    store.committed[1] = Node{};
}

int CommitCount()
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    return store.commits;
}

void SetLogFunction(std::function<void(const CString& line)> log)
{
    Store& store = TheStore();
    std::lock_guard<std::recursive_mutex> lock(store.mutex);
    store.log = std::move(log);
}

} // namespace RegistryStore

LSTATUS RegCreateKeyExW(HKEY root, const CString& path, DWORD /*reserved*/, const wchar_t* /*className*/,
                        DWORD /*options*/, REGSAM /*access*/, void* /*security*/, HKEY* result,
                        DWORD* disposition)
{
    if (result == nullptr || RootIndex(root) < 0)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    // Asked before creating, because afterwards a new key could no longer be told from an old one
    // for the disposition.
    const bool existed = RegistryStore::KeyExists(root, path);
    if (!existed && !RegistryStore::CreateKey(root, path))
        return ERROR_ACCESS_DENIED;
    // As on Windows, 1 means the key was created and 2 that it was already there.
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
    // Opening does not create a missing key, and the result then stays null. A handle given out
    // belongs to the caller until RegCloseKey.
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
    // Callers can ask twice: with null data they learn the size, then they pass a buffer. For the
    // text "ab" that is 6 bytes, including the zero.
    const auto needed = static_cast<DWORD>(value->data.size());
    if (data != nullptr) {
        if (size == nullptr)
            return ERROR_INVALID_PARAMETER;
        // A buffer that is too small is left untouched; the caller gets the needed size, and the
        // type has been set by then.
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
    // The bytes are taken as given and no terminating zero is added to a text. Null data stores an
    // empty value, whatever the size says.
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
    // The root handles are static and were not made with new, so closing one succeeds without
    // doing anything.
    if (!key->predefined)
        delete key;
    return ERROR_SUCCESS;
}
