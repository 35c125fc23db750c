#pragma once
// The form of an import field: the property it fills and the column of the import file it reads,
// chosen by name from the file's first line.

#include "exchange/CImportColumnFormView.h"
#include "exchange/CImport_Feld.h"

class CImport_Feld_Dialog : public CImportColumnFormView<CImport_Feld>
{
public:
    enum : UINT
    {
        TemplateId = 10066
    };
    enum
    {
        IDC_IMPORTNAME = 5500,
        IDC_SPALTENNAME = 5502,
        IDC_SPALTE = 5504,
    };

    explicit CImport_Feld_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};
