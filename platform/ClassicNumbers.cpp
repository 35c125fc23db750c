#include "platform/ClassicNumbers.h"

#include <clocale>

ClassicNumbers::ClassicNumbers()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    m_previous = uselocale(classic);
}

ClassicNumbers::~ClassicNumbers() { uselocale(m_previous); }

void UseClassicNumberFormat() { std::setlocale(LC_NUMERIC, "C"); }
