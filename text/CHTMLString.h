#pragma once
// A text that grows by HTML elements, the conversion of plain text into HTML text, and two functions
// on whole pages. Tag names, attributes and content are taken as they are: nothing is quoted or
// escaped on the way in.

#include "platform/CString.h"

class CHTMLString : public CString
{
public:
    CHTMLString() = default;
    virtual ~CHTMLString() = default;

    // Appends "<tag attributes>content</tag>" and an LF.
    void Add(CString tag, CString content, CString attributes);
    // Appends the start tag "<tag attributes>".
    void Begin(CString tag, CString attributes);
    // The text with umlauts, accented letters and the euro sign as character entities, double and
    // single quotes as entities when quotes is set, and CR LF as "<br>" when lineBreaks is set. "&",
    // "<" and ">" stay.
    virtual CString HTMLStr(CString text, int quotes, int lineBreaks);
};

// The inner part of the page's body element (the whole page when it has none), without its meta
// elements, trimmed.
CString HTMLBodyStr(CString page);
// The text without the elements that start with "<" tag; the first start tag pairs with the first end
// tag. A start tag without an end tag after it is removed by itself.
CString RemoveHTMLElement(CString text, CString tag);
