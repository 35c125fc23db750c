#include "folders/DocumentKeyBlock.h"

#include "text/UpperCaseKey.h"

#include <utility>

DocumentKeyBlock::DocumentKeyBlock(qsizetype units) : m_Block(units, Qt::Uninitialized), m_Left(units)
{
    // Taken while the block is not shared: later keys share it and a write through it would copy it.
    m_Free = reinterpret_cast<char16_t*>(m_Block.data());
}

QString DocumentKeyBlock::Key(const QString& name)
{
    const qsizetype size = name.size();
    // Other names, and those that find no room, are upper-cased on their own.
    if (size + 1 > m_Left)
        return UpperCaseKey(name);
    bool small = false;
    for (const QChar unit : name) {
        if (unit.unicode() >= 0x80)
            return UpperCaseKey(name);
        small = small || (unit.unicode() >= 'a' && unit.unicode() <= 'z');
    }
    // Nothing to change: the name itself, shared.
    if (!small)
        return name;
    char16_t* out = m_Free;
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t unit = name[index].unicode();
        out[index] = unit >= 'a' && unit <= 'z' ? char16_t(unit - ('a' - 'A')) : unit;
    }
    // Ended like every text, for whoever reads its units as a C string.
    out[size] = u'\0';
    m_Free += size + 1;
    m_Left -= size + 1;
    QString::DataPointer slice = m_Block.data_ptr();
    slice.ptr = out;
    slice.size = size;
    return QString(std::move(slice));
}
