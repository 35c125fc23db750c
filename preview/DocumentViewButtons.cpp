// The update rules of the document view's button column.

#include "preview/CFoto_1.h"

#include "files/PathFunctions.h"
#include "preview/CBitmapDisplay.h"

#include <QPushButton>

void CFoto_1::UpdateButtonStates()
{
    // Pages are turned only in a file that is still there; the other seven always work.
    const bool fileThere = FileExists(m_strCurrentFile);
    m_Buttons[0]->setEnabled(fileThere && m_pViewer->HasNextPage());
    m_Buttons[1]->setEnabled(fileThere && m_pViewer->HasPreviousPage());
    for (int index = 2; index < 9; ++index)
        m_Buttons[index]->setEnabled(true);
}
