#pragma once
// The form of an import definition: its file and separator, the header line, the import on opening the
// project, the program started before the import, deleting the file afterwards and inserting at the top.

#include "exchange/CExchangeFormView.h"
#include "exchange/CImport_aus_Textdatei.h"

class CImport_aus_Textdatei_Dialog : public CExchangeFormViewOf<CImport_aus_Textdatei>
{
public:
    enum : UINT
    {
        TemplateId = 10091
    };
    enum
    {
        IDC_CHOOSE_FILE = 5512,
        IDC_DATEINAME = 5511,
        IDC_TRENNZEICHEN = 5510,
        IDC_KOPFZEILE = 5508,
        IDC_IMMER_BEIM_OEFFNEN = 5507,
        IDC_PROGRAMM_STARTEN = 5506,
        IDC_CHOOSE_PROGRAM = 5503,
        IDC_PROGRAMM = 5505,
        IDC_WARTEN = 5502,
        IDC_DATEI_LOESCHEN = 5501,
        IDC_OBEN_EINFUEGEN = 5500,
    };

    explicit CImport_aus_Textdatei_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;

protected:
    const std::vector<FormChooser>& Choosers() const override;
    std::vector<int> InitialCheckBoxOrder() const override;
};
