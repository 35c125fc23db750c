#include "options/OllamaModelListHook.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <mutex>

namespace {

// The request runs on workers while the user-interface thread may register it again.
std::mutex hookMutex;

OllamaListModelsFunction& Hook()
{
    static OllamaListModelsFunction hook;
    return hook;
}

OllamaListModelsFunction CurrentHook()
{
    std::lock_guard lock(hookMutex);
    return Hook();
}

} // namespace

void SetOllamaListModelsHook(OllamaListModelsFunction function)
{
    std::lock_guard lock(hookMutex);
    Hook() = std::move(function);
}

bool RunOllamaListModels(CStringArray& names, CString& error)
{
    names.RemoveAll();
    error.Empty();
    const OllamaListModelsFunction hook = CurrentHook();
    if (!hook) {
        error = "Der KI-Client ist nicht geladen.";
        return false;
    }
    return hook(names, error);
}

void RunOllamaListModelsInBackground(QObject* receiver, OllamaModelListAnswer answer)
{
    // The application waits for the global pool's workers before it ends, so the application object
    // the answer is posted to outlives the worker; the receiver is looked at on its own thread only.
    QPointer<QObject> guard(receiver);
    QThreadPool::globalInstance()->start([guard = std::move(guard), answer = std::move(answer)]() mutable {
        CStringArray names;
        CString error;
        const bool found = RunOllamaListModels(names, error);
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [guard = std::move(guard), answer = std::move(answer), found, names, error] {
                if (guard)
                    answer(found, names, error);
            },
            Qt::QueuedConnection);
    });
}
