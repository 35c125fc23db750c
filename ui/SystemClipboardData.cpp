/*
 * Passes on the clipboard's data object, which the clipboard continues to own. A QCoreApplication
 * alone has no clipboard, hence the check.
 */
#include "ui/SystemClipboardData.h"

#include <QClipboard>
#include <QGuiApplication>

const QMimeData* SystemClipboardData()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}
