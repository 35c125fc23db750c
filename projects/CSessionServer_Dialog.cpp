/*
 * Registers the form of the session server with the form factory and hands its class to the
 * entries, so that they can name a form without creating it themselves.
 */
#include "projects/CSessionServer_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CSessionServer_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The lambda runs during static initialisation.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CSessionServer_Dialog(parent); });
    return true;
}();

} // namespace

CRuntimeClass* SessionServerFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CSessionServer::GetFormClass()
{
    return SessionServerFormClass();
}

CSessionServer_Dialog::CSessionServer_Dialog(QWidget* parent)
    : CWebNameDialogFor(Kind{TemplateId, TitleId, "FormCSessionServer.htm"}, parent)
{
}
