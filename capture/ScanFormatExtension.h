#pragma once
// The file extension of a scan format index of the settings' format lists.

#include "platform/CString.h"

// ".JPG" for 0, ".TIF" for 1, ".PDF" for 2, ".PNG" for 3, ".TIF" for any other value.
CString ScanFormatExtension(int format);
