/*
 * One function-local static holds the field, so a new registration replaces the last one.
 */
#include "documents/ActiveKeywordEdit.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget>& ActiveEdit()
{
    static QPointer<QWidget> edit;
    return edit;
}

} // namespace

QWidget* GetActiveKeywordEdit()
{
    return ActiveEdit().data();
}

void SetActiveKeywordEdit(QWidget* edit)
{
    ActiveEdit() = edit;
}
