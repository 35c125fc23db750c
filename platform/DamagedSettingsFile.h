#pragma once
// A settings file whose content cannot be read (random bytes, a file cut off by a crash, an empty file)
// is not lost under the defaults that take its place: it is renamed beside itself to
// "<name>.beschaedigt-<yyyyMMdd-HHmmss>" ("-2", "-3", ... added while that name is taken; never over
// another file), or copied there when it cannot be renamed, and the user is told once in German which
// file it was, where it lies now and that the defaults are in use (platform/UserNotices.h).

#include "platform/CString.h"

#include <QString>

// Keeps the file and queues the notice; answers the line for the program's log. The reason says what
// was wrong with the content.
CString SetDamagedSettingsFileAside(const QString& path, const QString& reason);
