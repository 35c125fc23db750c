#pragma once
// The kinds of setting and the ways the settings dialog shows them, named by the columns of
// options/COptionsSettings.def. A kind says how the settings object holds a value and how the
// settings dialog edits it; how it is stored in the registry is COptions.cpp's concern.

#include "files/CDirectory.h"
#include "files/CFilename.h"
#include "platform/CString.h"

namespace OptionKind {

// A signed 32-bit number, stored as a DWORD.
struct Int
{
    using Type = int;
    using Edited = int;
};
// 0 or 1, stored as the text "Y" or "N".
struct Flag
{
    using Type = int;
    using Edited = int;
};
// A text, stored as a string.
struct Text
{
    using Type = CString;
    using Edited = CString;
};
// A folder, stored as its path text; the dialog edits the text.
struct Folder
{
    using Type = CDirectory;
    using Edited = CString;
};
// A file, stored as its path text; the dialog edits the text.
struct File
{
    using Type = CFilename;
    using Edited = CString;
};
// A double, stored as a text with a point and ten decimals.
struct Number
{
    using Type = double;
    using Edited = double;
};

} // namespace OptionKind

namespace OptionExchange {

struct ListIndex // the selected entry of a list
{
};
struct WindowText // the text of an editable list
{
};
struct TextIfEmpty // the text of an edit
{
};
struct Tick // the tick of a check box
{
};
struct LeadingInt // the whole number the text of a number field begins with
{
};
struct Percent // a number field with two decimals
{
};

} // namespace OptionExchange
