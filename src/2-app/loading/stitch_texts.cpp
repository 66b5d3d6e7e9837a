/*
 * Hands ZoneKeptText to the reading pool and returns at once; the text arrives through the future.
 */
#include "loading/stitch_texts.h"

#include "document/document_stitching.h"
#include "loading/reading_pool.h"

#include <QtConcurrent/QtConcurrentRun>

QFuture<QString> FindZoneKeptText(const DocumentState& state, int zone)
{
    return QtConcurrent::run(&ReadingPool(), [state, zone] { return ZoneKeptText(state, zone); });
}
