/*
 * Gives each pair an exclusive button group, finds the pair of a button id, and suspends a group's
 * exclusivity while a guard object lives.
 */
#include "exchange/RadioButtonPairs.h"

#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QButtonGroup>

void GroupRadioButtonPairs(QWidget* form, const std::vector<RadioButtonPair>& pairs)
{
    for (const RadioButtonPair& pair : pairs) {
        auto* group = new QButtonGroup(form);
        group->setExclusive(true);
        for (int id : {pair.fixedTextId, pair.otherId}) {
            // An id without a button on the form is passed over.
            if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(form, id)))
                group->addButton(button);
        }
    }
}

const RadioButtonPair* PairOf(const std::vector<RadioButtonPair>& pairs, int id)
{
    for (const RadioButtonPair& pair : pairs) {
        if (pair.fixedTextId == id || pair.otherId == id)
            return &pair;
    }
    return nullptr;
}

OpenRadioButtonPair::OpenRadioButtonPair(QWidget* button)
{
    if (auto* radio = qobject_cast<QAbstractButton*>(button))
        m_Group = radio->group();
    // An exclusive QButtonGroup does not let its checked button be unchecked, hence the switch.
    if (m_Group)
        m_Group->setExclusive(false);
}

OpenRadioButtonPair::~OpenRadioButtonPair()
{
    // The group belongs to the form, so the guard must end before the form does.
    if (m_Group)
        m_Group->setExclusive(true);
}
