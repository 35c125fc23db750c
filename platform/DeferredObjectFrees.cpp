#include "platform/DeferredObjectFrees.h"

namespace {

thread_local DeferredObjectFrees* innermost = nullptr;

} // namespace

void FreeLoadedObject(CObject* object) noexcept
{
    if (!object)
        return;
    if (DeferredObjectFrees* scope = innermost) {
        try {
            scope->m_Kept.emplace_back(object);
            return;
        } catch (...) {
            // Out of memory: the object stays unfreed rather than ending on this thread.
            return;
        }
    }
    delete object;
}

DeferredObjectFrees::DeferredObjectFrees() : m_Outer(innermost)
{
    innermost = this;
}

DeferredObjectFrees::~DeferredObjectFrees()
{
    innermost = m_Outer;
}

std::vector<std::unique_ptr<CObject>> DeferredObjectFrees::Take()
{
    return std::move(m_Kept);
}
