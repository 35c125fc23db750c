#pragma once
// How a file that cannot be removed now is handed to the job list: the tree sets the handler at
// start-up, so the file functions need not know the job list. notBefore is a tick count
// (GetTickCount64), 0 for none.

#include "files/CFilename.h"
#include "platform/WinTypes.h"

using RemoveLaterHandler = void (*)(const CFilename& file, ULONGLONG notBefore);

void SetRemoveLaterHandler(RemoveLaterHandler handler);
RemoveLaterHandler GetRemoveLaterHandler();
