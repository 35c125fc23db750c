#pragma once
// The form of a session server: its name.

#include "projects/CSessionServer.h"
#include "projects/CWebNameDialog.h"

class CSessionServer_Dialog : public CWebNameDialogFor<CSessionServer>
{
public:
    static constexpr UINT TemplateId = 19143;
    static constexpr UINT TitleId = 19144;

    explicit CSessionServer_Dialog(QWidget* parent = nullptr);
};

// The form class the entries name; the form is made through the form factory.
CRuntimeClass* SessionServerFormClass();
