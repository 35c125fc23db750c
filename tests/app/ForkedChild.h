#pragma once
// A second program process for the tests: a fork of the test program that runs the given body and ends
// with its result, without running anything of the parent's clean-up. The two talk through two pipes,
// one byte at a time, and the child sends lines of text that the parent reads after the child ended.

#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

class ForkedChild
{
public:
    explicit ForkedChild(const std::function<int(ForkedChild&)>& body);
    // A child still running is killed.
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // In the parent.
    pid_t Pid() const { return m_Pid; }
    // False when the child ended before it sent one.
    bool Receive(char& byte);
    void Send(char byte);
    // kill -9.
    void Kill();
    // The exit code, or 128 plus the signal that ended it.
    int Wait();
    // The lines the child reported, once it ended.
    QStringList Reports();

    // In the child.
    void SendToParent(char byte);
    // False when the parent is gone or closed its end.
    bool ReceiveFromParent(char& byte);
    void Report(const QString& line);

private:
    pid_t m_Pid = -1;
    int m_ToChild[2] = {-1, -1};
    int m_ToParent[2] = {-1, -1};
    int m_Reports[2] = {-1, -1};
    bool m_Waited = false;
    int m_Status = 0;
};
