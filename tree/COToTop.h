#pragma once
// A request carrying a function of one entry: false ends the request at that entry.

#include "tree/CToTop.h"

#include <functional>
#include <utility>

class CTreeEntry;

class COToTop : public CToTop
{
    VELK_MESSAGE_CLASS(COToTop)
public:
    using Function = std::function<bool(CTreeEntry*)>;

    explicit COToTop(Function&& function) : m_Function(std::move(function)) { function = nullptr; }

    bool Call(CTreeEntry* entry) { return m_Function ? m_Function(entry) : true; }

private:
    Function m_Function;
};
