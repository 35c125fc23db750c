#pragma once
// The form of a layout's page settings: its seven lengths as numbers with two decimals.

#include "formlayouts/CLayouteinstellungen.h"
#include "tree/CDefinitionFormView.h"

class CLayouteinstellungen_Dialog : public CDefinitionFormViewOf<CLayouteinstellungen>
{
public:
    enum : UINT
    {
        TemplateId = 10473
    };
    enum
    {
        IDC_START_Y = 5513,
        IDC_ABSTAND_UNTEN = 5511,
        IDC_ABSTAND_LINKS = 5509,
        IDC_ABSTAND_RECHTS = 5507,
        IDC_SPALTENEINZUG_LINKS = 5505,
        IDC_SPALTENEINZUG_RECHTS = 5503,
        IDC_ZEILENABSTAND = 5501,
    };

    explicit CLayouteinstellungen_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};

CRuntimeClass* LayouteinstellungenFormClass();
