/*
 * Settles null and invalid dates by their status first, then compares two valid ones as fractional
 * day counts.
 */
#include "files/IsLaterOrEqual.h"

#include <cmath>

bool IsLaterOrEqual(const COleDateTime& first, const COleDateTime& second)
{
    if (first.GetStatus() == COleDateTime::null && second.GetStatus() == COleDateTime::null)
        return true;
    if (first.GetStatus() != COleDateTime::valid || second.GetStatus() != COleDateTime::valid)
        return false;
    // A day has 86400 seconds: a first date 0.4 seconds earlier still passes, one 0.6 seconds
    // earlier does not.
    const double halfSecondInDays = 0.5 / 86400.0;
    const double first_ = static_cast<DATE>(first);
    const double second_ = static_cast<DATE>(second);
    return first_ > second_ || std::fabs(first_ - second_) < halfSecondInDays;
}
