#pragma once
// The form of a line element: name, the two end points, the stroke width; "Rechteck" goes into the
// element as soon as it is clicked.

#include "formlayouts/CFormular_Linie.h"
#include "tree/CDefinitionFormView.h"

class CFormular_Linie_Dialog : public CDefinitionFormViewOf<CFormular_Linie>
{
public:
    enum : UINT
    {
        TemplateId = 10524
    };
    enum
    {
        IDC_BEZEICHNUNG = 5512,
        IDC_X = 5510,
        IDC_Y = 5508,
        IDC_X2 = 5504,
        IDC_Y2 = 5502,
        IDC_STRICHSTARKE = 5506,
        IDC_RECHTECK = 5500,
    };

    explicit CFormular_Linie_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};

CRuntimeClass* FormularLinieFormClass();
