#include "documents/WiedervorlageLink.h"

#include "documents/ClassByName.h"
#include "platform/CObject.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryClipboard.h"
#include "tree/TreeEntryHooks.h"

#include <memory>

namespace {

const char* const kClassName = "CWiedervorlage";
const char* const kTypeName = "Wiedervorlage";

} // namespace

bool IsWiedervorlage(const CObject* object)
{
    return IsObjectOfClassNamed(object, kClassName);
}

CTreeEntry* NewWiedervorlage()
{
    std::unique_ptr<CTreeEntry> entry(CreateTreeEntryByTypeName(kTypeName));
    return IsWiedervorlage(entry.get()) ? entry.release() : nullptr;
}

CTreeEntry* CreateWiedervorlageFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return ReadEntryFromClipboardData(data, NewWiedervorlage, parent);
}
