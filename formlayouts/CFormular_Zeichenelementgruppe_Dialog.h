#pragma once
// The form of an element group of a form layout: its name.

#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "tree/CDefinitionFormView.h"

class CFormular_Zeichenelementgruppe_Dialog : public CDefinitionFormViewOf<CFormular_Zeichenelementgruppe>
{
public:
    enum : UINT
    {
        TemplateId = 10491
    };
    enum
    {
        IDC_BEZEICHNUNG = 5501,
    };

    explicit CFormular_Zeichenelementgruppe_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};

CRuntimeClass* FormularZeichenelementgruppeFormClass();
