#pragma once
// The size of one grid row or column during a layout pass.

class CSizeValue
{
public:
    virtual ~CSizeValue() = default;
    virtual int IsFixed() const { return m_Fixed; }
    virtual void SetFixed(int fixed) { m_Fixed = fixed; }
    virtual int GetSize() const { return m_Size; }
    virtual void SetSize(int size) { m_Size = size; }

private:
    int m_Fixed = 0;
    int m_Size = 0;
};
