#pragma once
// A set of texts that keeps the order of first insertion; texts are compared exactly (case-sensitive).

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>
#include <set>

class CUniqueStr
{
public:
    CUniqueStr() = default;
    virtual ~CUniqueStr() = default;

    // A text already held is not added again.
    void Add(const CString& text);
    BOOL Contains(const CString& text) const;
    // In the order of first insertion.
    void ForEach(const std::function<void(CString)>& function) const;

private:
    std::set<QString> m_Set;
    CStringArray m_List;
};
