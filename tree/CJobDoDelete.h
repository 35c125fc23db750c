#pragma once
// The periodic sweep of the deferred-deletion registry, every 10 seconds for the life of the list.

#include "tree/CvgJob.h"

#include <functional>
#include <mutex>

class CJobDoDelete : public CvgStartableJob
{
public:
    CString GetJobName() const override { return "DoDelete"; }
    ULONGLONG GetDelay() const override { return 10000; }
    void Run() override;
};

// Objects waiting to be deleted by the sweep, by text key.
namespace DeferredDeletionMap {
// Takes the entry out; deletes its object when asked to. Null when there is none.
CObject* Take(const CString& key, bool deleteObject);
void VisitAll(const std::function<void(const CString& key, CObject* object)>& visit);
} // namespace DeferredDeletionMap
