// The folder picker; the only widget of the file functions, kept apart from them.

#include "files/CDirectory.h"
#include "text/ResourceText.h"

#include <QDir>
#include <QFileDialog>

bool BrowseForFolder(CDirectory& folder)
{
    // The picker starts in the user's home folder, where a drive-letter system starts at "C:\".
    const QString chosen = QFileDialog::getExistingDirectory(nullptr, LoadResString(19045), QDir::homePath(),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return false;
    folder = CDirectory(chosen);
    return true;
}
