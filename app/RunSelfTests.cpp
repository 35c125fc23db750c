#include "app/RunSelfTests.h"

#include "platform/MessageBox.h"
#include "text/ResourceText.h"

int RunSelfTests(const std::vector<SelfTestRegistration>& tests)
{
    int failed = 0;
    for (const SelfTestRegistration& registration : tests) {
        std::unique_ptr<CSelfTest> test = registration.create();
        if (test->Run())
            continue;
        ++failed;
        // The failure text is shown as it stands: a "%" in it is no conversion.
        AfxMessageBox(ReplacePlaceholder2("Der Test %1 ergab einen Fehler\n%2",
                                          SelfTestRunnerName(registration.className), test->m_FailureText,
                                          false),
                      MB_OK);
    }
    return failed;
}

int RunSelfTests()
{
    return RunSelfTests(RegisteredSelfTests());
}

