/*
 * Works out reordered zone lists on copies, so the caller can compare the result with the old
 * list; zone numbers are checked before they become indexes, which InsertedZones relies on.
 */
#include "document/zone_order.h"

#include <utility>

namespace {

bool ValidZone(int zone)
{
    return zone >= 1 && zone <= ZoneCount;
}

ZoneList InsertedZones(ZoneList zones, int source, int target)
{
    auto at = [&zones](int number) -> DocumentZone& { return zones[size_t(number - 1)]; };
    if (at(source).isFree())
        return zones;
    const DocumentZone moving = std::exchange(at(source), DocumentZone{});
    // Toward the zone just freed, which ends the run at the latest.
    const int step = source > target ? 1 : -1;
    // The search stops at the first free zone, so pictures beyond it do not move.
    int end = target;
    while (!at(end).isFree())
        end += step;
    // Filling from the free end backwards overwrites no picture still to be moved. With A, B, C,
    // D, taking zone 4 to 2 moves C to 4, then B to 3: A, D, B, C.
    for (int number = end; number != target; number -= step)
        at(number) = std::move(at(number - step));
    at(target) = moving;
    return zones;
}

}  // namespace

ZoneList ReorderedZones(const ZoneList& zones, ZoneReorder how, int source, int target)
{
    if (!ValidZone(source) || !ValidZone(target) || source == target)
        return zones;
    ZoneList after = zones;
    DocumentZone& from = after[size_t(source - 1)];
    DocumentZone& to = after[size_t(target - 1)];
    switch (how) {
    case ZoneReorder::Replace: to = std::exchange(from, DocumentZone{}); break;
    case ZoneReorder::Insert: return InsertedZones(zones, source, target);
    case ZoneReorder::Swap: std::swap(from, to); break;
    }
    return after;
}

int MoveTarget(const ZoneList& zones, int zone, int step)
{
    const int neighbour = zone + step;
    if (!ValidZone(zone) || !ValidZone(neighbour) || (step != -1 && step != 1) ||
        zones[size_t(zone - 1)].isFree())
        return 0;
    return neighbour;
}
