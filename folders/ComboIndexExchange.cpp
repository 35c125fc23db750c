/*
 * Exchanges a combo box's selected index with an integer, which stays unchanged when the id yields
 * no combo box.
 */
#include "folders/ComboIndexExchange.h"

#include "ui/CDataExchange.h"

#include <QComboBox>

void DDX_CBIndex(CDataExchange* dx, int controlId, int& value)
{
    auto* comboBox = qobject_cast<QComboBox*>(dx ? dx->PrepareCtrl(controlId) : nullptr);
    if (!comboBox)
        return;
    if (dx->m_bSaveAndValidate) {
        value = comboBox->currentIndex();
        return;
    }
    comboBox->setCurrentIndex(value >= 0 && value < comboBox->count() ? value : -1);
}
