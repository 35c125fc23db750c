/*
 * Maps trimmed keys to heap-allocated items and looks texts up by their trimmed form. The map owns
 * what Add creates until Remove or RemoveItem gives an item up; the destructor deletes the rest.
 */
#include "files/CDictionary.h"

CDictionary::~CDictionary()
{
    for (CDictionaryItem* item : std::as_const(m_Items))
        delete item;
    m_Items.clear();
}

void CDictionary::Add(CString key, CString text)
{
    key.Trim();
    text.Trim();
    // Checked before the item is created: inserting over an existing key would drop the old
    // pointer without deleting its item.
    if (m_Items.contains(key))
        return;
    m_Items.insert(key, new CDictionaryItem(text, key));
}

CString CDictionary::Translate(CString text) const
{
    CString key = text;
    key.Trim();
    const auto found = m_Items.constFind(key);
    if (found == m_Items.constEnd())
        return text;
    // The replacement works on the untrimmed text, so outer blanks survive: with "Ja" mapped to
    // "Yes", " Ja " becomes " Yes ".
    text.Replace(key, found.value()->GetText());
    return text;
}

BOOL CDictionary::Remove(const CString& key, BOOL deleteItem)
{
    const auto found = m_Items.find(key);
    if (found == m_Items.end())
        return FALSE;
    // Without deleteItem the entry goes but the item lives on, and the caller has to delete it.
    if (deleteItem)
        delete found.value();
    m_Items.erase(found);
    return TRUE;
}

BOOL CDictionary::RemoveItem(CDictionaryItem* item)
{
    if (!item)
        return FALSE;
    // Searches by pointer, because SetKey can change an item's own key without moving its map
    // entry.
    for (auto entry = m_Items.begin(); entry != m_Items.end(); ++entry) {
        if (entry.value() == item) {
            m_Items.erase(entry);
            return TRUE;
        }
    }
    return FALSE;
}

void CDictionary::GetKeys(CStringArray& keys) const
{
    for (auto entry = m_Items.constBegin(); entry != m_Items.constEnd(); ++entry)
        keys.Add(entry.key());
}

void CDictionary::ForEach(const std::function<void(CDictionaryItem*, const CString&)>& function) const
{
    for (auto entry = m_Items.constBegin(); entry != m_Items.constEnd(); ++entry)
        function(entry.value(), entry.key());
}
