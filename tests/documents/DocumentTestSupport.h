#pragma once
// What the document-file tests share: TIFF files of a given number of frames written with libtiff, a
// view that records the hints of its document, the application's image list, adding entries to a
// folder stand-in, and resubmissions with a title.

#include "documents/CWiedervorlage.h"
#include "tests/support/MockOrdner.h"
#include "tree/CView.h"

#include <QList>
#include <QString>

// A white 8 x 8 RGB TIFF with the number of frames (pages).
void WriteTiff(const QString& path, int frames);
// An empty file of that name.
void WriteEmptyFile(const QString& path);
// The image list of the program, loaded once and published.
void EnsureApplicationImageList();

class HintRecorder : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    int Count(LPARAM hint) const { return static_cast<int>(m_Hints.count(hint)); }

    QList<LPARAM> m_Hints;
};

// Appends the child to the folder's list and links it; the folder owns it.
template <class Entry> Entry* AddTo(MockOrdner& folder, Entry* child)
{
    folder.AddChild(child);
    return child;
}

// A new resubmission with the title, in no list.
CWiedervorlage* NewTitledWiedervorlage(const CString& title);
