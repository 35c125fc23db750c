/*
 * Holds the running program's tree width and the rule for reading a stored one; the setter does
 * not apply that rule itself.
 */
#include "app/ProjectTreeWidth.h"

#include <algorithm>

namespace {

int theProjectTreeWidth = DefaultProjectTreeWidth;

} // namespace

int ClampStoredProjectTreeWidth(int stored)
{
    // Too small a value is replaced, not raised: 49 gives 300, while 50 stays and 2500 gives 2000.
    if (stored < MinProjectTreeWidth)
        return DefaultProjectTreeWidth;
    return std::min(stored, MaxProjectTreeWidth);
}

int GetProcessProjectTreeWidth()
{
    return theProjectTreeWidth;
}

void SetProcessProjectTreeWidth(int width)
{
    theProjectTreeWidth = width;
}
