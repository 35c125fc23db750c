#pragma once
// The form of a session folder: its name.

#include "projects/CWebNameDialog.h"
#include "projects/CWebSessions.h"

class CWebSessions_Dialog : public CWebNameDialogFor<CWebSessions>
{
public:
    static constexpr UINT TemplateId = 19127;
    static constexpr UINT TitleId = 19128;

    explicit CWebSessions_Dialog(QWidget* parent = nullptr);
};

// The form class the entries name; the form is made through the form factory.
CRuntimeClass* WebSessionsFormClass();
