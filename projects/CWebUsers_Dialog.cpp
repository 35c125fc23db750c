/*
 * Registers, during static initialisation, a factory that makes the user folder's form for one
 * shared class descriptor, and hands out that same descriptor so the form can be requested by it.
 */
#include "projects/CWebUsers_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CWebUsers_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CWebUsers_Dialog(parent); });
    return true;
}();

} // namespace

CRuntimeClass* WebUsersFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CWebUsers::GetFormClass()
{
    return WebUsersFormClass();
}

CWebUsers_Dialog::CWebUsers_Dialog(QWidget* parent)
    : CWebNameDialogFor(Kind{TemplateId, TitleId, "FormCWebUsers.htm"}, parent)
{
}
