#pragma once
// Where a strip too long for one page is cut: the rules alone, on numbers, so they can be checked
// by tables. Lengths run along the direction the pages follow each other (rows or columns).
#include <QRgb>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

// A stretch [first, second) along the strip that something occupies: a picture with its frame and
// caption, or the header's text.
using Span = std::pair<qint64, qint64>;

// The cuts the gaps between occupied stretches offer, in order: the middle row of each gap (its
// first row when odd rows are split, the boundary itself when two stretches touch). Rows before
// the first stretch and after the last (the margins) are no gap; overlapping stretches have none.
std::vector<qint64> GapCuts(std::vector<Span> occupied);

// Where each page ends (exclusive), for a strip `length` long cut into pages of at most
// `pageLength`: the last gap cut within the page's allowed length; where there is none,
// `quietLine(from, to)` chooses a line in [from, to) (the page's last quarter) and the page ends
// after it. The last page ends at `length`.
std::vector<qint64> PageEnds(qint64 length, qint64 pageLength, const std::vector<qint64>& gapCuts,
                             const std::function<qint64(qint64 from, qint64 to)>& quietLine);

// The first line of a page's last quarter: at least one line.
qint64 LastQuarterStart(qint64 pageStart, qint64 pageLength);

// How much a line of pixels varies: the sum over its neighbours of their channels' differences;
// 0 exactly when the line is all one colour.
quint64 LineVariation(const QRgb* pixels, qsizetype count, qsizetype step = 1);

// The line to cut at among lines of these variations: the last of those that vary least, so the
// last all-one-colour line when there is one.
qsizetype QuietestLine(const std::vector<quint64>& variations);
