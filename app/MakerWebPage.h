#pragma once
// The maker's web page of the "&Hilfe" menu: its address is a setting, so only web addresses are opened.

#include "platform/CString.h"

// The setting "COptions"/"Internetadresse", or the maker's address when it is not set.
CString MakerWebPageAddress();
// Opens the address with the desktop's web browser when it is an "http:" or "https:" address with a
// host; any other address is refused with a message. True when the browser was started.
bool OpenMakerWebPage();
