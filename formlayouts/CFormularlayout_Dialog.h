#pragma once
// The form of a form layout: its name above a tab control whose one page "Schriftgrößen" holds the
// three font sizes. The tab shown first is the one remembered for the whole program (FormLayoutPage.h).

#include "formlayouts/CFormularlayout.h"
#include "tree/CDefinitionFormView.h"

class QTabWidget;

class CFormularlayout_Dialog : public CDefinitionFormViewOf<CFormularlayout>
{
public:
    enum : UINT
    {
        TemplateId = 10537
    };
    enum
    {
        IDC_BEZEICHNUNG = 5508,
        IDC_PAGECTRL = 5507,
        IDC_SCHRIFTGROSE = 5505,
        IDC_SCHRIFTGROSE_UBERSCHRIFT = 5503,
        IDC_SCHRIFTGROSE_TABELLE = 5501,
        IDC_FIRST_PAGE_CONTROL = 5500,
        IDC_LAST_PAGE_CONTROL = 5505,
    };

    explicit CFormularlayout_Dialog(QWidget* parent = nullptr);

    const std::vector<FormViewControl>& Controls() const override;

    // A new tab p: unless the form initialises, the form is stored first when p is not the remembered
    // page (nothing happens when it is); a refused store selects the remembered page again and ends.
    // Then the page controls show for page 0 only, and p is remembered.
    void OnPageChange(int page);
    QTabWidget* GetPageControl() const;

protected:
    void SetUpControls() override;
    // The tab control keeps its left and top and reaches to cx − 8 and cy − 8, at least to 688 and 352.
    void AfterLayoutPass(int cx, int cy, QSize& extent) override;
};

CRuntimeClass* FormularlayoutFormClass();
