#pragma once
// The form of a number range supplement: its column, the range, and whether it yields the number
// found or the fixed text "Wert".

#include "exchange/CNummernkreis.h"
#include "exchange/CSupplementFormView.h"

class CNummernkreis_Dialog : public CSupplementFormView<CNummernkreis>
{
public:
    enum : UINT
    {
        TemplateId = 10402
    };
    enum
    {
        IDC_BEZEICHNUNG = 5516,
        IDC_SPALTENNAME = 5503,
        IDC_SPALTE = 5505,
        IDC_MIN_NUMMER = 5514,
        IDC_MAX_NUMMER = 5512,
        IDC_UEBERNAHME = 5510,
        IDC_NUMMER_UEBERNEHMEN = 5509,
        IDC_TEXT_UEBERNEHMEN = 5508,
        IDC_WERT = 5507,
        IDC_ALTERNATIVTEXT = 5501,
    };

    explicit CNummernkreis_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};
