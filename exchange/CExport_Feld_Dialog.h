#pragma once
// The form of an export field: the property it exports, its column name, whether it is exported, a
// limit on its length and a fixed text in place of its value. It sets no help topic.

#include "exchange/CExchangeFormView.h"
#include "exchange/CExport_Feld.h"

class CExport_Feld_Dialog : public CExchangeFormViewOf<CExport_Feld>
{
public:
    enum : UINT
    {
        TemplateId = 10108
    };
    enum
    {
        IDC_FELDNAME = 5509,
        IDC_EXPORTNAME = 5508,
        IDC_EXPORTIEREN = 5506,
        IDC_BEGRENZEN = 5505,
        IDC_ANZAHL_ZEICHEN = 5504,
        IDC_VORGEBEN = 5502,
        IDC_EXPORTTEXT = 5501,
    };

    explicit CExport_Feld_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};
