#pragma once
// The list of a document's kept versions: "Nr", "Datum" and "Dateigröße", sorted by a header click.

#include "ui/CListCtrlEx.h"

#include "platform/CString.h"

class CVersionCtrl : public CListCtrlEx
{
public:
    static constexpr int ControlId = 1027;

    explicit CVersionCtrl(QWidget* parent = nullptr);

    // Rebuilds the rows from the versions of the file at the path; no rows for an empty path.
    void Fill(const CString& path);
    // The version number of the first selected row; -1 without a selection or number.
    int SelectedNumber() const;
};
