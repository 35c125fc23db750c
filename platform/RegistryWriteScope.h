#pragma once
// A write scope of the registry store: while one exists, changes of the store are collected in memory
// and written to its file once, atomically, when the outermost scope ends (or commits). Reads inside
// the scope see the changes at once. Writes outside any scope are written at once, as before.
//
// Inside a scope a write answers success before the file is written: an operation that reports
// failures calls Commit and reports its answer. A failed commit takes every change of the scope back,
// so the store and its file stay as they were before the scope.

class CRegistryWriteScope
{
public:
    CRegistryWriteScope();  // starts collecting registry changes; a nested scope joins the outermost one
    ~CRegistryWriteScope(); // the outermost scope commits the collected changes once, atomically
    CRegistryWriteScope(const CRegistryWriteScope&) = delete;
    CRegistryWriteScope& operator=(const CRegistryWriteScope&) = delete;
    bool Commit(); // commits now (outermost only); false when the file write failed

private:
    bool m_outermost;
};

// Whole-file commits of the registry store since the process started; a seam for tests.
int RegistryCommitCountForTests();
