#pragma once
// Rectangles and sizes as the layouts compute them: right and bottom are exclusive, so the width is
// right minus left.

struct RECT
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SIZE
{
    int cx = 0;
    int cy = 0;
};

inline int RectWidth(const RECT& rect)
{
    return rect.right - rect.left;
}
inline int RectHeight(const RECT& rect)
{
    return rect.bottom - rect.top;
}
inline bool IsRectEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// The smallest rectangle holding both; an empty one does not count.
inline RECT UnionRect(const RECT& a, const RECT& b)
{
    if (IsRectEmpty(a))
        return IsRectEmpty(b) ? RECT{a.left, a.top, a.left, a.top} : b;
    if (IsRectEmpty(b))
        return a;
    return RECT{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}
// value * numerator / denominator, rounded to the nearest integer.
inline int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = (denominator > 0 ? denominator : -denominator) / 2;
    const long long rounded = ((product < 0) != (denominator < 0)) ? (product - half) / denominator
                                                                   : (product + half) / denominator;
    return static_cast<int>(rounded);
}
