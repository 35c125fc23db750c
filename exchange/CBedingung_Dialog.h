#pragma once
// The form of an export condition: the relation, chosen from the list or typed, and the value.

#include "exchange/CBedingung.h"
#include "exchange/CExchangeFormView.h"

class CBedingung_Dialog : public CExchangeFormViewOf<CBedingung>
{
public:
    enum : UINT
    {
        TemplateId = 10116
    };
    enum
    {
        IDC_BEZIEHUNG = 5501,
        IDC_WERT = 5500,
    };

    explicit CBedingung_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};
