/*
 * Ties a span of collected registry changes to an object's lifetime. Only the outermost scope
 * commits, in its destructor before closing; a nested one just closes.
 */
#include "platform/RegistryWriteScope.h"

#include "platform/Registry.h"

CRegistryWriteScope::CRegistryWriteScope() : m_outermost(RegistryStore::BeginWriteScope()) {}

CRegistryWriteScope::~CRegistryWriteScope()
{
    if (m_outermost)
        RegistryStore::CommitWriteScope();
    RegistryStore::EndWriteScope();
}

bool CRegistryWriteScope::Commit()
{
    // A nested scope answers true without writing anything; whether the file write works is known
    // only when the outermost scope commits.
    return !m_outermost || RegistryStore::CommitWriteScope();
}

int RegistryCommitCountForTests()
{
    return RegistryStore::CommitCount();
}
