#pragma once
// The form of a user folder: its name.

#include "projects/CWebNameDialog.h"
#include "projects/CWebUsers.h"

class CWebUsers_Dialog : public CWebNameDialogFor<CWebUsers>
{
public:
    static constexpr UINT TemplateId = 19118;
    static constexpr UINT TitleId = 19119;

    explicit CWebUsers_Dialog(QWidget* parent = nullptr);
};

// The form class the entries name; the form is made through the form factory.
CRuntimeClass* WebUsersFormClass();
