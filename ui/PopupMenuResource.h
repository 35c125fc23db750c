#pragma once
// The menus of the calendar and of resubmissions are resources with one popup each: the popup is the
// menu shown.

#include "platform/WinTypes.h"

class QMenu;

// Loads the menu resource into the holder and answers its popup (the holder itself when the resource
// has none); null when the resource cannot be loaded.
QMenu* LoadPopupOfMenuResource(QMenu* holder, UINT resourceId);
