#pragma once
// The form of a bitmap element: name, file, place and height; "nicht isometrisch" goes into the
// element as soon as it is clicked, and "Breite" can be edited only while it is checked.

#include "formlayouts/CFormular_Bitmap.h"
#include "tree/CDefinitionFormView.h"

class CFormular_Bitmap_Dialog : public CDefinitionFormViewOf<CFormular_Bitmap>
{
public:
    enum : UINT
    {
        TemplateId = 10501
    };
    enum
    {
        IDC_BEZEICHNUNG = 5512,
        IDC_DATEINAME = 5510,
        IDC_X = 5508,
        IDC_Y = 5506,
        IDC_HOHE = 5504,
        IDC_NICHT_ISOMETRISCH = 5502,
        IDC_BREITE = 5501,
    };

    explicit CFormular_Bitmap_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};

CRuntimeClass* FormularBitmapFormClass();
