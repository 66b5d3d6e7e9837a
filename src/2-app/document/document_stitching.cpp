/*
 * Words the outcome of the overlap search for the document's zones. FilledZonePictures gives the
 * search its pictures along with the zone number of each, because the search answers by picture
 * index while the texts name zones. ZoneKeptText runs the search itself; StitchTiesText words a
 * result the caller already has.
 */
#include "document/document_stitching.h"

#include "document/strip_document.h"

#include <QCoreApplication>

ZonePictureList FilledZonePictures(const DocumentState& document)
{
    ZonePictureList list;
    for (int number = 1; number <= ZoneCount; ++number) {
        const DocumentZone& zone = document.zone(number);
        if (zone.isFree())
            continue;
        list.pictures.push_back({zone.file, zone.caption, nullptr, zone.edits});
        // Pushed together with the picture, so both lists share an index: with zones 1 and 3
        // filled, index 1 is zone 3.
        list.zones.push_back(number);
    }
    return list;
}

namespace {

// "rows 97–2231 kept", or empty for a picture that joins nothing.
QString KeptLinesText(const KeptLines& kept, StitchAxis axis)
{
    if (!kept.joined)
        return {};
    const bool rows = axis == StitchAxis::Rows;
    // An empty range is worded apart; first 96 and end 96 would otherwise read "rows 97–96".
    if (kept.end <= kept.first)
        return rows ? QCoreApplication::translate("Stitching", "no rows kept")
                    : QCoreApplication::translate("Stitching", "no columns kept");
    // first counts from 0 and end is exclusive, so only first needs 1 added: 96 and 2231 give
    // "rows 97–2231 kept".
    return (rows ? QCoreApplication::translate("Stitching", "rows %1–%2 kept")
                 : QCoreApplication::translate("Stitching", "columns %1–%2 kept"))
        .arg(kept.first + 1)
        .arg(kept.end);
}

}  // namespace

QString ZoneKeptText(const DocumentState& document, int zone)
{
    // The range test has to precede document.zone(zone), which is reached only with a number from
    // 1 to ZoneCount.
    if (!document.settings.stitch || zone < 1 || zone > ZoneCount || document.zone(zone).isFree())
        return {};
    const ZonePictureList list = FilledZonePictures(document);
    // The whole list is searched even for one zone, since what a picture keeps depends on the
    // others it joins.
    const StitchedPictures stitched = StitchPicturesRemembered(list.pictures, document.settings.orientation);
    for (size_t i = 0; i < list.zones.size() && i < stitched.kept.size(); ++i) {
        if (list.zones[i] == zone)
            return KeptLinesText(stitched.kept[i], stitched.axis);
    }
    return {};
}

QString StitchTiesText(const StitchedPictures& stitched, const std::vector<int>& zones)
{
    QStringList pairs;
    const QString sentence = stitched.axis == StitchAxis::Rows
        ? QCoreApplication::translate("Stitching",
                                      "Zones %1 and %2 match by %3 rows and by %4: the larger overlap is used")
        : QCoreApplication::translate("Stitching",
                                      "Zones %1 and %2 match by %3 columns and by %4: the larger overlap is used");
    for (const StitchTie& tie : stitched.ties) {
        // shot is the index of the later picture of the pair, so 0 has no partner before it. With
        // zones 1, 3 and 4, shot 2 names zones 3 and 4.
        if (tie.shot < 1 || size_t(tie.shot) >= zones.size())
            continue;
        // Each arg fills the lowest marker left, so the calls must stay in the order %1 to %4.
        pairs << sentence.arg(zones[size_t(tie.shot) - 1])
                     .arg(zones[size_t(tie.shot)])
                     .arg(tie.overlap.lines)
                     .arg(tie.overlap.otherLines);
    }
    return pairs.join(QStringLiteral("; "));
}
