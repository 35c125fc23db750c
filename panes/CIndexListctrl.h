#pragma once
// The keyword list of the keyword index: "Anzahl" and "Bezeichung" per keyword, rows without entries,
// in alternating shades of blue.

#include "tree/CTreeEntryListctrl.h"

class CIndexListctrl : public CTreeEntryListctrl
{
public:
    explicit CIndexListctrl(QWidget* parent = nullptr);

    // Makes the two columns when the list has none yet; otherwise sets their headers again.
    void SetupColumns();
    COLORREF GetRowBackColor(int row, UINT_PTR itemData) override;
    // The keyword of the selected row; empty without one.
    CString GetSelectedKeyword() const;
};
