#include "loading/zone_loader.h"

#include "loading/load_limits.h"
#include "imageio/worker_threads.h"
#include "loading/screen_ratio.h"
#include "document/zone_texts.h"

#include <QFutureWatcher>
#include <QUndoStack>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoreApplication>

namespace {

// Whether a zone shows the same picture in both states; its caption does not count, since a load
// keeps the caption.
bool SamePicture(const DocumentZone& a, const DocumentZone& b)
{
    return a.file == b.file && a.size == b.size && a.pastedPng == b.pastedPng &&
           a.thumbnail.cacheKey() == b.thumbnail.cacheKey();
}

}  // namespace

ZoneLoader& ZoneLoader::Of(StripDocument& document)
{
    if (ZoneLoader* loader = Find(document))
        return *loader;
    return *new ZoneLoader(document);
}

ZoneLoader* ZoneLoader::Find(const StripDocument& document)
{
    return document.findChild<ZoneLoader*>(QString(), Qt::FindDirectChildrenOnly);
}

ZoneLoader::ZoneLoader(StripDocument& document)
    : QObject(&document)
    , document_(document)
{
    pool_.setMaxThreadCount(WorkerThreads::CountFor(kMaxZoneLoadsAtOnce));
    connect(&document, &StripDocument::changed, this, &ZoneLoader::DocumentChanged);
    // Opening a project: the pictures still loading belong to the strip it replaces.
    connect(&document, &StripDocument::replacing, this, [this] {
        if (!applying_)
            CancelAll();
    });
}

ZoneLoader::~ZoneLoader()
{
    // Reads not yet begun end at once; the watchers, children of this loader, go with it, so no
    // result is delivered.
    for (auto& [zone, pending] : pending_)
        pending.dropped->store(true);
    pending_.clear();
    pool_.waitForDone();
}

QString ZoneLoader::ShownName(const Request& request)
{
    return request.pastedPng.isEmpty() ? request.path : QCoreApplication::translate("ZoneTexts", kPastedPictureName);
}

void ZoneLoader::Start(std::vector<Request> requests, const QString& stepName, const QString& statusSuffix,
                       Landing landing)
{
    if (requests.empty()) {
        if (!statusSuffix.isEmpty())
            emit statusReported(statusSuffix);
        return;
    }
    if (pending_.empty())
        Remember();  // while nothing loads, the document's changes are not followed
    const int id = nextBatch_++;
    Batch& batch = batches_[id];
    batch.stepName = stepName;
    batch.statusSuffix = statusSuffix;
    batch.landing = landing;
    batch.mergeId = kFirstLoadStepId + id;
    for (Request& request : requests)
        batch.items.push_back({std::move(request), Outcome::Waiting, QString()});
    // Every item counts as waiting until it is launched, so the call cannot end half-way.
    batch.waiting = int(batch.items.size());

    for (int index = 0; index < int(batch.items.size()); ++index) {
        Item& item = batch.items[size_t(index)];
        const int zone = item.request.zone;
        if (zone < 1 || zone > ZoneCount) {
            item.outcome = Outcome::Failed;
            item.error = NoZoneError(zone);
            if (--batch.waiting == 0)
                ReportLater(id);
            continue;
        }
        Drop(zone);  // the newer load of a zone wins
        const Pending pending{nextSerial_++, id, index, std::make_shared<std::atomic_bool>(false)};
        pending_[zone] = pending;
        Launch(zone, pending, item.request.path);
    }
}

void ZoneLoader::Launch(int zone, const Pending& pending, const QString& path)
{
    auto* watcher = new QFutureWatcher<ZonePicture>(this);
    const quint64 serial = pending.serial;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, zone, serial] {
        const ZonePicture picture = watcher->result();
        watcher->deleteLater();
        Arrived(zone, serial, picture);
    });
    const qreal pixelRatio = ScreenPixelRatio();
    watcher->setFuture(QtConcurrent::run(&pool_, [path, pixelRatio, dropped = pending.dropped] {
        if (dropped->load())
            return ZonePicture{QImage(), QSize(), QStringLiteral("No longer wanted")};
        return ReadZonePicture(path, pixelRatio);
    }));
}

