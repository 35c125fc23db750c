/*
 * The QPointer turns null when the field is destroyed, so the getter cannot answer a dangling
 * pointer.
 */
#include "ui/LastDateField.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget>& LastField()
{
    static QPointer<QWidget> field;
    return field;
}

} // namespace

QWidget* GetLastDateField()
{
    return LastField();
}

void SetLastDateField(QWidget* field)
{
    LastField() = field;
}
