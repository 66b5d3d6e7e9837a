#pragma once

#include "document/strip_document.h"
#include "loading/zone_pictures.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

// The loads of one document, running on worker threads (see zones/zone_loading.h for what they do,
// and where the window shows what they report).
// A child of its document, made on its first load.
class ZoneLoader : public QObject {
    Q_OBJECT

public:
    // The document's loader, made when there is none yet.
    static ZoneLoader& Of(StripDocument& document);
    // The document's loader, nullptr when nothing was ever loaded into it.
    static ZoneLoader* Find(const StripDocument& document);

    explicit ZoneLoader(StripDocument& document);
    ~ZoneLoader() override;  // drops every load and waits for the threads to end

    struct Request {
        int zone;
        QString path;
        QByteArray pastedPng;  // a pasted picture's bytes, kept in the zone
    };
    // How an arrived picture enters the document.
    enum class Landing {
        Step,        // as an undo step; the arrivals of one call merge
        StartState,  // the document starting from there, while nothing else changed it
    };
    void Start(std::vector<Request> requests, const QString& stepName, const QString& statusSuffix, Landing landing);

    // Drops every load, and what their calls would still have reported.
    void CancelAll();
    bool loading() const { return !pending_.empty(); }
    bool loading(int zone) const { return pending_.count(zone) != 0; }

signals:
    // The last load running has ended (its call's report is still to come, as its own event).
    void idle();
    // What the loads say, for the window to show: status field 0's text ("Image: <path> Loaded",
    // "Error - Can't load image <path>", ...), and once every file of a call is done, its failed
    // loads with their reasons, for one message box (not for the start-up's load).
    void statusReported(const QString& text);
    void failuresReported(const QString& text);

private:
    enum class Outcome { Waiting, Loaded, Failed, Dropped };
    struct Item {
        Request request;
        Outcome outcome = Outcome::Waiting;
        QString error;
    };
    struct Batch {
        QString stepName;
        QString statusSuffix;
        Landing landing = Landing::Step;
        int mergeId = -1;
        int waiting = 0;  // items still Waiting
        std::vector<Item> items;  // in the order of the files
    };
    struct Pending {
        quint64 serial;
        int batch;
        int item;
        std::shared_ptr<std::atomic_bool> dropped;  // tells the thread not to read, when not begun
    };

    void Launch(int zone, const Pending& pending, const QString& path);
    void Arrived(int zone, quint64 serial, const ZonePicture& picture);
    // Ends the load of `zone` with `outcome`, whatever else happened to it.
    void Settle(int zone, Outcome outcome, const QString& error = {});
    // Drops the load of `zone` (nothing when it is not loading).
    void Drop(int zone);
    // Reports call `batch` once the window's thread is back in its event loop.
    void ReportLater(int batch);
    void Report(const Batch& batch);
    static QString ShownName(const Request& request);
    // The document changed: a load whose zone another change touched is dropped, and so are the
    // loads of a call whose step was undone.
    void DocumentChanged();
    void Remember();

    StripDocument& document_;
    QThreadPool pool_;
    std::map<int, Pending> pending_;  // by zone: at most one load a zone, the newest
    std::map<int, Batch> batches_;
    int nextBatch_ = 1;
    quint64 nextSerial_ = 1;
    bool applying_ = false;  // the loader itself changes the document
    // The document as last seen, to tell what another change touched.
    DocumentState seen_;
    int seenIndex_ = 0;
    int seenCount_ = 0;
};
