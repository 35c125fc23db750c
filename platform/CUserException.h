#pragma once
// The exception with which an operation ends that the user has already been told about (a refused
// input, for example): the caller stops what it was doing and shows nothing more.

#include "platform/CException.h"

class CUserException : public CException
{
public:
    CUserException() = default;
    explicit CUserException(const CString& message) : CException(message) {}
};
