/*
 * Registers the form of a session folder with the form factory during static initialization. The
 * address of one runtime class object is the key, and the folder's GetFormClass returns that same
 * address.
 */
#include "projects/CWebSessions_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CWebSessions_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CWebSessions_Dialog(parent); });
    return true;
}();

} // namespace

CRuntimeClass* WebSessionsFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CWebSessions::GetFormClass()
{
    return WebSessionsFormClass();
}

CWebSessions_Dialog::CWebSessions_Dialog(QWidget* parent)
    : CWebNameDialogFor(Kind{TemplateId, TitleId, "FormCWebSessions.htm"}, parent)
{
}
