// The tree commands of a condition: delete and copy; 13002 is claimed and does nothing. A condition is
// not pasted on through the menu; a dropped condition lands behind it.

#include "exchange/CBedingung.h"
#include "exchange/ExchangeCommands.h"
#include "tree/TreeEntryClipboard.h"

namespace {

QMenu* gConditionMenu = nullptr;

} // namespace

QMenu* CBedingung::GetContextMenu()
{
    return LoadClassMenu(gConditionMenu, 10117, {{2000, 2001}, {13002, 13002}});
}

int CBedingung::OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState)
{
    return ClaimExchangeCommand(
        commandId, commandState,
        {{2000, 2001}, {13002, 13002}, {13102, 13102}, {13202, 13202}, {13302, 13302}});
}

int CBedingung::OnTreeCommand(UINT commandId)
{
    return RunExchangeCommand(commandId, {{2000, [this] { RemoveEntry(); }},
                                          {2001, [this] { CopyToClipboard(); }},
                                          {13002, [this] { OnCommand13002(); }}});
}

void CBedingung::CopyToClipboard()
{
    CopyEntryToClipboard(this);
}

int CBedingung::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    return PasteBehindAs<CBedingung>(data, this) ? 1 : 0;
}
