#pragma once
// A map from a key text to its replacement text that translates a text by its trimmed form. The
// dictionary owns its items. Entries are kept in the ordinal order of their keys.

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QMap>

#include <functional>

class CDictionaryItem : public CObject
{
public:
    CDictionaryItem(const CString& text, const CString& key) : m_Text(text), m_Key(key) {}

    virtual CString GetText() const { return m_Text; }
    virtual void SetText(const CString& text) { m_Text = text; }
    virtual CString GetKey() const { return m_Key; }
    virtual void SetKey(const CString& key) { m_Key = key; }

private:
    CString m_Text;
    CString m_Key;
};

class CDictionary
{
public:
    CDictionary() = default;
    CDictionary(const CDictionary&) = delete;
    CDictionary& operator=(const CDictionary&) = delete;
    virtual ~CDictionary();

    // Both are trimmed; a key already present keeps its first text.
    void Add(CString key, CString text);
    // When the trimmed text is a key, every occurrence of it in the text is replaced by the key's text.
    CString Translate(CString text) const;

    // The key as given, untrimmed. False when it is absent.
    virtual BOOL Remove(const CString& key, BOOL deleteItem);
    // Takes the item out of the dictionary without deleting it. False for null or an item not held.
    virtual BOOL RemoveItem(CDictionaryItem* item);
    // Appends every key; the array is not emptied first.
    virtual void GetKeys(CStringArray& keys) const;
    virtual void ForEach(const std::function<void(CDictionaryItem*, const CString&)>& function) const;

private:
    QMap<CString, CDictionaryItem*> m_Items;
};
