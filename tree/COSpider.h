#pragma once
// A visitor carrying a function of one entry: an entry for which it answers false is not handled and
// does not pass the visitor to its children.

#include "tree/CSpider.h"

#include <functional>
#include <utility>

class COSpider : public CSpider
{
    VELK_MESSAGE_CLASS(COSpider)
public:
    using Function = std::function<bool(CTreeEntry*)>;

    // Takes the function over; the argument is left empty.
    explicit COSpider(Function&& function) : m_Function(std::move(function)) { function = nullptr; }

    bool Call(CTreeEntry* entry) { return m_Function ? m_Function(entry) : true; }

private:
    Function m_Function;
};
