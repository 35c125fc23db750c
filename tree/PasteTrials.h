#pragma once
// The paste tests of the definition entries: a format of the data decides by building an entry of its
// class on trial, which is deleted again at once.

#include <functional>
#include <initializer_list>
#include <optional>

class CTreeEntry;
class QMimeData;

using TrialBuilder = std::function<CTreeEntry*(const QMimeData*, CTreeEntry*)>;

struct TrialFormat
{
    const char* format; // the registered "_xml" format
    TrialBuilder build;
};

// The format of class X, built by its CreateFromClipboard.
template <class X> TrialFormat Trial(const char* format)
{
    return {format, [](const QMimeData* data, CTreeEntry* parent) -> CTreeEntry* {
                return X::CreateFromClipboard(data, parent);
            }};
}

// Whether the builder makes an entry from the data with the parent; empty when building raised an
// exception of the framework.
std::optional<bool> BuildOnTrial(const TrialBuilder& build, const QMimeData* data, CTreeEntry* parent);
// The first of the formats that the data offer decides; a format whose trial raised an exception
// counts as not offered. With refreshEach, the views of the entry's document are refreshed before each
// format is looked at. False without a document or when no format is offered.
bool FirstOfferedFormatBuilds(CTreeEntry* entry, const QMimeData* data,
                              std::initializer_list<TrialFormat> formats, bool refreshEach);
