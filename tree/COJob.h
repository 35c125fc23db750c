/*
 * Wraps a function object as a startable job; the list's name-based calls see an empty name until
 * SetJobName is called.
 */
#pragma once
// A job that runs a function object.

#include "tree/CvgJob.h"

#include <functional>

class COJob : public CvgStartableJob
{
public:
    COJob(ULONGLONG delayMs, std::function<void()> function)
        : m_function(std::move(function)), m_delay(delayMs)
    {
    }

    CString GetJobName() const override { return m_name; }
    ULONGLONG GetDelay() const override { return m_delay; }
    void SetJobName(const CString& name) { m_name = name; }
    void Run() override
    {
        // An empty function counts as done too; an exception leaves SetDone uncalled.
        if (m_function)
            m_function();
        SetDone(1);
    }

private:
    std::function<void()> m_function;
    ULONGLONG m_delay = 100;
    CString m_name;
};
