#pragma once
// The forms of the entry classes by form class: an entry names its form through GetFormClass, and the
// folder that builds the form registers how to make one, so that the project tree builds the form of
// any entry without knowing the form classes.

#include <functional>

class CTreeFormView;
class QWidget;
struct CRuntimeClass;

using FormViewFactory = std::function<CTreeFormView*(QWidget* parent)>;

// Replaces a factory registered before for the class.
void RegisterFormViewFactory(const CRuntimeClass* formClass, FormViewFactory factory);
// A new form of the class; null for null or a class without a factory.
CTreeFormView* CreateFormView(const CRuntimeClass* formClass, QWidget* parent);
