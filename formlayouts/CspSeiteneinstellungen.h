#pragma once
// The page-settings visitor: every page-settings entry it reaches hands over its seven values, so the
// last one visited wins. Element groups let it in only when their conditions hold.

#include "tree/CSpider.h"

class CspSeiteneinstellungen : public CSpider
{
    VELK_MESSAGE_CLASS(CspSeiteneinstellungen)
public:
    virtual double GetStartY() { return m_StartY; }
    virtual void SetStartY(double value) { m_StartY = value; }
    virtual double GetAbstandUnten() { return m_AbstandUnten; }
    virtual void SetAbstandUnten(double value) { m_AbstandUnten = value; }
    virtual double GetAbstandLinks() { return m_AbstandLinks; }
    virtual void SetAbstandLinks(double value) { m_AbstandLinks = value; }
    virtual double GetAbstandRechts() { return m_AbstandRechts; }
    virtual void SetAbstandRechts(double value) { m_AbstandRechts = value; }
    virtual double GetSpalteneinzugLinks() { return m_SpalteneinzugLinks; }
    virtual void SetSpalteneinzugLinks(double value) { m_SpalteneinzugLinks = value; }
    virtual double GetSpalteneinzugRechts() { return m_SpalteneinzugRechts; }
    virtual void SetSpalteneinzugRechts(double value) { m_SpalteneinzugRechts = value; }
    virtual double GetZeilenabstand() { return m_Zeilenabstand; }
    virtual void SetZeilenabstand(double value) { m_Zeilenabstand = value; }

private:
    double m_StartY = 0.0;
    double m_AbstandUnten = 0.0;
    double m_AbstandLinks = 0.0;
    double m_AbstandRechts = 0.0;
    double m_SpalteneinzugLinks = 0.0;
    double m_SpalteneinzugRechts = 0.0;
    double m_Zeilenabstand = 0.0;
};
