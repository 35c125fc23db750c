/*
 * Reads a scanner's source, mode, resolution and area from its SANE options, writes a choice back
 * and keeps the last choice of each device in a JSON file. The helpers find an option by name,
 * check its descriptor and convert between device words and doubles; an option the device lacks
 * comes back as an empty Option, which the reading and writing helpers take as nothing to do.
 * ReadSaneScanOptions collects what is offered, InitialSaneScanChoice checks the stored entry
 * against it, and ApplySaneScanChoice sends the result to the device. Nothing is cached between
 * calls: options are looked up and the file is read anew.
 */
#include "platform/SaneScanSettings.h"

#include "platform/AtomicSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int FirstTimeResolution = 300;
// A device whose own value is lower than this is moved towards FirstTimeResolution on its first
// use; one at exactly 150 keeps its value.
constexpr int LowestFirstTimeResolution = 150;

QString StoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velk/scanners.json";
}

// A file that is absent, unreadable or not a JSON object gives an empty object, so that a device
// then counts as used for the first time.
QJsonObject ReadStore()
{
    QFile file(StoreFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

struct Option
{
    SANE_Int index = -1;
    const SANE_Option_Descriptor* descriptor = nullptr;
};

Option FindOption(SANE_Handle handle, const char* name)
{
    // Option 0 holds the number of options in SANE, so the search begins at 1 and ends at the
    // first null descriptor. An inactive option is passed over, since it can be neither read nor
    // set.
    for (SANE_Int index = 1;; ++index) {
        const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle, index);
        if (!descriptor)
            return {};
        if (descriptor->name && qstrcmp(descriptor->name, name) == 0 &&
            SANE_OPTION_IS_ACTIVE(descriptor->cap))
            return Option{index, descriptor};
    }
}

bool IsNumber(const Option& option)
{
    // The size check admits a single word only: the callers pass the address of one SANE_Word,
    // which an option holding an array would overrun.
    return option.descriptor &&
           (option.descriptor->type == SANE_TYPE_INT || option.descriptor->type == SANE_TYPE_FIXED) &&
           option.descriptor->size == static_cast<SANE_Int>(sizeof(SANE_Word));
}

double ToDouble(const Option& option, SANE_Word word)
{
    return option.descriptor->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

// A fixed-point word has 16 fraction bits, so 25.4 becomes 1664614; an integer option gets 25
// instead.
SANE_Word ToWord(const Option& option, double value)
{
    return option.descriptor->type == SANE_TYPE_FIXED ? SANE_FIX(value)
                                                      : static_cast<SANE_Word>(std::lround(value));
}

// Leaves *value untouched on failure, so callers set their fallback before the call.
bool ReadNumber(SANE_Handle handle, const Option& option, double* value)
{
    SANE_Word word = 0;
    if (!IsNumber(option) ||
        sane_control_option(handle, option.index, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD)
        return false;
    *value = ToDouble(option, word);
    // Some backends (the test device among them) report a fixed-point value as a plain integer; a
    // value below the option's own range that fits it as an integer is taken as one.
    if (option.descriptor->type == SANE_TYPE_FIXED &&
        option.descriptor->constraint_type == SANE_CONSTRAINT_RANGE) {
        // With a range of 1 to 1200, the word 50 converts to about 0.0008, which is below 1, while
        // 50 itself fits: the result is 50. A true fixed-point 50 is the word 3276800, converts to
        // 50 and stays as it is.
        const double lowest = SANE_UNFIX(option.descriptor->constraint.range->min);
        const double highest = SANE_UNFIX(option.descriptor->constraint.range->max);
        if (*value < lowest && word >= lowest && word <= highest)
            *value = word;
    }
    return true;
}

// The status of the write is not passed on; a caller that needs the value in force has to read it
// back.
void WriteNumber(SANE_Handle handle, const Option& option, double value)
{
    if (!IsNumber(option) || !SANE_OPTION_IS_SETTABLE(option.descriptor->cap))
        return;
    SANE_Word word = ToWord(option, value);
    sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, &word, nullptr);
}

QStringList StringChoices(const Option& option)
{
    QStringList choices;
    if (option.descriptor && option.descriptor->type == SANE_TYPE_STRING &&
        option.descriptor->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const* entry = option.descriptor->constraint.string_list; *entry; ++entry)
            choices.append(QString::fromUtf8(*entry));
    return choices;
}

QString ReadString(SANE_Handle handle, const Option& option)
{
    if (!option.descriptor || option.descriptor->type != SANE_TYPE_STRING)
        return {};
    // The extra zero byte ends the text even when the device fills the option's whole size.
    std::vector<char> value(static_cast<std::size_t>(std::max(option.descriptor->size, 1)) + 1, '\0');
    if (sane_control_option(handle, option.index, SANE_ACTION_GET_VALUE, value.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return {};
    return QString::fromUtf8(value.data());
}

void WriteString(SANE_Handle handle, const Option& option, const QString& text)
{
    // The list test also covers a missing option: its choices are empty, so the descriptor behind
    // it is not touched.
    if (text.isEmpty() || !StringChoices(option).contains(text) ||
        !SANE_OPTION_IS_SETTABLE(option.descriptor->cap))
        return;
    QByteArray value = text.toUtf8();
    // Padded to the option's full size, because a SANE call may write the value it really set back
    // into the buffer. "Color" grows to 20 bytes for a size of 20, and to 6 with its end byte for
    // a size of 3.
    value.resize(std::max<qsizetype>(option.descriptor->size, value.size() + 1), '\0');
    sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, value.data(), nullptr);
}

QList<int> ResolutionChoices(const Option& option, double current)
{
    QList<int> choices;
    if (!IsNumber(option))
        return choices;
    const SANE_Option_Descriptor* descriptor = option.descriptor;
    // The first word of a SANE word list is its length: 3, 75, 150, 300 offers three values.
    if (descriptor->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* list = descriptor->constraint.word_list;
        for (SANE_Word i = 1; i <= list[0]; ++i)
            choices.append(static_cast<int>(std::lround(ToDouble(option, list[i]))));
    } else if (descriptor->constraint_type == SANE_CONSTRAINT_RANGE) {
        // A range is represented by the common values inside it: 50 to 600 gives 75 up to 600 and
        // leaves out 1200.
        const double lowest = ToDouble(option, descriptor->constraint.range->min);
        const double highest = ToDouble(option, descriptor->constraint.range->max);
        for (int common : {75, 100, 150, 200, 300, 400, 600, 1200})
            if (common >= lowest && common <= highest)
                choices.append(common);
    }
    // The value in force is offered even when it is not a common one, such as 50. It may also
    // repeat an entry, hence the sorting and the removal of neighbours that are equal.
    if (current > 0)
        choices.append(static_cast<int>(std::lround(current)));
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    return choices;
}

// 0 means that this edge cannot be used for an area in millimetres, for instance because its unit
// is pixels.
double RangeMaximum(const Option& option)
{
    if (!IsNumber(option) || option.descriptor->constraint_type != SANE_CONSTRAINT_RANGE ||
        option.descriptor->unit != SANE_UNIT_MM)
        return 0.0;
    return ToDouble(option, option.descriptor->constraint.range->max);
}

} // namespace

double ReadSaneResolution(SANE_Handle handle)
{
    double resolution = 0.0;
    return ReadNumber(handle, FindOption(handle, "resolution"), &resolution) ? resolution : 0.0;
}

bool IsSaneFeeder(const QString& source)
{
    // Compared in lower case, so "ADF Duplex" matches. "Flatbed" and an empty name do not, and
    // such a source is scanned for one page only.
    const QString lower = source.toLower();
    return lower.contains("adf") || lower.contains("feeder") || lower.contains("duplex") ||
           lower.contains("einzug");
}

SaneScanOptions ReadSaneScanOptions(SANE_Handle handle)
{
    SaneScanOptions options;
    const Option source = FindOption(handle, "source");
    options.sources = StringChoices(source);
    if (!options.sources.isEmpty())
        options.current.source = ReadString(handle, source);
    const Option mode = FindOption(handle, "mode");
    options.modes = StringChoices(mode);
    if (!options.modes.isEmpty())
        options.current.mode = ReadString(handle, mode);
    double resolution = 0.0;
    const Option resolutionOption = FindOption(handle, "resolution");
    if (ReadNumber(handle, resolutionOption, &resolution))
        options.current.resolution = static_cast<int>(std::lround(resolution));
    options.resolutions = ResolutionChoices(resolutionOption, resolution);

    const Option left = FindOption(handle, "tl-x");
    const Option top = FindOption(handle, "tl-y");
    const Option right = FindOption(handle, "br-x");
    const Option bottom = FindOption(handle, "br-y");
    const double width = RangeMaximum(right);
    const double height = RangeMaximum(bottom);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The area counts only when both far edges have a range in millimetres and all four edges can
    // be read. Otherwise both rectangles stay empty, and a stored area is later refused as well.
    if (width > 0 && height > 0 && ReadNumber(handle, left, &x0) && ReadNumber(handle, top, &y0) &&
        ReadNumber(handle, right, &x1) && ReadNumber(handle, bottom, &y1)) {
        options.maximumArea = QRectF(0, 0, width, height);
        options.current.area = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    }
    return options;
}

void ApplySaneScanChoice(SANE_Handle handle, const SaneScanChoice& choice)
{
    // The source goes first, since in SANE setting one option can change which others are active
    // and what they accept. For the same reason each option is looked up right before its own
    // write.
    WriteString(handle, FindOption(handle, "source"), choice.source);
    WriteString(handle, FindOption(handle, "mode"), choice.mode);
    if (choice.resolution > 0)
        WriteNumber(handle, FindOption(handle, "resolution"), choice.resolution);
    if (!choice.area.isEmpty()) {
        // The corner that moves away from the other first, so that the area never turns inside out.
        WriteNumber(handle, FindOption(handle, "br-x"), choice.area.right());
        WriteNumber(handle, FindOption(handle, "br-y"), choice.area.bottom());
        WriteNumber(handle, FindOption(handle, "tl-x"), choice.area.left());
        WriteNumber(handle, FindOption(handle, "tl-y"), choice.area.top());
        // The far corner is written twice. Going from 100–200 to 0–50, the first write of 50 meets
        // a left edge still at 100, and the device may refuse or adjust it; with the left edge at
        // 0, the second write can take effect.
        WriteNumber(handle, FindOption(handle, "br-x"), choice.area.right());
        WriteNumber(handle, FindOption(handle, "br-y"), choice.area.bottom());
    }
}

SaneScanChoice InitialSaneScanChoice(const CString& device, const SaneScanOptions& options)
{
    SaneScanChoice choice = options.current;
    const QJsonObject stored = ReadStore().value(device.q()).toObject();
    if (stored.isEmpty()) {
        if (choice.resolution > 0 && choice.resolution < LowestFirstTimeResolution &&
            !options.resolutions.isEmpty()) {
            // A device at 50 that offers 50, 200 and 400 gets 200: both 200 and 400 are 100 away
            // from 300, and the strict comparison keeps the earlier, lower one.
            int nearest = options.resolutions.front();
            for (int offered : options.resolutions)
                if (std::abs(offered - FirstTimeResolution) < std::abs(nearest - FirstTimeResolution))
                    nearest = offered;
            choice.resolution = std::max(nearest, choice.resolution);
        }
        return choice;
    }
    // Each stored value is taken on its own and only if the device still offers it; a missing key
    // reads as an empty text or 0. What fails the test keeps the device's current value.
    if (options.sources.contains(stored.value("Vorlage").toString()))
        choice.source = stored.value("Vorlage").toString();
    if (options.modes.contains(stored.value("Modus").toString()))
        choice.mode = stored.value("Modus").toString();
    if (options.resolutions.contains(stored.value("Aufloesung").toInt()))
        choice.resolution = stored.value("Aufloesung").toInt();
    const QRectF area(QPointF(stored.value("Links").toDouble(), stored.value("Oben").toDouble()),
                      QPointF(stored.value("Rechts").toDouble(), stored.value("Unten").toDouble()));
    // Missing edges read as 0 and make an empty area. An empty maximumArea contains nothing, so a
    // device without millimetres keeps its own area.
    if (!area.isEmpty() && options.maximumArea.contains(area))
        choice.area = area;
    return choice;
}

bool StoreSaneScanChoice(const CString& device, const SaneScanChoice& choice)
{
    // The whole store is read first and only this device's entry replaced, so that the choices of
    // the other devices survive the rewrite.
    QJsonObject store = ReadStore();
    QJsonObject entry;
    entry.insert("Vorlage", choice.source);
    entry.insert("Modus", choice.mode);
    entry.insert("Aufloesung", choice.resolution);
    if (!choice.area.isEmpty()) {
        entry.insert("Links", choice.area.left());
        entry.insert("Oben", choice.area.top());
        entry.insert("Rechts", choice.area.right());
        entry.insert("Unten", choice.area.bottom());
    }
    store.insert(device.q(), entry);
    QDir().mkpath(QFileInfo(StoreFile()).absolutePath());
    AtomicSaveFile file(StoreFile());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(store).toJson());
    return file.commit();
}
