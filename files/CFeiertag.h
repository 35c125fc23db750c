#pragma once
// The German public holidays and notable days of one year, for the calendar: the feasts that move
// with Easter, the Sundays of Advent with the Day of Repentance and Prayer, and the fixed days. Each
// answers 00:00 of its day.

#include "platform/CObject.h"
#include "platform/COleDateTime.h"

class CFeiertag : public CObject
{
public:
    virtual int GetYear() const { return m_nYear; }
    virtual void SetYear(int year) { m_nYear = year; }

    COleDateTime Neujahr() const;
    COleDateTime HeiligeDreiKoenige() const;
    COleDateTime Rosenmontag() const;
    COleDateTime Aschermittwoch() const;
    COleDateTime Karfreitag() const;
    // Easter Sunday of the Gregorian calendar.
    COleDateTime Ostern() const;
    COleDateTime Ostermontag() const;
    COleDateTime ChristiHimmelfahrt() const;
    COleDateTime Pfingstsonntag() const;
    COleDateTime Pfingstmontag() const;
    COleDateTime Fronleichnam() const;
    COleDateTime MariaeHimmelfahrt() const;
    COleDateTime TagDerDeutschenEinheit() const;
    COleDateTime Reformationstag() const;
    COleDateTime Allerheiligen() const;
    COleDateTime BussUndBettag() const;
    // The fourth Sunday before Christmas Day.
    COleDateTime ErsterAdvent() const;
    COleDateTime ZweiterAdvent() const;
    COleDateTime DritterAdvent() const;
    COleDateTime VierterAdvent() const;
    COleDateTime Heiligabend() const;
    COleDateTime ErsterWeihnachtstag() const;
    COleDateTime ZweiterWeihnachtstag() const;
    COleDateTime Sylvester() const;

private:
    COleDateTime Fixed(int month, int day) const;

    int m_nYear = 0;
};
