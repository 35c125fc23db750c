#pragma once
// The size handling that the entry forms share. Each form class guards its size handler with one flag
// for all its windows: laying the layout out moves controls, which may send the form a size message
// again, and such a nested message must not start a second pass.

#include <atomic>

// Takes the flag from false to true by compare-and-exchange; the flag is released when the guard ends,
// on every way out. A guard that did not get the flag is not taken and releases nothing.
class FormSizeGuard
{
public:
    explicit FormSizeGuard(std::atomic<bool>& flag);
    ~FormSizeGuard();
    FormSizeGuard(const FormSizeGuard&) = delete;
    FormSizeGuard& operator=(const FormSizeGuard&) = delete;

    bool IsTaken() const { return m_Taken; }

private:
    std::atomic<bool>& m_Flag;
    bool m_Taken = false;
};
