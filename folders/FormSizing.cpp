/*
 * One atomic exchange decides which guard owns the flag, and only the owner clears it.
 */
#include "folders/FormSizing.h"

FormSizeGuard::FormSizeGuard(std::atomic<bool>& flag) : m_Flag(flag)
{
    bool expected = false;
    m_Taken = m_Flag.compare_exchange_strong(expected, true);
}

FormSizeGuard::~FormSizeGuard()
{
    if (m_Taken)
        m_Flag.exchange(false);
}
