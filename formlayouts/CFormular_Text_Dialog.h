#pragma once
// The form of a text element: name, text, place, font, alignment; "fett" and "kursiv" go into the
// element as soon as they are clicked.

#include "formlayouts/CFormular_Text.h"
#include "tree/CDefinitionFormView.h"

class CFormular_Text_Dialog : public CDefinitionFormViewOf<CFormular_Text>
{
public:
    enum : UINT
    {
        TemplateId = 10514
    };
    enum
    {
        IDC_BEZEICHNUNG = 5515,
        IDC_TEXT = 5513,
        IDC_X = 5511,
        IDC_Y = 5509,
        IDC_SCHRIFTNAME = 5507,
        IDC_SCHRIFTGROSE = 5505,
        IDC_AUSRICHTUNG = 5501,
        IDC_FETT = 5503,
        IDC_KURSIV = 5502,
    };

    explicit CFormular_Text_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};

CRuntimeClass* FormularTextFormClass();