void ZoneLoader::Arrived(int zone, quint64 serial, const ZonePicture& picture)
{
    const auto found = pending_.find(zone);
    if (found == pending_.end() || found->second.serial != serial)
        return;  // dropped: a newer load of the zone, or a change of it, came first
    const Batch& batch = batches_.at(found->second.batch);
    const Request request = batch.items[size_t(found->second.item)].request;
    const QString stepName = batch.stepName;
    const int mergeId = batch.mergeId;
    const Landing landing = batch.landing;

    if (!picture.ok()) {
        // The zone keeps everything, its path too: it goes on showing, and the strip goes on
        // using, the picture the user sees.
        emit statusReported(CantLoadText(ShownName(request)));
        Settle(zone, Outcome::Failed, picture.error);
        return;
    }
    Settle(zone, Outcome::Loaded);
    DocumentState after = document_.state();
    PutIntoZone(after, zone, request.path, picture, request.pastedPng);
    applying_ = true;
    if (landing == Landing::StartState && document_.undoStack().count() == 0)
        document_.Reset(after);
    else
        document_.Apply(stepName, after, mergeId);
    applying_ = false;
    Remember();
    emit statusReported(LoadedText(ShownName(request)));
}

void ZoneLoader::Settle(int zone, Outcome outcome, const QString& error)
{
    const auto found = pending_.find(zone);
    if (found == pending_.end())
        return;
    const Pending pending = found->second;
    pending_.erase(found);
    pending.dropped->store(true);  // a read not yet begun is skipped
    Batch& batch = batches_.at(pending.batch);
    Item& item = batch.items[size_t(pending.item)];
    item.outcome = outcome;
    item.error = error;
    if (--batch.waiting == 0)
        ReportLater(pending.batch);
    if (pending_.empty())
        emit idle();
}

void ZoneLoader::Drop(int zone)
{
    Settle(zone, Outcome::Dropped);
}

void ZoneLoader::CancelAll()
{
    std::vector<int> zones;
    for (const auto& [zone, pending] : pending_)
        zones.push_back(zone);
    for (int zone : zones)
        Drop(zone);
    // Nor is anything reported about the strip left behind (its reports may be queued already).
    batches_.clear();
}

void ZoneLoader::ReportLater(int id)
{
    // Its own event: a call may end inside an undo, or inside another call's start, where no
    // message box belongs.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            const auto found = batches_.find(id);
            if (found == batches_.end())
                return;
            const Batch batch = std::move(found->second);
            batches_.erase(found);
            Report(batch);
        },
        Qt::QueuedConnection);
}

void ZoneLoader::Report(const Batch& batch)
{
    QStringList failedNames;
    QStringList failures;
    QString lastText;  // what the last file tried, in the order of the files, said
    for (const Item& item : batch.items) {
        const QString shown = ShownName(item.request);
        if (item.outcome == Outcome::Failed) {
            failedNames << shown;
            failures << LoadFailureLine(shown, item.error);
            lastText = CantLoadText(shown);
        } else if (item.outcome == Outcome::Loaded) {
            lastText = LoadedText(shown);
        }
    }
    // After several files the status bar keeps a failed load in sight (later loads wrote over it),
    // then what the caller adds; a single file's load already said its own.
    if (batch.items.size() > 1 || !batch.statusSuffix.isEmpty()) {
        QString text = lastText;
        if (!failedNames.isEmpty()) {
            text = CantLoadText(failedNames.first());
            if (failedNames.size() > 1)
                text += tr(" and %1 more").arg(failedNames.size() - 1);
        }
        if (!batch.statusSuffix.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + batch.statusSuffix;
        if (!text.isEmpty())
            emit statusReported(text);
    }
    if (!failures.isEmpty() && batch.landing == Landing::Step)
        emit failuresReported(LoadFailuresText(failures));
}

void ZoneLoader::DocumentChanged()
{
    if (applying_ || pending_.empty())
        return;
    const DocumentState& now = document_.state();
    const QUndoStack& stack = document_.undoStack();
    std::vector<int> dropped;
    // Another change of a loading zone (an undo or redo, Delete, a move) is the newer one.
    for (const auto& [zone, pending] : pending_) {
        if (!SamePicture(seen_.zone(zone), now.zone(zone)))
            dropped.push_back(zone);
    }
    // Undoing the step of a call still loading undoes that call: its other loads are dropped too.
    if (stack.count() == seenCount_ && stack.index() < seenIndex_) {
        for (int index = stack.index(); index < seenIndex_; ++index) {
            const int id = stack.command(index)->id();
            for (const auto& [zone, pending] : pending_) {
                if (batches_.at(pending.batch).mergeId == id)
                    dropped.push_back(zone);
            }
        }
    }
    for (int zone : dropped)
        Drop(zone);
    Remember();
}

void ZoneLoader::Remember()
{
    seen_ = document_.state();
    seenIndex_ = document_.undoStack().index();
    seenCount_ = document_.undoStack().count();
}
