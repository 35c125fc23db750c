#pragma once
// The assistant's tips: a tutor holds tips, a tip holds actions. The program neither makes nor shows
// them; the classes exist so that archives naming them can be read. In the archive each writes schema
// 1 (nothing for another store schema); a tip and a tutor then write their elements as objects, each
// with its own fields.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <functional>

class CAssAktion : public CObject
{
    DECLARE_SERIAL(CAssAktion)
public:
    void Serialize(CArchive& archive) override;

    virtual int Execute() { return 0; }
    virtual CString GetText() { return CString(); }
    virtual int CanExecute() { return 0; }
    virtual int IsDone() { return 0; }
    // Runs when the action is read from a copy archive.
    virtual void OnCopyLoaded() {}

    int GetStoreSchema() const { return m_StoreSchema; }
    void SetStoreSchema(int schema) { m_StoreSchema = schema; }

private:
    int m_StoreSchema = 1;
    int m_Value = 1;
};

// Reads the schema number and, for schema 1 with the keep-schema flag, keeps it as the store schema;
// runs the copy hook first in a copy archive. Answers the schema read.
int LoadAssistantSchema(CArchive& archive, int& storeSchema, const std::function<void()>& onCopyLoaded);
