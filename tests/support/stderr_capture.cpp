/*
 * Points descriptor 2 at a temporary file and keeps a duplicate of the old target for restore.
 */
#include "support/stderr_capture.h"

#include <QFile>

#include <cstdio>

#include <unistd.h>

StderrCapture::StderrCapture()
{
    if (!file_.open())
        return;  // stderr stays as it was; text() says the capture failed
    // Text buffered earlier still belongs to the old target.
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(file_.handle(), 2);
}

StderrCapture::~StderrCapture()
{
    restore();
}

QByteArray StderrCapture::text()
{
    restore();
    QFile reader(file_.fileName());
    return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray("(capture failed)");
}

void StderrCapture::restore()
{
    // Makes a second call, as from the destructor after text(), do nothing.
    if (saved_ < 0)
        return;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
}
