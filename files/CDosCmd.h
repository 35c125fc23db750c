#pragma once
// A persistent command shell (/bin/sh) that keeps running between commands: Execute sends one command
// line and returns the shell's answer. After each command the shell prints the end sign ">|>", which
// tells where the command's output ends. A command is shell text: a value placed into it from outside
// (a file name) must be quoted with ShellQuoted.

#include "files/CIOProcess.h"

#include <mutex>

class CDosCmd : public CIOProcess
{
public:
    // Starts the shell in the program folder.
    CDosCmd();
    // Tells the shell to exit, then stops the reader and ends the shell (killed after 300 ms).
    ~CDosCmd() override;

    // Sends the command and waits until the shell has answered it; the answer without the line ends at
    // its end. Empty when the shell is not running (any more).
    CString Execute(CString command);

    virtual CString GetOutput() const;
    virtual void SetOutput(CString text);
    virtual void Start();

    void AppendPartial(CString text) override;

protected:
    void OnOutput() override;

private:
    CString m_strResult;
    bool m_bAnswered = false;
    std::mutex m_executeMutex;
};

// The text as one word of shell text, whatever characters it holds.
CString ShellQuoted(CString text);
