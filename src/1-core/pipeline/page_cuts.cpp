/*
 * Divides a length into pages, preferring to cut in gaps between occupied spans and otherwise
 * after a line its caller picks near the page's end. GapCuts makes the ascending cuts that
 * PageEnds searches by bisection; LineVariation scores a line's colour changes and QuietestLine
 * picks the lowest score.
 */
#include "pipeline/page_cuts.h"

#include <algorithm>
#include <cstdlib>

std::vector<qint64> GapCuts(std::vector<Span> occupied)
{
    std::sort(occupied.begin(), occupied.end());
    std::vector<qint64> cuts;
    if (occupied.empty())
        return cuts;
    qint64 reach = occupied.front().second;  // the end of everything occupied so far
    for (size_t k = 1; k < occupied.size(); ++k) {
        const Span& next = occupied[k];
        // Touching spans count as a gap of no width: 0-10 and 10-20 are cut at 10, overlapping
        // ones nowhere.
        if (next.first >= reach)
            cuts.push_back(reach + (next.first - reach) / 2);
        reach = std::max(reach, next.second);
    }
    return cuts;
}

qint64 LastQuarterStart(qint64 pageStart, qint64 pageLength)
{
    return pageStart + pageLength - std::max<qint64>(pageLength / 4, 1);
}

std::vector<qint64> PageEnds(qint64 length, qint64 pageLength, const std::vector<qint64>& gapCuts,
                             const std::function<qint64(qint64 from, qint64 to)>& quietLine)
{
    std::vector<qint64> ends;
    if (pageLength <= 0)
        return {length};
    qint64 start = 0;
    while (length - start > pageLength) {
        const qint64 limit = start + pageLength;
        // The last gap cut that leaves the page at least one line and at most pageLength.
        const auto after = std::upper_bound(gapCuts.begin(), gapCuts.end(), limit);
        qint64 end = 0;
        if (after != gapCuts.begin() && *(after - 1) > start) {
            end = *(after - 1);
        } else {
            const qint64 from = LastQuarterStart(start, pageLength);
            // The cut falls after the chosen line, which stays on this page. Clamping keeps every
            // page from one line to pageLength long, so the loop always advances: a 100-line page
            // starting at 0 ends between 76 and 100.
            end = std::clamp<qint64>(quietLine(from, limit), from, limit - 1) + 1;
        }
        ends.push_back(end);
        start = end;
    }
    ends.push_back(length);
    return ends;
}

quint64 LineVariation(const QRgb* pixels, qsizetype count, qsizetype step)
{
    quint64 sum = 0;
    for (qsizetype i = 1; i < count; ++i) {
        const QRgb a = pixels[(i - 1) * step];
        const QRgb b = pixels[i * step];
        sum += quint64(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)));
    }
    return sum;
}

qsizetype QuietestLine(const std::vector<quint64>& variations)
{
    qsizetype best = 0;
    for (qsizetype i = 1; i < qsizetype(variations.size()); ++i) {
        // Equal scores go to the later line; an empty list gives 0.
        if (variations[size_t(i)] <= variations[size_t(best)])
            best = i;
    }
    return best;
}
