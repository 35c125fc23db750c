/*
 * Runs Qt's file dialogs for choosing a folder or a file and carries the result back into an edit
 * control. Browse creates the picker, lets OnInitialized set its directory, reports moves through
 * OnSelChanged and, after acceptance, updates chosen path, edit and start folder in that order. A
 * cancelled dialog changes none of them.
 */
#include "ui/CDirectorySelection.h"

#include "ui/WindowFunctions.h"

#include <QDir>
#include <QFileDialog>

#include <algorithm>

namespace {

// "Texte (*.txt)|*.txt|Alle Dateien|*.*||" becomes "Texte (*.txt);;Alle Dateien (*.*)".
QString QtNameFilter(const CString& filter)
{
    // A filter without bars is passed on unchanged.
    if (!filter.q().contains('|'))
        return filter.q();
    const QStringList parts = filter.q().split('|');
    QStringList filters;
    // Descriptions and patterns alternate. The closing "||" of the example yields empty parts from
    // index 4 on, and the empty description there ends the list.
    for (int index = 0; index + 1 < parts.size(); index += 2) {
        const QString& description = parts[index];
        if (description.isEmpty())
            break;
        QString patterns = parts[index + 1];
        // Qt separates patterns by blanks: "*.jpg;*.png" becomes "*.jpg *.png".
        patterns.replace(';', ' ');
        filters << (description.contains('(') ? description : description + " (" + patterns + ")");
    }
    return filters.join(";;");
}

} // namespace

// The edit's text is read once, here; later typing does not move the start folder.
CDirectorySelection::CDirectorySelection(QWidget* edit, const CString& title)
    : m_Title(title), m_StartFolder(GetWindowTextOf(edit)), m_EditWindow(edit), m_OwnerWindow(edit)
{
}

CDirectorySelection::CDirectorySelection(const CString& title, const CString& startFolder, QWidget* owner)
    : m_Title(title), m_StartFolder(startFolder), m_OwnerWindow(owner)
{
}

void CDirectorySelection::OnInitialized(QWidget* picker)
{
    auto* dialog = qobject_cast<QFileDialog*>(picker);
    if (!dialog)
        return;
    dialog->setDirectory(m_StartFolder.IsEmpty() ? QDir::currentPath() : m_StartFolder.q());
}

void CDirectorySelection::OnSelChanged(QWidget* /*picker*/, const CString& /*path*/) {}

int CDirectorySelection::Browse()
{
    QWidget* owner = m_OwnerWindow ? m_OwnerWindow : GetMainWindow();
    QFileDialog picker(owner, m_Title);
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly, true);
    picker.setOption(QFileDialog::DontUseNativeDialog, true);
    QObject::connect(&picker, &QFileDialog::currentChanged,
                     [this, &picker](const QString& path) { OnSelChanged(&picker, path); });
    OnInitialized(&picker);
    if (picker.exec() != QDialog::Accepted)
        return 0;
    const QStringList chosen = picker.selectedFiles();
    // Accepted without a selection: the answer is still 1, but the chosen path keeps its earlier
    // value.
    if (chosen.isEmpty())
        return 1;
    const CString path = QDir::toNativeSeparators(chosen.first());
    m_ChosenPath = path;
    if (m_EditWindow)
        SetWindowTextOf(m_EditWindow, path);
    // The later of the two kinds of separator counts. In "/home/ana" it is at index 5, so the
    // start folder becomes "ana"; without a separator it stays unchanged.
    const int separator = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    if (separator >= 0)
        m_StartFolder = path.Mid(separator + 1);
    return 1;
}

CString BrowseFileForEdit(QWidget* edit, const CString& filter, bool open)
{
    QFileDialog dialog(GetMainWindow());
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setNameFilter(QtNameFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const CString current = GetWindowTextOf(edit);
    if (!current.IsEmpty())
        dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return CString();
    // The edit is written after acceptance only, so cancelling keeps its text.
    const CString path = QDir::toNativeSeparators(dialog.selectedFiles().first());
    SetWindowTextOf(edit, path);
    return path;
}
