#pragma once
// "[name]" placeholders in the texts of form layouts, answered by the tree: the asker's own properties
// first, then its ancestors'. A value that holds placeholders is resolved in turn; a value that brings
// its own placeholder back would grow the text without end, so the resolution stops after
// kPlaceholderNameLimit names or once the text reaches kPlaceholderLengthLimit characters and answers
// the text as it then stands.

#include "platform/CString.h"

class CTreeEntry;

constexpr int kPlaceholderNameLimit = 1000;
constexpr int kPlaceholderLengthLimit = 65536;

CString ResolvePlaceholders(CTreeEntry* asker, CString text);
// The value of the property as the asker's AcceptToTop answers it; empty when nobody answers.
CString AskPropertyValue(CTreeEntry* asker, const CString& name);
