/*
 * Replaces the "[name]" placeholders of a text, from left to right, with the values that the tree
 * answers.
 */
#include "formlayouts/ResolvePlaceholders.h"

#include "tree/CTreeEntry.h"
#include "tree/TreeRequests.h"

CString AskPropertyValue(CTreeEntry* asker, const CString& name)
{
    CToTopPropertyValue request(name);
    if (asker)
        asker->AcceptToTop(&request);
    return request.GetValue();
}

CString ResolvePlaceholders(CTreeEntry* asker, CString text)
{
    int open = text.Find(QChar('['));
    int names = 0;
    while (open >= 0) {
        const int close = text.Find(QChar(']'), open + 1);
        // A "[" without a "]" after it ends the work and stays in the text.
        if (close < 0)
            return text;
        const CString name = text.Mid(open + 1, close - open - 1);
        const CString placeholder = CString("[") + name + "]";
        text.Replace(placeholder, AskPropertyValue(asker, name));
        if (!name.IsEmpty())
            text.Replace(placeholder, AskPropertyValue(asker, name));
        else
            text.Replace("[]", CString());
        if (++names >= kPlaceholderNameLimit || text.GetLength() >= kPlaceholderLengthLimit)
            return text;
        if (text.GetLength() < open)
            return text;
        // The search goes on at the same position, so that a placeholder inside the inserted value
        // is found too: if a is "[b]" and b is "x", "[a]" becomes "[b]" and then "x".
        open = text.Find(QChar('['), open);
    }
    return text;
}
