#pragma once
// The drawing elements that the containers of a form layout (the layout and its groups) create and
// paste into their element list, named by kind so that both containers share one table of classes.

#include <initializer_list>

class CObArray;
class CTreeEntry;
class QMimeData;

enum class ElementKind
{
    Text,
    Line,
    Bitmap,
    Group,
    Settings
};

// The first kind, in the order given, whose entry the data build goes first into the container's list
// (announced, mark hint 0); null when none does.
CTreeEntry* PasteFirstOfKinds(const QMimeData* data, CTreeEntry* container, CObArray** listHolder,
                              std::initializer_list<ElementKind> kinds);
// A new, empty element of the kind first in the container's list (see AddNewElementAs).
CTreeEntry* AddNewOfKind(CTreeEntry* container, CObArray** listHolder, ElementKind kind);
