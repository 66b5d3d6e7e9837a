#include "loading/screen_ratio.h"

#include <QGuiApplication>

qreal ScreenPixelRatio()
{
    // QGuiApplication's ratio is already the highest of its screens'.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return ratio >= 1.0 ? ratio : 1.0;
}
