/*
 * Builds a JSON description of planned strips and saves it. PlannedStripJson makes one object for
 * a strip, the caller gathers these in a list, and PlanJson wraps the list in a root object with
 * the format name and version. WritePlanJson turns the whole list into bytes before it hands
 * WriteFileAtomically the callback that writes them.
 */
#include "pipeline/plan_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject RectJson(const QRect& r)
{
    return {{QStringLiteral("x"), r.x()}, {QStringLiteral("y"), r.y()}, {QStringLiteral("width"), r.width()},
            {QStringLiteral("height"), r.height()}};
}

}  // namespace

QJsonObject PlannedStripJson(const StripPlan& plan, const QString& output, const std::vector<QString>& pageFiles)
{
    QJsonObject strip;
    if (!output.isEmpty())
        strip[QStringLiteral("file")] = output;
    strip[QStringLiteral("width")] = plan.layout.width;
    strip[QStringLiteral("height")] = plan.layout.height;
    const CanvasSize& canvas = plan.settings.canvas;
    if (!canvas.isNull())
        strip[QStringLiteral("canvas")] = QJsonObject{{QStringLiteral("width"), canvas.size.width()},
                                                      {QStringLiteral("height"), canvas.size.height()},
                                                      {QStringLiteral("dpi"), canvas.dpi}};
    QJsonArray pages;
    for (size_t p = 0; p < plan.pages.size(); ++p) {
        QJsonObject page = RectJson(plan.pages[p]);
        // pageFiles may be shorter than the pages, or empty: a page past its end gets its
        // rectangle but no "file".
        if (p < pageFiles.size())
            page[QStringLiteral("file")] = pageFiles[p];
        pages.append(page);
    }
    strip[QStringLiteral("pages")] = pages;
    QJsonArray pictures;
    // k counts the drawn pictures; drawn[k] is the index into plan.pictures, while the layout and
    // fileSizes go by k itself. With drawn = {0, 2}, k = 1 takes its name from pictures[2] but its
    // size from fileSizes[1]. fileSizes needs an entry for each k reached.
    for (size_t k = 0; k < plan.drawn.size() && k < plan.layout.positions.size(); ++k) {
        pictures.append(QJsonObject{
            {QStringLiteral("file"), plan.pictures[size_t(plan.drawn[k])].file},
            {QStringLiteral("inStrip"), RectJson(PlacedRect(plan.layout, k))},
            {QStringLiteral("shown"), RectJson(ShownPart(plan.layout, k, plan.fileSizes[k]))},
        });
    }
    strip[QStringLiteral("pictures")] = pictures;
    return strip;
}

QByteArray PlanJson(const std::vector<QJsonObject>& strips)
{
    QJsonArray all;
    for (const QJsonObject& strip : strips)
        all.append(strip);
    const QJsonObject root{{QStringLiteral("format"), QStringLiteral("pictanza-plan")},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("strips"), all}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

SaveResult WritePlanJson(const std::vector<QJsonObject>& strips, const QString& path)
{
    const QByteArray json = PlanJson(strips);
    return WriteFileAtomically(path, [&](QIODevice& out) -> EncodeResult {
        // Both a partial write and the -1 of a failed one differ from the size.
        if (out.write(json) != json.size())
            return EncodeResult(Failure::Of(FailureKind::CannotWrite).said(out.errorString()));
        return EncodeResult();
    });
}
