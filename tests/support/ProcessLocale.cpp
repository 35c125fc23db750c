/*
 * Saves the current locale's name before switching and undoes a half-done switch at once, so the
 * destructor has work only after a success.
 */
#include "tests/support/ProcessLocale.h"

#include <clocale>

ProcessLocale::ProcessLocale(const char* name)
{
    // The name is copied because a later setlocale call may overwrite the returned string.
    if (const char* previous = std::setlocale(LC_ALL, nullptr))
        m_previous = previous;
    m_set = std::setlocale(LC_ALL, name) != nullptr && std::setlocale(LC_NUMERIC, name) != nullptr;
    if (!m_set && !m_previous.empty())
        std::setlocale(LC_ALL, m_previous.c_str());
}

ProcessLocale::~ProcessLocale()
{
    if (m_set && !m_previous.empty())
        std::setlocale(LC_ALL, m_previous.c_str());
}
