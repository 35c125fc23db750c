#pragma once
// The form of a condition of an element group: the two texts and the relation between them; a new
// relation reaches the condition only when the form is stored.

#include "formlayouts/CFormularbedingung.h"
#include "tree/CDefinitionFormView.h"

class CFormularbedingung_Dialog : public CDefinitionFormViewOf<CFormularbedingung>
{
public:
    enum : UINT
    {
        TemplateId = 10479
    };
    enum
    {
        IDC_TEXT1 = 5505,
        IDC_RELATION = 5501,
        IDC_TEXT2 = 5503,
    };

    explicit CFormularbedingung_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};

CRuntimeClass* FormularbedingungFormClass();
