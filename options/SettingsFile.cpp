/*
 * Carries the settings between the application's registry key and a JSON file with the groups
 * "panels", "main_window" and "parameter". An import parses the file, turns the wanted groups into
 * a plan of registry writes, records the keys the plan touches and only then clears and writes,
 * putting the recorded state back if a write fails. An export builds the whole text from the
 * registry in memory before it opens the target file. Both directions use the same encoding: a
 * number for a DWORD, an object with "type" and "value" for binary data, a plain string for text.
 * Failures come back as false with a message, if the caller passed a place for it.
 */
#include "options/SettingsFile.h"

#include "files/CRegistryKey.h"
#include "options/AppProfile.h"
#include "options/ConfigJson.h"
#include "platform/AtomicSaveFile.h"
#include "platform/RegistryWriteScope.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const char* const crlf = "\r\n";
// 16 MiB, or 16777216 bytes; a file of exactly this size is still read. The limit bounds what
// readAll takes into memory.
constexpr qint64 maxConfigFileSize = 16 * 1024 * 1024;

// The message is optional throughout: callers pass their own error pointer on without testing it.
void SetError(CString* error, const CString& text)
{
    if (error != nullptr)
        *error = text;
}

// The format must hold exactly one %s, which receives the path.
CString WithPath(const char* format, const CString& path)
{
    CString text;
    text.Format(format, path);
    return text;
}

// Compared as the C runtime's case-insensitive comparison does: A-Z folded to a-z, nothing else.
ushort FoldLower(ushort c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<ushort>(c + ('a' - 'A')) : c;
}

