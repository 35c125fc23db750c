#pragma once
// The form of a search-and-replace rule of an export field: the text searched for and its replacement.

#include "exchange/CExchangeFormView.h"
#include "exchange/CExport_Textaustausch.h"

class CExport_Textaustausch_Dialog : public CExchangeFormViewOf<CExport_Textaustausch>
{
public:
    enum : UINT
    {
        TemplateId = 10558
    };
    enum
    {
        IDC_SUCHEN_NACH = 5503,
        IDC_ERSETZEN_MIT = 5501,
    };

    explicit CExport_Textaustausch_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};
