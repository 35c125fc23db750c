// A dropped frame element goes behind the target frame element; the class handles no tree command.

#include "formlayouts/CRahmenelement.h"
#include "formlayouts/FormLayoutCommands.h"
#include "platform/ClipboardFormats.h"

int CRahmenelement::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    if (!data || !GetParentObArray())
        return 0;
    CTreeEntry* built = CreateFromClipboardFormat(data, RegisterClipboardFormat("Rahmenelement_xml"),
                                                  "Rahmenelement", GetParent());
    return built && InsertBehind(this, built) ? 1 : 0;
}