// The order the export sorts by. Folding to lower case matters for characters between the two
// alphabets: "A_" comes before "AB", because '_' is 95 and the folded 'b' is 98. If one name
// begins with the other, the shorter comes first.
bool LessNoCase(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const ushort x = FoldLower(a.at(i).unicode());
        const ushort y = FoldLower(b.at(i).unicode());
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool StartsWithNoCase(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool EqualsNoCase(const QString& text, const char* other)
{
    return text.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
}

// Values of other types, such as REG_QWORD or REG_MULTI_SZ, have no form in the file and are left
// out of the export.
bool IsExportedKind(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_BINARY || type == REG_DWORD;
}

// The low 32 bits of the number truncated toward zero, as the settings file stores a DWORD; a number
// that is not finite gives none.
std::optional<DWORD> NumberToDword(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    // fmod keeps the sign of its first argument, hence the correction below: -1 becomes
    // 4294967295, and 4294967297.5 is cut to 4294967297 and becomes 1. The result lies between 0
    // and 4294967295, which the cast needs to be well defined.
    double low = std::fmod(std::trunc(number), 4294967296.0);
    if (low < 0)
        low += 4294967296.0;
    return static_cast<DWORD>(low);
}

// One registry write the import makes.
struct PlannedValue
{
    CString name;
    RegistryValue value;
};

// A key relative to the application's key, with its values in file order. They are written in that
// order, so of two values with the same name the later one stays.
struct PlannedKey
{
    CString path;
    std::vector<PlannedValue> values;
};

// Checks one group of the file and adds what it writes to the plan; false with the message when the
// file holds a value that cannot be stored, so that nothing is written.
bool ImportJsonSectionToRegistry(const ConfigJsonValue& group, std::vector<PlannedKey>& plan, CString* error)
{
    // A group that is not an object is passed over and does not fail the import.
    if (!group.IsObject())
        return true;
    for (const auto& [name, keyObject] : group.members) {
        const CString keyPath = Utf8ToText(name);
        // Toolbar keys are ignored even when a file holds them; PanelSubkeys leaves them out of
        // the export too.
        if (StartsWithNoCase(keyPath, "Settings\\MFCToolBar") || !keyObject.IsObject())
            continue;
        PlannedKey key{keyPath, {}};
        for (const auto& [valueNameUtf8, value] : keyObject.members) {
            const CString valueName = Utf8ToText(valueNameUtf8);
            switch (value.kind) {
            case ConfigJsonValue::Kind::Number:
                // A number that is not finite drops just this value, and the rest of the key is
                // still planned.
                if (const auto dword = NumberToDword(value.number))
                    key.values.push_back({valueName, RegistryValue::Dword(*dword)});
                break;
            case ConfigJsonValue::Kind::Bool:
                key.values.push_back({valueName, RegistryValue::Dword(value.boolean ? 1 : 0)});
                break;
            case ConfigJsonValue::Kind::String:
                key.values.push_back({valueName, RegistryValue::String(Utf8ToText(value.text))});
                break;
            case ConfigJsonValue::Kind::Object: {
                const ConfigJsonValue* type = value.Find("type");
                const ConfigJsonValue* content = value.Find("value");
                // The break leaves the switch, not the loop: an object lacking either member, or
                // whose type is no string, is skipped and the next value follows.
                if (type == nullptr || content == nullptr || type->kind != ConfigJsonValue::Kind::String)
                    break;
                const QString typeName = Utf8ToText(type->text);
                if (EqualsNoCase(typeName, "binary") && content->kind == ConfigJsonValue::Kind::String) {
                    QByteArray bytes;
                    // Bad hex, such as the odd-length "ABC", ends the whole import, while other
                    // values that do not fit are skipped. Only the plan has been filled so far, so
                    // the registry needs no repair.
                    if (!HexToBytes(Utf8ToText(content->text), bytes)) {
                        CString text;
                        text.Format("Ungültiger Hex-Wert für '%s\\%s'.", keyPath, valueName);
                        SetError(error, text);
                        return false;
                    }
                    key.values.push_back({valueName, RegistryValue::Binary(bytes)});
                } else if (EqualsNoCase(typeName, "dword") &&
                           content->kind == ConfigJsonValue::Kind::Number) {
                    if (const auto dword = NumberToDword(content->number))
                        key.values.push_back({valueName, RegistryValue::Dword(*dword)});
                } else if (EqualsNoCase(typeName, "string") &&
                           content->kind == ConfigJsonValue::Kind::String) {
                    key.values.push_back({valueName, RegistryValue::String(Utf8ToText(content->text))});
                }
                break;
            }
            // Null and arrays write nothing.
            default:
                break;
            }
        }
        // The key is planned even if none of its values could be used.
        plan.push_back(std::move(key));
    }
    return true;
}

// A copy of keys with everything below them, to put the registry back when an import fails part-way.
struct KeySnapshot
{
    CString path;
    std::vector<PlannedValue> values;
    std::vector<KeySnapshot> children;
};

// Walks down recursively, extending the path by one name per level: "Settings" leads to
// "Settings\Bars" and so on. An empty path means the application's key itself, so its children get
// no leading backslash. Values that cannot be read are left out of the copy.
KeySnapshot TakeSnapshot(HKEY appKey, const CString& path)
{
    KeySnapshot snapshot{path, {}, {}};
    for (const QString& name : RegistryStore::ValueNames(appKey, path)) {
        if (const auto value = RegistryStore::GetValue(appKey, path, name))
            snapshot.values.push_back({name, *value});
    }
    for (const QString& name : RegistryStore::SubKeyNames(appKey, path))
        snapshot.children.push_back(
            TakeSnapshot(appKey, path.IsEmpty() ? CString(name) : path + "\\" + name));
    return snapshot;
}

void RestoreSnapshot(HKEY appKey, const KeySnapshot& snapshot)
{
    // Created explicitly so that a key without values comes back as well, and before the children,
    // which lie below it.
    RegistryStore::CreateKey(appKey, snapshot.path);
    for (const PlannedValue& value : snapshot.values)
        RegistryStore::SetValue(appKey, snapshot.path, value.name, value.value);
    for (const KeySnapshot& child : snapshot.children)
        RestoreSnapshot(appKey, child);
}

// The top-level keys an import may change, each with what it held before.
class ImportUndo
{
public:
    // Must be built before the first change, since it copies the present state. Paths are reduced
    // to their first part without regard to case: "Settings\Bars" and "settings\Other" share one
    // entry, so a tree is copied and restored once. A path without parts stands for the values
    // directly in the application's key, which are kept apart.
    ImportUndo(HKEY appKey, const std::vector<PlannedKey>& plan, bool clearsPanels) : m_appKey(appKey)
    {
        QStringList topKeys;
        // Clearing changes "Settings" even if the plan holds no key below it.
        if (clearsPanels)
            topKeys.append("Settings");
        for (const PlannedKey& key : plan) {
            const QStringList parts = key.path.q().split('\\', Qt::SkipEmptyParts);
            if (parts.isEmpty()) {
                m_ownValuesTouched = true;
                continue;
            }
            if (!topKeys.contains(parts.first(), Qt::CaseInsensitive))
                topKeys.append(parts.first());
        }
        // Whether the key existed is kept separately, because the snapshot of a missing key looks
        // like that of an empty one.
        for (const QString& name : topKeys)
            m_keys.push_back({name, RegistryStore::KeyExists(appKey, name), TakeSnapshot(appKey, name)});
        if (m_ownValuesTouched) {
            for (const QString& name : RegistryStore::ValueNames(appKey, CString())) {
                if (const auto value = RegistryStore::GetValue(appKey, CString(), name))
                    m_ownValues.push_back({name, *value});
            }
        }
    }

    // Each touched top-level key is deleted before it is rebuilt, so that values and subkeys the
    // import added disappear too. A key that did not exist before stays deleted.
    void Restore()
    {
        for (const TopKey& key : m_keys) {
            RegistryStore::DeleteKey(m_appKey, key.name);
            if (key.existed)
                RestoreSnapshot(m_appKey, key.snapshot);
        }
        if (!m_ownValuesTouched)
            return;
        // The application's key is not deleted as a whole, which would take its untouched subkeys
        // along; only its own values are replaced.
        for (const QString& name : RegistryStore::ValueNames(m_appKey, CString()))
            RegistryStore::DeleteValue(m_appKey, CString(), name);
        for (const PlannedValue& value : m_ownValues)
            RegistryStore::SetValue(m_appKey, CString(), value.name, value.value);
    }

private:
    struct TopKey
    {
        CString name;
        bool existed;
        KeySnapshot snapshot;
    };
    // Borrowed from the caller; the class does not close it, so it must stay open until Restore
    // has run.
    HKEY m_appKey;
    std::vector<TopKey> m_keys;
    bool m_ownValuesTouched = false;
    std::vector<PlannedValue> m_ownValues;
};

// Stops at the first failure and leaves the values written before it in place. Undoing them is the
// caller's part, through ImportUndo.
bool WritePlannedKey(HKEY appKey, const PlannedKey& planned, CString* error)
{
    const std::wstring path = planned.path.q().toStdWString();
    CRegistryKey key(appKey, path.c_str(), 2);
    if (key.GetKey() == nullptr) {
        CString text;
        text.Format("Registry-Schlüssel '%s' konnte nicht erstellt werden (Fehler %d).", planned.path,
                    static_cast<int>(key.GetStatus()));
        SetError(error, text);
        return false;
    }
    for (const PlannedValue& value : planned.values) {
        const std::wstring name = value.name.q().toStdWString();
        // The bytes and the type go in as the plan holds them; any conversion was done when the
        // plan was made.
        const LSTATUS written = RegSetValueExW(key.GetKey(), name.c_str(), 0, value.value.type,
                                               reinterpret_cast<const BYTE*>(value.value.data.constData()),
                                               static_cast<DWORD>(value.value.data.size()));
        if (written != ERROR_SUCCESS) {
            CString text;
            text.Format("Registry-Wert '%s\\%s' konnte nicht geschrieben werden (Fehler %d).", planned.path,
                        value.name, static_cast<int>(written));
            SetError(error, text);
            return false;
        }
    }
    return true;
}

// The subkeys of "Settings" that the panels group holds, sorted as the file lists them.
QStringList PanelSubkeys(HKEY appKey)
{
    QStringList names;
    for (const QString& name : RegistryStore::SubKeyNames(appKey, "Settings")) {
        // "WindowPlacement" is exported with the main_window group, so listing it here would write
        // it twice.
        if (EqualsNoCase(name, "WindowPlacement") || EqualsNoCase(name, "ControlBars-Summary") ||
            StartsWithNoCase(name, "MFCToolBar") || StartsWithNoCase(name, "BCG"))
            continue;
        names.append(name);
    }
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

QByteArray GroupOfKeys(HKEY appKey, const QStringList& paths)
{
    QList<QPair<CString, QByteArray>> keys;
    for (const QString& path : paths) {
        const QByteArray object = RegistryKeyToJson(appKey, path);
        // A key that is missing or has nothing to export gives an empty text and is left out, as a
        // name without a value would be invalid JSON. If no key remains, the group is an empty
        // object.
        if (!object.isEmpty())
            keys.append({path, object});
    }
    return AppendJsonObject(keys);
}

// The file's top value; damaged tells a content that is no settings file from a file that cannot be
// opened.
bool ReadConfigRoot(const CString& filePath, ConfigJsonValue& root, CString* error, bool& damaged)
{
    damaged = false;
    QByteArray content;
    if (!ReadConfigFile(filePath, content, error)) {
        // ReadConfigFile fails both for a file that does not open and for one of a wrong size.
        // Opening it again tells them apart: an empty or oversized file opens and counts as
        // damaged, a missing or locked one does not.
        damaged = QFileInfo(filePath.q()).isFile() && QFile(filePath.q()).open(QIODevice::ReadOnly);
        return false;
    }
    // Set in advance so that each failing return below reports damage; only the end of the
    // function takes it back.
    damaged = true;
    const char* cursor = content.constData();
    SkipJsonWhiteSpace(cursor);
    if (!ParseJsonValue(cursor, root)) {
        SetError(error, "Ungültiges JSON-Format.");
        return false;
    }
    SkipJsonWhiteSpace(cursor);
    // The parser stops behind the first value, so the rest must be checked here: line breaks after
    // the closing brace are fine, a second value is not.
    if (*cursor != '\0') {
        SetError(error, "Unerwartete Zeichen nach JSON-Ende.");
        return false;
    }
    if (!root.IsObject()) {
        SetError(error, WithPath("Konfigurationsdatei '%s' enthält kein gültiges JSON-Objekt.", filePath));
        return false;
    }
    damaged = false;
    return true;
}

} // namespace

// content is filled only on success, apart from being emptied at the start. The size must lie
// between 1 byte and the limit; it is checked before reading so that a huge file is never loaded.
bool ReadConfigFile(const CString& filePath, QByteArray& content, CString* error)
{
    content.clear();
    QFile file(filePath.q());
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, WithPath("Konfigurationsdatei '%s' konnte nicht geöffnet werden.", filePath));
        return false;
    }
    const qint64 size = file.size();
    if (size < 1 || size > maxConfigFileSize) {
        SetError(error, WithPath("Konfigurationsdatei '%s' ist leer oder zu groß.", filePath));
        return false;
    }
    content = file.readAll();
    // The UTF-8 byte order mark is not JSON white space and would make the parser fail at the
    // first byte.
    if (content.size() > 2 && content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    // The text ends at its first zero byte.
    const qsizetype zero = content.indexOf('\0');
    if (zero >= 0)
        content.truncate(zero);
    return true;
}

// A group that is switched off or absent from the file is simply not imported. contentDamaged is
// reset first, so a return for a null key leaves it false, and error keeps the message of the step
// that failed.
bool ImportStdConfigToRegistry(const CString& filePath, HKEY appKey, bool panels, bool mainWindow,
                               bool parameter, bool clearPanels, CString* error, bool* contentDamaged)
{
    if (contentDamaged != nullptr)
        *contentDamaged = false;
    if (appKey == nullptr) {
        SetError(error, "Ungültiger Registry-Stammschlüssel.");
        return false;
    }
    ConfigJsonValue root;
    bool damaged = false;
    const bool read = ReadConfigRoot(filePath, root, error, damaged);
    if (contentDamaged != nullptr)
        *contentDamaged = damaged;
    if (!read)
        return false;

    // Every group is checked before the first change.
    std::vector<PlannedKey> plan;
    const ConfigJsonValue* panelGroup = panels ? root.Find("panels") : nullptr;
    // Clearing needs a "panels" member in the file: without one the present panel settings stay,
    // even if the caller asked to clear them.
    const bool clearsPanels = panelGroup != nullptr && clearPanels;
    for (const ConfigJsonValue* group : {panelGroup, mainWindow ? root.Find("main_window") : nullptr,
                                         parameter ? root.Find("parameter") : nullptr}) {
        // The groups share one plan, so a bad value in the last group also stops the first from
        // being written.
        if (group != nullptr && !ImportJsonSectionToRegistry(*group, plan, error))
            return false;
    }

    // The whole import is one write of the registry file; a failed write leaves the store as it was.
    CRegistryWriteScope scope;
    // Taken before ClearPanelSettings, because afterwards the cleared keys could no longer be
    // copied. Clearing in turn comes before the writes, or it would delete what the import has
    // just stored.
    ImportUndo undo(appKey, plan, clearsPanels);
    if (clearsPanels)
        ClearPanelSettings(appKey);
    for (const PlannedKey& key : plan) {
        if (!WritePlannedKey(appKey, key, error)) {
            // Brings back both the cleared panel keys and whatever earlier keys of the plan had
            // already changed.
            undo.Restore();
            return false;
        }
    }
    if (!scope.Commit()) {
        SetError(error, WithPath("Die Registry-Datei '%s' konnte nicht geschrieben werden.",
                                 CString(RegistryStore::FilePath())));
        return false;
    }
    return true;
}

// Deletes the subkeys of "Settings" with everything below them, except "WindowPlacement", which
// belongs to the main window. Values directly in "Settings" stay.
void ClearPanelSettings(HKEY appKey)
{
    if (appKey == nullptr || !RegistryStore::KeyExists(appKey, "Settings"))
        return;
    CRegistryWriteScope scope;
    QStringList doomed;
    for (const QString& name : RegistryStore::SubKeyNames(appKey, "Settings")) {
        if (!EqualsNoCase(name, "WindowPlacement"))
            doomed.append(name);
    }
    for (const QString& name : doomed)
        RegistryStore::DeleteKey(appKey, CString("Settings\\") + name);
}

// Returns the key's own values as one JSON object, without its subkeys, or an empty text when
// there is nothing to export. The indentation is fixed to the depth the object has within the
// file.
QByteArray RegistryKeyToJson(HKEY appKey, const CString& keyPath)
{
    if (!RegistryStore::KeyExists(appKey, keyPath))
        return QByteArray();
    QStringList names;
    for (const QString& name : RegistryStore::ValueNames(appKey, keyPath)) {
        const auto value = RegistryStore::GetValue(appKey, keyPath, name);
        // A DWORD shorter than four bytes has no number to write; it is left out so that the file
        // stays readable.
        if (value && IsExportedKind(value->type) && (value->type != REG_DWORD || value->data.size() >= 4))
            names.append(name);
    }
    if (names.isEmpty())
        return QByteArray();
    std::sort(names.begin(), names.end(), LessNoCase);

    QByteArray object = "{";
    object += crlf;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Can be dereferenced because the loop above kept only names whose value could be read.
        const RegistryValue value = *RegistryStore::GetValue(appKey, keyPath, names.at(i));
        object += "      " + JsonQuote(TextToUtf8(names.at(i))) + ": ";
        if (value.type == REG_DWORD) {
            object += QByteArray::number(value.ToDword());
        } else if (value.type == REG_BINARY) {
            // Hex digits need no escaping, so they are put between quotes directly: the bytes 0A
            // FF become "0AFF".
            object += "{ \"type\": \"binary\", \"value\": \"" + TextToUtf8(BytesToHex(value.data)) + "\" }";
        } else {
            // Registry text is UTF-16, two bytes per unit, so an odd last byte is dropped.
            // Terminating zeros are cut off: six bytes holding 'A', 'B' and a zero give three
            // units and then "AB". REG_EXPAND_SZ takes this way too, and the file does not mark
            // the difference.
            QByteArray bytes = value.data;
            if (bytes.size() % 2 != 0)
                bytes.chop(1);
            QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
            while (text.endsWith(QChar(0)))
                text.chop(1);
            object += JsonQuote(TextToUtf8(text));
        }
        // JSON allows no comma after the last member.
        if (i + 1 < names.size())
            object += ",";
        object += crlf;
    }
    object += "    }";
    return object;
}

