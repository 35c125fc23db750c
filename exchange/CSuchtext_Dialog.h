#pragma once
// The form of a search text supplement: its column, the text looked for, and whether it yields that
// text or the fixed text "Wert".

#include "exchange/CSuchtext.h"
#include "exchange/CSupplementFormView.h"

class CSuchtext_Dialog : public CSupplementFormView<CSuchtext>
{
public:
    enum : UINT
    {
        TemplateId = 10412
    };
    enum
    {
        IDC_BEZEICHNUNG = 5514,
        IDC_SPALTENNAME = 5505,
        IDC_SPALTE = 5507,
        IDC_SUCHTEXT = 5501,
        IDC_UEBERNAHME = 5512,
        IDC_GESUCHTEN_TEXT = 5511,
        IDC_ANDEREN_TEXT = 5510,
        IDC_WERT = 5509,
        IDC_ALTERNATIVTEXT = 5503,
    };

    explicit CSuchtext_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};
