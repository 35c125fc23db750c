#pragma once
// A built-in self test: the "Test" switch makes and runs each registered one.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <functional>
#include <memory>
#include <vector>

class CSelfTest : public CObject
{
public:
    // True when every case passes; otherwise m_FailureText may name the failed case.
    virtual bool Run() = 0;

    CString m_FailureText;
};

struct SelfTestRegistration
{
    CString className;  // "CTest_FormatStr"
    std::function<std::unique_ptr<CSelfTest>()> create;
};

// Registers a self-test class; answers true so that it can initialise a static flag.
bool RegisterSelfTest(const CString& className, std::function<std::unique_ptr<CSelfTest>()> create);
// Every registered self test, in the order they registered.
const std::vector<SelfTestRegistration>& RegisteredSelfTests();
// "Test_" followed by the class name after "CTest_".
CString SelfTestRunnerName(const CString& className);

#define VELK_SELF_TEST(Class)                                                                                  \
    namespace {                                                                                                \
    [[maybe_unused]] const bool registered_##Class =                                                           \
        RegisterSelfTest(#Class, [] { return std::unique_ptr<CSelfTest>(new Class); });                        \
    }
