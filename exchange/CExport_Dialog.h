#pragma once
// The form of an export definition: its file, separator, header line and quoting, the program started
// after the export and the three extra options, whose captions the tree may supply.

#include "exchange/CExchangeFormView.h"
#include "exchange/CExport.h"

class CExport_Dialog : public CExchangeFormViewOf<CExport>
{
public:
    enum : UINT
    {
        TemplateId = 10105
    };
    enum
    {
        IDC_CHOOSE_FILE = 5506,
        IDC_DATEINAME = 5514,
        IDC_TRENNZEICHEN = 5513,
        IDC_KOPFZEILE = 5511,
        IDC_BEI_JEDEM_SPEICHERN = 5510,
        IDC_ANFUEHRUNGSSTRICHE = 5503,
        IDC_PROGRAMM_STARTEN = 5509,
        IDC_CHOOSE_PROGRAM = 5505,
        IDC_PROGRAMM = 5508,
        IDC_WARTEN = 5504,
        IDC_EXTRA1 = 5500,
        IDC_EXTRA2 = 5502,
        IDC_EXTRA3 = 5501,
    };

    explicit CExport_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;

protected:
    const std::vector<FormChooser>& Choosers() const override;
    // The captions of the extra options are asked of the tree; an option without one is hidden.
    void AfterInitialLoad() override;
    std::vector<int> InitialCheckBoxOrder() const override;
};
