#pragma once
// The base of the exceptions the program's code throws and catches. Thrown by value, caught by
// reference; the message is what the program shows for it.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <exception>

class CException : public CObject, public std::exception
{
public:
    CException() = default;
    explicit CException(const CString& message) : m_message(message), m_utf8(message.toUtf8()) {}

    virtual CString GetErrorMessage() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    CString m_message;
    QByteArray m_utf8;
};
