#include "imageio/window_thread_check.h"

#include <QCoreApplication>
#include <QThread>

bool OnWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // By name, not by type: this library has no widgets to link, yet must know a widget program.
    return app && app->inherits("QApplication") && QThread::currentThread() == app->thread();
}

void CheckDecodingOffWindowThread()
{
    Q_ASSERT_X(!OnWindowThread(), "CheckDecodingOffWindowThread", "a picture is decoded on the window's thread");
}
