/*
 * Holds four independent margins, 0 at first and stored unchecked; the sums and the common setter
 * go through the virtual accessors, so an override of one side takes effect there too.
 */
#pragma once
// Four margins in pixels.

class CDistanceDefinition
{
public:
    virtual ~CDistanceDefinition() = default;
    virtual int GetBottom() const { return m_Bottom; }
    virtual void SetBottom(int value) { m_Bottom = value; }
    virtual int GetLeft() const { return m_Left; }
    virtual void SetLeft(int value) { m_Left = value; }
    virtual int GetRight() const { return m_Right; }
    virtual void SetRight(int value) { m_Right = value; }
    virtual int GetTop() const { return m_Top; }
    virtual void SetTop(int value) { m_Top = value; }
    virtual int GetVertical() const { return GetBottom() + GetTop(); }
    // The order is left, top, right, bottom, as in a RECT, and differs from that of the fields.
    virtual void Set(int left, int top, int right, int bottom)
    {
        SetLeft(left);
        SetTop(top);
        SetRight(right);
        SetBottom(bottom);
    }
    virtual int GetHorizontal() const { return GetLeft() + GetRight(); }

private:
    int m_Bottom = 0;
    int m_Left = 0;
    int m_Right = 0;
    int m_Top = 0;
};
