#pragma once
// Raised for an argument outside what an operation accepts, such as an index before the start of a
// text or a message number below zero.

#include "platform/CException.h"

class CInvalidArgException : public CException
{
public:
    CInvalidArgException() : CException("Ungültiges Argument.") {}
    explicit CInvalidArgException(const CString& message) : CException(message) {}
};
