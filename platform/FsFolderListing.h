#pragma once
// One reading of a folder as the system gives it: every name as its bytes in one buffer, with the type
// the listing gives (DT_DIR, DT_REG, DT_LNK, ...; DT_UNKNOWN where the file system gives none), in the
// order in which the system delivers them, "." and ".." left out. A name becomes a QString and the
// entries are put in order only where a caller asks for it, so that a look at 10,000 known files
// builds no text for any of them.

#include "platform/WinTypes.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FsFolderListing
{
public:
    // Reads the folder at its system path; false, with the program's error code, when it cannot be
    // read (the listing is empty then).
    bool Read(const QString& folder, DWORD* error = nullptr);

    size_t Size() const { return m_Entries.size(); }
    std::string_view Bytes(size_t index) const
    {
        return std::string_view(m_Names).substr(m_Entries[index].offset, m_Entries[index].length);
    }
    unsigned char Type(size_t index) const { return m_Entries[index].type; }
    // Whether the name has bytes below 0x80 only; its text then has one unit for each byte.
    bool IsAscii(size_t index) const { return m_Entries[index].ascii; }
    // The name as QFile::decodeName gives it.
    QString Name(size_t index) const;

    // Puts the indexes into the order of the folder's names: case-insensitive (QString::compare with
    // Qt::CaseInsensitive), names equal but for case in the order of their UTF-16 units. Any part of
    // a listing comes out in the order its entries have in the whole listing sorted so.
    void SortByName(std::vector<size_t>& indexes) const;

private:
    struct Entry
    {
        std::uint32_t offset;
        std::uint32_t length;
        unsigned char type;
        bool ascii;
    };

    std::string m_Names;
    std::vector<Entry> m_Entries;
};
