/*
 * Plans in one pass over the paths: a zone cursor moves only forward, so no zone is planned twice,
 * and each path ends in the plan, the no-zone list or a count.
 */
#include "zones/zone_placement.h"

namespace {

// The zone after `zone` for the next file, or 0 when there is none.
int NextZoneAfter(const PlacementRequest& request, int zone)
{
    for (int next = zone + 1; next <= ZoneCount; ++next) {
        if (request.next == NextZone::Following || !request.filled(next))
            return next;
    }
    return 0;
}

}  // namespace

FilePlacement PlaceFiles(const PlacementRequest& request)
{
    FilePlacement placement;
    const bool several = request.paths.size() > 1;
    bool askAgain = request.confirm;
    bool cancelled = false;
    // A first zone out of range counts as 0, which sends every path to noZone without a question.
    int zone = request.first >= 1 && request.first <= ZoneCount ? request.first : 0;
    for (const QString& path : request.paths) {
        if (cancelled) {
            ++placement.cancelled;
            continue;
        }
        if (zone == 0) {
            placement.noZone << path;
            continue;
        }
        const int target = zone;
        // Advanced before the question, so a No at zone 3 under Following still sends the next
        // file to 4.
        zone = NextZoneAfter(request, zone);
        if (askAgain && request.filled(target)) {
            // Here break goes on to the push_back below, while continue skips to the next path.
            switch (request.ask(target, several)) {
            case OverwriteAnswer::Yes:
                break;
            case OverwriteAnswer::YesToAll:
                askAgain = false;
                break;
            case OverwriteAnswer::No:
                ++placement.declined;
                continue;
            case OverwriteAnswer::Cancel:
                cancelled = true;
                ++placement.cancelled;
                continue;
            }
        }
        placement.files.push_back({target, path});
    }
    return placement;
}
