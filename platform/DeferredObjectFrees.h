#pragma once
// What a load frees (objects it made and nobody took) is normally deleted at once. An entry of the tree
// tells the whole program of its end from its destructor, which only the thread that owns the program's
// entries may do: a thread that reads ahead for it keeps a DeferredObjectFrees while it loads, and the
// loads on that thread leave what they free in it, for the owning thread to delete.

#include "platform/CObject.h"

#include <memory>
#include <vector>

// Deletes the object, or keeps it in the innermost DeferredObjectFrees of the calling thread.
void FreeLoadedObject(CObject* object) noexcept;

struct LoadedObjectDeleter
{
    void operator()(CObject* object) const noexcept { FreeLoadedObject(object); }
};

using LoadedObjectPtr = std::unique_ptr<CObject, LoadedObjectDeleter>;

class DeferredObjectFrees
{
public:
    DeferredObjectFrees();
    // Whatever was not taken is deleted here, on the thread that keeps the scope.
    ~DeferredObjectFrees();
    DeferredObjectFrees(const DeferredObjectFrees&) = delete;
    DeferredObjectFrees& operator=(const DeferredObjectFrees&) = delete;

    // The objects kept so far, in the order they were freed; the scope keeps collecting.
    std::vector<std::unique_ptr<CObject>> Take();

private:
    friend void FreeLoadedObject(CObject* object) noexcept;

    std::vector<std::unique_ptr<CObject>> m_Kept;
    DeferredObjectFrees* m_Outer = nullptr;
};
