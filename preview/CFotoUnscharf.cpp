/*
 * Keeps one guarded viewer pointer shared by all jobs and, when a job runs, blurs that viewer's
 * working image.
 */
#include "preview/CFotoUnscharf.h"

#include "platform/CImage.h"
#include "preview/CBitmapDisplay.h"
#include "preview/PixelOperations.h"

#include <QPointer>

namespace {

QPointer<CBitmapDisplay>& BlurViewer()
{
    static QPointer<CBitmapDisplay> viewer;
    return viewer;
}

} // namespace

void CFotoUnscharf::SetViewer(CBitmapDisplay* viewer)
{
    BlurViewer() = viewer;
}

CBitmapDisplay* CFotoUnscharf::GetViewer()
{
    return BlurViewer().data();
}

void CFotoUnscharf::Run()
{
    CBitmapDisplay* viewer = BlurViewer().data();
    if (viewer && !viewer->GetWorkingImage()->IsNull()) {
        BlurImage(viewer->GetWorkingImage(), 1.0f);
        viewer->DropCacheDC();
        viewer->SetUpdateFlag();
        viewer->update();
        viewer->SetBlurred(1);
    }
    // Reached also without a viewer or picture, so a job with nothing to blur still ends as done.
    SetDone(1);
}
