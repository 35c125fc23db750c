#pragma once
// The form layouts' host of a test: a command goes to the test's function, nowhere while that is empty.

#include "formlayouts/FormLayoutsHost.h"
#include "tests/support/ScopedHost.h"

#include <functional>

class TestFormLayoutsHost final : public ScopedHost<FormLayoutsHost, SetFormLayoutsHost>
{
public:
    std::function<void(UINT commandId)> sendCommand;

    void SendCommand(UINT commandId) override
    {
        if (sendCommand)
            sendCommand(commandId);
    }
};
