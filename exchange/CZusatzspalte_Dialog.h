#pragma once
// The form of an additional column: the column of the import file it reads, chosen by name from the
// file's first line, and the text put in front of it.

#include "exchange/CImportColumnFormView.h"
#include "exchange/CZusatzspalte.h"

class CZusatzspalte_Dialog : public CImportColumnFormView<CZusatzspalte>
{
public:
    enum : UINT
    {
        TemplateId = 10435
    };
    enum
    {
        IDC_SPALTENNAME = 5503,
        IDC_SPALTE = 5505,
        IDC_PREFIX = 5501,
    };

    explicit CZusatzspalte_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};
