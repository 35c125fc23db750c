#pragma once
// The form of a sign supplement: its column, and for a positive and a negative value whether it yields
// a fixed text or the amount.

#include "exchange/CSupplementFormView.h"
#include "exchange/CVorzeichen.h"

class CVorzeichen_Dialog : public CSupplementFormView<CVorzeichen>
{
public:
    enum : UINT
    {
        TemplateId = 10424
    };
    enum
    {
        IDC_BEZEICHNUNG = 5515,
        IDC_SPALTENNAME = 5511,
        IDC_SPALTE = 5513,
        IDC_POSITIV = 5504,
        IDC_FESTER_WERT_POSITIV = 5503,
        IDC_BETRAG_POSITIV = 5500,
        IDC_GROESSERWERT = 5502,
        IDC_NEGATIV = 5509,
        IDC_FESTER_WERT_NEGATIV = 5507,
        IDC_BETRAG_NEGATIV = 5508,
        IDC_KLEINERWERT = 5506,
    };

    explicit CVorzeichen_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;
};
