/*
 * Builds names for temporaries beside their targets and recognises such names by their
 * fixed-length tail.
 */
#include "platform/ProgramTemporaryName.h"

#include <QRandomGenerator>

namespace {

constexpr char mark[] = ".velk-tmp-";
// One less than sizeof, which counts the terminating zero.
constexpr qsizetype markLength = sizeof(mark) - 1;
constexpr qsizetype uniqueLength = 16;

bool IsLowerHexDigit(QChar ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
}

} // namespace

QString ProgramTemporaryFor(const QString& targetPath)
{
    // Without a slash this is -1, so the folder is empty and the name is the whole path.
    const qsizetype slash = targetPath.lastIndexOf('/');
    const QString folder = targetPath.left(slash + 1);
    const QString name = targetPath.mid(slash + 1);
    const quint64 unique = QRandomGenerator::system()->generate64();
    // Padding keeps the digits at 16, which the recognising function counts on: 0x1f becomes
    // fourteen zeros and "1f".
    return folder + '.' + name + mark + QString::number(unique, 16).rightJustified(uniqueLength, '0');
}

bool IsProgramTemporaryFileName(const QString& name)
{
    // ".", at least one character of the target's name, the mark, the digits.
    if (name.size() < 2 + markLength + uniqueLength || name.front() != '.')
        return false;
    const qsizetype digits = name.size() - uniqueLength;
    if (QStringView(name).mid(digits - markLength, markLength) != QLatin1String(mark))
        return false;
    for (qsizetype index = digits; index < name.size(); ++index) {
        if (!IsLowerHexDigit(name[index]))
            return false;
    }
    return true;
}
