/*
 * Derives the days of the year set by SetYear, with nothing cached. The moving feasts are offsets
 * in days from Ostern, the Advent days and BussUndBettag hang on Heiligabend through ErsterAdvent,
 * and the rest are fixed dates. A change to Ostern or ErsterAdvent therefore shifts each day built
 * on it.
 */
#include "files/CFeiertag.h"

namespace {

// The day moved by whole days. A base day that is no date (a year the calendar cannot hold) gives
// no date either, never a valid day somewhere in 1899.
COleDateTime Moved(const COleDateTime& day, int days)
{
    return day + COleDateTimeSpan(days, 0, 0, 0);
}

} // namespace

COleDateTime CFeiertag::Fixed(int month, int day) const
{
    return COleDateTime(GetYear(), month, day, 0, 0, 0);
}

COleDateTime CFeiertag::Neujahr() const
{
    return Fixed(1, 1);
}
COleDateTime CFeiertag::HeiligeDreiKoenige() const
{
    return Fixed(1, 6);
}
COleDateTime CFeiertag::Rosenmontag() const
{
    // Seven weeks before Easter is a Sunday, so 48 days before is the Monday after it.
    return Moved(Ostern(), -48);
}
COleDateTime CFeiertag::Aschermittwoch() const
{
    return Moved(Ostern(), -46);
}
COleDateTime CFeiertag::Karfreitag() const
{
    return Moved(Ostern(), -2);
}

COleDateTime CFeiertag::Ostern() const
{
    // Integer divisions cut off on purpose. For 2022: golden 9, century 20, solar 3, lunar 6,
    // sunday 2514, epact 117 % 30 = 27.
    const int year = GetYear();
    const int golden = year % 19 + 1;
    const int century = year / 100;
    const int solar = 3 * (century + 1) / 4 - 12;
    const int lunar = (8 * century + 13) / 25;
    const int sunday = 5 * year / 4 - solar - 10;
    int epact = (11 * golden + lunar - solar + 15) % 30;
    // The C++ remainder keeps the sign of the dividend, so a negative one is moved into 0 to 29.
    if (epact < 0)
        epact += 30;
    // Two exceptional epacts are raised by one, which puts the full moon a day earlier.
    if (epact == 24 || (epact == 25 && golden > 11))
        ++epact;
    // The full moon as a day counted from 1 March, not before the 21st. For 2022, 44 - 27 = 17
    // becomes 47.
    int day = 44 - epact;
    if (day < 21)
        day += 30;
    // Moves to the Sunday strictly after the full moon, a full week on if it is a Sunday itself.
    // For 2022, 47 + 7 - 6 = 48, which is 17 April.
    day = day + 7 - (sunday + day) % 7;
    if (day > 31)
        return Fixed(4, day - 31);
    return Fixed(3, day);
}

COleDateTime CFeiertag::Ostermontag() const
{
    return Moved(Ostern(), 1);
}
COleDateTime CFeiertag::ChristiHimmelfahrt() const
{
    return Moved(Ostern(), 39);
}
COleDateTime CFeiertag::Pfingstsonntag() const
{
    return Moved(Ostern(), 49);
}
COleDateTime CFeiertag::Pfingstmontag() const
{
    return Moved(Ostern(), 50);
}
COleDateTime CFeiertag::Fronleichnam() const
{
    return Moved(Ostern(), 60);
}
COleDateTime CFeiertag::MariaeHimmelfahrt() const
{
    return Fixed(8, 15);
}
COleDateTime CFeiertag::TagDerDeutschenEinheit() const
{
    return Fixed(10, 3);
}
COleDateTime CFeiertag::Reformationstag() const
{
    return Fixed(10, 31);
}
COleDateTime CFeiertag::Allerheiligen() const
{
    return Fixed(11, 1);
}
COleDateTime CFeiertag::BussUndBettag() const
{
    // Eleven days before a Sunday is a Wednesday: 27 November 2022 leads to 16 November.
    return Moved(ErsterAdvent(), -11);
}

COleDateTime CFeiertag::ErsterAdvent() const
{
    const COleDateTime christmasEve = Heiligabend();
    // Day 1 is Sunday. Christmas Eve is then itself the fourth Advent Sunday, and three weeks
    // earlier is 3 December.
    if (christmasEve.GetStatus() == COleDateTime::valid && christmasEve.GetDayOfWeek() == 1)
        return Fixed(12, 3);
    // Goes back to the last Sunday (day number minus 1) and three more weeks (21). In 2022 the
    // 24th is a Saturday, 7, so 27 days back is 27 November.
    return Moved(christmasEve, -(christmasEve.GetDayOfWeek() + 20));
}

COleDateTime CFeiertag::ZweiterAdvent() const
{
    return Moved(ErsterAdvent(), 7);
}
COleDateTime CFeiertag::DritterAdvent() const
{
    return Moved(ErsterAdvent(), 14);
}
COleDateTime CFeiertag::VierterAdvent() const
{
    return Moved(ErsterAdvent(), 21);
}
COleDateTime CFeiertag::Heiligabend() const
{
    return Fixed(12, 24);
}
COleDateTime CFeiertag::ErsterWeihnachtstag() const
{
    return Fixed(12, 25);
}
COleDateTime CFeiertag::ZweiterWeihnachtstag() const
{
    return Fixed(12, 26);
}
COleDateTime CFeiertag::Sylvester() const
{
    return Fixed(12, 31);
}
