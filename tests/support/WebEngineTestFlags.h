#pragma once
// The embedded web engine in a test program: it shares OpenGL contexts, uses no GPU offscreen and, since
// Chromium refuses to run as root with its sandbox, runs without it then. Called from a static
// initialiser, before the application object exists.

#include <QByteArray>
#include <QCoreApplication>
#include <unistd.h>

inline bool PrepareWebEngineForTests()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QByteArray flags = "--disable-gpu";
    if (geteuid() == 0)
        flags += " --no-sandbox";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    return true;
}
