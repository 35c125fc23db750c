#pragma once
// The scanner source manager of the program: the one entry point of the scanner protocol (the same
// arguments as the protocol's DSM_Entry), served by SANE. Its sources are the SANE devices; the
// default source is the first one found; the user's choice goes through the selection dialog; an
// enabled source shows its own window and reads its pages on a worker thread; MSG_PROCESSEVENT claims
// the events the layer posted to the program's window and nothing else. User-interface thread.

#include "platform/CString.h"
#include "platform/TwainTypes.h"

// The entry point of the manager.
TW_UINT16 VelkDsmEntry(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 dataGroup,
                       TW_UINT16 dataArgumentType, TW_UINT16 message, TW_MEMREF data);

// Loading the manager by its library name: "TWAINDSM.DLL" (in any letter case) is this layer. Null for
// any other name.
using TwainModule = void*;
TwainModule TwainLoadLibrary(const CString& name);
// The export "DSM_Entry", or ordinal 1 when the name is null; null for anything else.
DSMENTRYPROC TwainGetEntryPoint(TwainModule module, const char* exportName, int ordinal = 0);
void TwainFreeLibrary(TwainModule module);

// Copies the text into an identity's string field, cut to 33 characters.
void SetTwainString(TW_STR32& field, const CString& text);
CString TwainString(const TW_STR32& field);
