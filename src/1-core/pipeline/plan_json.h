#pragma once
// The plan of a strip written out for scripts: its size (the canvas's, when it has one), its pages
// and, for each picture, where it is drawn and which part of the (edited) picture is shown there.
//
//   {"format": "pictanza-plan", "version": 1,
//    "strips": [{"file": "out.png", "width": 1080, "height": 1350,
//                "canvas": {"width": 1080, "height": 1350, "dpi": 0},
//                "pages": [{"x": 0, "y": 0, "width": 1080, "height": 1350, "file": "out.png"}],
//                "pictures": [{"file": "a.jpg", "inStrip": {"x": 10, "y": 10, "width": 500, "height": 333},
//                              "shown": {"x": 0, "y": 0, "width": 3000, "height": 2000}}, ...]}]}
//
// Rectangles are in pixels of the whole strip (not of its page) and of the edited picture; a
// strip planned without an output has no "file" names. "canvas" is there only with a canvas.
#include "pipeline/atomic_file.h"
#include "pipeline/strip_plan.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <vector>

// One strip of the plan, with the files its pages are saved as (none when planning only).
QJsonObject PlannedStripJson(const StripPlan& plan, const QString& output, const std::vector<QString>& pageFiles);

// The whole document of these strips.
QByteArray PlanJson(const std::vector<QJsonObject>& strips);

SaveResult WritePlanJson(const std::vector<QJsonObject>& strips, const QString& path);
