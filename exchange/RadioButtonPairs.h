#pragma once
// The pairs of radio buttons on the forms of field supplements: each pair chooses what the supplement
// yields, and its fixed-text button makes one text field of the form writable. Each pair is a button
// group of its own, so that the pairs of one form do not exclude each other.

#include <vector>

class QWidget;

struct RadioButtonPair
{
    // The button that yields a fixed text ("Text übernehmen", "fester Wert", ...).
    int fixedTextId = 0;
    int otherId = 0;
};

// Puts the two buttons of each pair of the form into an exclusive button group owned by the form.
void GroupRadioButtonPairs(QWidget* form, const std::vector<RadioButtonPair>& pairs);

// The pair that holds the button; null for a button of no pair.
const RadioButtonPair* PairOf(const std::vector<RadioButtonPair>& pairs, int id);
// The other button of the pair.
inline int PartnerOf(const RadioButtonPair& pair, int id)
{
    return id == pair.fixedTextId ? pair.otherId : pair.fixedTextId;
}

// While it lives, the pair of the button may show neither button checked, so that loading a cleared
// flag clears the button. A click still checks one button only.
class OpenRadioButtonPair
{
public:
    explicit OpenRadioButtonPair(QWidget* button);
    ~OpenRadioButtonPair();
    OpenRadioButtonPair(const OpenRadioButtonPair&) = delete;
    OpenRadioButtonPair& operator=(const OpenRadioButtonPair&) = delete;

private:
    class QButtonGroup* m_Group = nullptr;
};
