/*
 * Turns a job's counts into one terminal line. Pictures and Rows store their counts under the
 * mutex, then call Show, which writes only when the text differs from shown_. Clear blanks the
 * line and empties shown_, so the next count draws it again.
 */
#include "pictanza-strip/strip_progress.h"
#include "pictanza-strip/strip_texts.h"

#include <unistd.h>

QString StripProgressLine(int picturesDecoded, int picturesTotal, int rowsWritten, int rowsTotal)
{
    // Widened to 64 bits first, as an int product would overflow above 21,474,836 rows. 2 of 3
    // rows gives 66; a total of 0 gives 0.
    const int percent = rowsTotal > 0 ? int(qint64(rowsWritten) * 100 / rowsTotal) : 0;
    return StripText::tr("Decoded %1 of %2 pictures, written %3%")
        .arg(picturesDecoded)
        .arg(picturesTotal)
        .arg(percent);
}

bool StripProgressWanted(std::FILE* stream, bool quiet)
{
    return !quiet && stream && isatty(fileno(stream)) == 1;
}

StripProgress::StripProgress(std::FILE* stream, bool enabled, std::chrono::milliseconds delay)
    : stream_(stream), enabled_(enabled), showFrom_(std::chrono::steady_clock::now() + delay)
{
}

StripProgress::~StripProgress()
{
    Clear();
}

void StripProgress::Pictures(int decoded, int total)
{
    std::lock_guard lock(mutex_);
    picturesDecoded_ = decoded;
    picturesTotal_ = total;
    Show();
}

void StripProgress::Rows(int written, int total)
{
    std::lock_guard lock(mutex_);
    rowsWritten_ = written;
    rowsTotal_ = total;
    Show();
}

void StripProgress::Show()
{
    if (!enabled_ || std::chrono::steady_clock::now() < showFrom_)
        return;
    const QString line = StripProgressLine(picturesDecoded_, picturesTotal_, rowsWritten_, rowsTotal_);
    // Row counts within the same percent give the same text, so they cost no terminal write.
    if (line == shown_)
        return;
    // Spaces cover what a longer line before left behind.
    const QString padding(std::max<qsizetype>(shown_.size() - line.size(), 0), QLatin1Char(' '));
    std::fputs(('\r' + line + padding).toLocal8Bit().constData(), stream_);
    std::fflush(stream_);
    shown_ = line;
}

void StripProgress::Clear()
{
    std::lock_guard lock(mutex_);
    // Also true when disabled, since only Show fills shown_.
    if (shown_.isEmpty())
        return;
    std::fputs(('\r' + QString(shown_.size(), QLatin1Char(' ')) + '\r').toLocal8Bit().constData(), stream_);
    std::fflush(stream_);
    shown_.clear();
}
