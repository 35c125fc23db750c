#pragma once
// The built-in tests of the command-line parser, and the stand-in command line they run under.

#include "platform/CString.h"
#include "text/CSelfTest.h"

class CTest_FilenameParameter : public CSelfTest
{
public:
    bool Run() override;
};

class CTest_GetParam : public CSelfTest
{
public:
    bool Run() override;
};

class CTest_StringParam : public CSelfTest
{
public:
    bool Run() override;
};

// Makes the given text the program's command line for its lifetime, then puts the previous one back.
class CCommandLineMock : public CTest_FilenameParameter
{
public:
    explicit CCommandLineMock(CString commandLine);
    ~CCommandLineMock() override;
    CCommandLineMock(const CCommandLineMock&) = delete;
    CCommandLineMock& operator=(const CCommandLineMock&) = delete;

private:
    CString m_previous;
    CString m_commandLine;
};
