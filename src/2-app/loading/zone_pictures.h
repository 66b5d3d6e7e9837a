#pragma once

#include "document/strip_document.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Reading the pictures of zones: the thumbnail and size every zone load, project and test reads
// through one place, off the window's thread.

// What reading a picture for a zone gives: its thumbnail and full size, or why it cannot be had.
struct ZonePicture {
    QImage thumbnail;
    QSize fullSize;
    QString error;  // empty when the picture was read
    bool ok() const { return error.isEmpty(); }
};

// Reads a zone's picture on the calling thread: the one place that asks the thumbnail loader. The
// thumbnail has `pixelRatio` device pixels a logical pixel (ScreenPixelRatio(), read on the window's
// thread: the screens are the window's to ask).
ZonePicture ReadZonePicture(const QString& path, qreal pixelRatio = 1.0);

// Puts a read picture into zone `zone` of `state`: the path, the full size and the thumbnail (the
// caption stays, the edits made for the picture that was there go). A picture that failed changes
// nothing.
void PutIntoZone(DocumentState& state, int zone, const QString& path, const ZonePicture& picture,
                 const QByteArray& pastedPng = {});

// Why a load into `zone` fails when there is no such zone: "There is no zone N".
QString NoZoneError(int zone);

// Why a pasted picture cannot be loaded when its bytes could not be kept in a file.
QString PastedFileError();

// The result of a load done at once.
struct ZoneLoadResult {
    QString error;  // why the picture could not be loaded; empty when it was
    bool ok() const { return error.isEmpty(); }
};

// Loads at once into a copy of the document's state, with no status text: for building a document
// in one go (tests, the benchmark's loads one after the other). The picture is read on a reading
// thread (never the window's) while the calling thread waits for it.
ZoneLoadResult LoadIntoZone(DocumentState& state, int zone, const QString& path);
ZoneLoadResult LoadPastedIntoZone(DocumentState& state, int zone, const QByteArray& png);

// Test seam: called on the loading thread with each path before its picture is read, so a test
// can hold one file back. Empty to remove it.
void SetZoneReadHook(std::function<void(const QString& path)> hook);
