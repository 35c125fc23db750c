/*
 * Keeps one function object for the whole program; whether it is set answers whether a main frame
 * exists, and while it is unset the caption call does nothing.
 */
#include "folders/FolderScanHooks.h"

namespace {

MainFrameCaptionFunction& Caption()
{
    static MainFrameCaptionFunction function;
    return function;
}

} // namespace

void SetMainFrameCaptionFunction(MainFrameCaptionFunction function)
{
    Caption() = std::move(function);
}

bool MainFrameExists()
{
    return static_cast<bool>(Caption());
}

void ShowMainFrameCaptionText(const CString& text)
{
    if (Caption())
        Caption()(text);
}
