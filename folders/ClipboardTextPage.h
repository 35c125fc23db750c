#pragma once
// The HTML page that shows clipboard text in a fixed-pitch font, and the time-stamp name of the files
// made from it.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

#include <QByteArray>

// The page around the escaped text: "&", "<", ">" first, then each CR LF pair as "<BR>", then the
// umlauts and the sharp s as entities; a character that ISO-8859-1 cannot hold as "&#N;". The page's
// own line breaks are CR LF, with none after the closing tag.
CString BuildTextPage(const CString& text);
// Year, month, day, hour, minute, second, padded and joined: 20260315090507.
CString TimestampName(const COleDateTime& dateTime);
// One byte per character in ISO-8859-1 when every character fits; else UTF-8 with a byte-order mark.
QByteArray EncodeTextFile(const CString& text);
// The page in ISO-8859-1 (the page holds only such characters).
QByteArray EncodePage(const CString& page);
