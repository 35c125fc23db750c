#pragma once
// The keys of a folder's document cache made in one go: the upper-cased ASCII names are slices of one
// shared block instead of a text of their own each, which the block outlives as long as one of them
// lives. Any change of a key copies it out of the block first, as with any shared text.

#include <QString>

class DocumentKeyBlock
{
public:
    // Room for names of up to units text units in all.
    explicit DocumentKeyBlock(qsizetype units);
    // The name's key, the same text as UpperCaseKey gives.
    QString Key(const QString& name);
    // Units a name takes of the block.
    static qsizetype UnitsFor(const QString& name) { return name.size() + 1; }

private:
    QString m_Block;
    char16_t* m_Free = nullptr;
    qsizetype m_Left = 0;
};
