/*
 * Keeps one shared list of test registrations and derives a runner name from a class name.
 */
#include "text/CSelfTest.h"

namespace {

std::vector<SelfTestRegistration>& Registry()
{
    // Built on first use, so a static initialiser in another file can register whatever the order
    // of initialisation.
    static std::vector<SelfTestRegistration> registry;
    return registry;
}

} // namespace

bool RegisterSelfTest(const CString& className, std::function<std::unique_ptr<CSelfTest>()> create)
{
    Registry().push_back({className, std::move(create)});
    return true;
}

const std::vector<SelfTestRegistration>& RegisteredSelfTests() { return Registry(); }

CString SelfTestRunnerName(const CString& className)
{
    const CString prefix = "CTest_";
    // "CTest_Ebene" gives "Test_Ebene"; a name without the prefix, such as "Foo", gives
    // "Test_Foo".
    if (className.Left(prefix.GetLength()) == prefix)
        return "Test_" + className.Mid(prefix.GetLength());
    return "Test_" + className;
}