// The second part of each pair must already be finished JSON, as it is inserted unchanged; only
// the names are quoted and escaped here.
QByteArray AppendJsonObject(const QList<QPair<CString, QByteArray>>& keys)
{
    QByteArray group = "{";
    group += crlf;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        group += "    " + JsonQuote(TextToUtf8(keys.at(i).first)) + ": " + keys.at(i).second;
        if (i + 1 < keys.size())
            group += ",";
        group += crlf;
    }
    group += "  }";
    return group;
}

// Takes the key to export as a parameter and only reads from it. The three groups are always
// written, even when empty.
bool WriteSettingsJson(const CString& filePath, HKEY appKey, CString* error)
{
    if (appKey == nullptr) {
        SetError(error, "Ungültiger Registry-Stammschlüssel.");
        return false;
    }
    // "Settings" itself comes first, for the values it holds directly; its subkeys follow as paths
    // of their own, because RegistryKeyToJson does not descend.
    QStringList panelPaths{"Settings"};
    for (const QString& name : PanelSubkeys(appKey))
        panelPaths.append("Settings\\" + name);

    QByteArray json = "{";
    json += crlf;
    json += "  \"panels\": " + GroupOfKeys(appKey, panelPaths) + "," + crlf;
    json +=
        "  \"main_window\": " + GroupOfKeys(appKey, {"Settings\\WindowPlacement", "MainFrame"}) + "," + crlf;
    json += "  \"parameter\": " + GroupOfKeys(appKey, {"COptions"}) + crlf;
    json += "}";
    json += crlf;

    AtomicSaveFile file(filePath.q());
    // The steps are chained so that a failed or short write never reaches the commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        SetError(error, WithPath("Konfigurationsdatei '%s' konnte nicht geschrieben werden.", filePath));
        return false;
    }
    return true;
}

bool ExportSettingsToJsonFile(const CString& filePath, CString* error)
{
    if (!HasApplicationObject()) {
        SetError(error, "Anwendungsobjekt ist nicht verfügbar.");
        return false;
    }
    CRegistryWriteScope scope;
    // Kept in a local object so that the handle stays valid while WriteSettingsJson reads through
    // it.
    const CRegistryKey appKey(GetAppRegistryKey());
    if (appKey.GetKey() == nullptr) {
        SetError(error, "Registry-Schlüssel der Anwendung konnte nicht geöffnet werden.");
        return false;
    }
    return WriteSettingsJson(filePath, appKey.GetKey(), error);
}
