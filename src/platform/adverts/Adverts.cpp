/*
 * Runs advert shows through a replaceable back-end and delivers their results on a later frame. A
 * show passes from the service to the back-end; the local one settles the result at once but
 * queues the callback, and the per-frame update hands out whatever has come due. The service owns
 * the back-end and keeps a second, typed pointer to it while it is the local kind. Level data
 * reaches that back-end through this pointer.
 */
#include "platform/adverts/Adverts.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/adverts/AdvertsHost.h"

namespace platform {

bool LocalAdvertBackend::isReady(std::string_view placement) const {
    auto it = readyByPlacement_.find(placement);
    return it != readyByPlacement_.end() ? it->second : ready;
}

void LocalAdvertBackend::show(std::string_view placement, std::function<void(ShowResult)> done) {
    ShowResult r = result;
    if (auto it = resultByPlacement_.find(placement); it != resultByPlacement_.end()) r = it->second;
    if (!isReady(placement)) r = ShowResult::Failed;
    // The result is already fixed here, so answers scripted later do not change a queued show.
    // Shown at 10.0 with a delay of 2.0, it is due at 12.0, and an update at exactly 12.0 delivers
    // it.
    pending_.push_back({now_ + delaySeconds, r, std::move(done)});
}

void LocalAdvertBackend::update(double unscaledNow) {
    now_ = unscaledNow;
    // Callbacks may show again; collect the due ones first.
    std::vector<Pending> due;
    // The stable partition keeps shows that fall due together in the order they were queued.
    auto split =
        std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now_; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (auto& p : due)
        if (p.done) p.done(p.result);
}

Adverts::Adverts(Runtime& runtime) : runtime_(runtime) {
    auto local = std::make_unique<LocalAdvertBackend>();
    local_ = local.get();
    backend_ = std::move(local);
}

void Adverts::setBackend(std::unique_ptr<AdvertBackend> backend) {
    if (!backend) return;
    // The cast must come before the move, which empties `backend`. Any other kind of back-end
    // leaves local_ null.
    local_ = dynamic_cast<LocalAdvertBackend*>(backend.get());
    backend_ = std::move(backend);
}

bool Adverts::isReady(std::string_view placement) const { return backend_->isReady(placement); }

void Adverts::show(std::string_view placement, ShowOptions options) {
    shown_.emplace_back(placement);
    runtime_.log().verbose("Adverts: show " + std::string(placement));
    // Sets the clock to the present, so the delay counts from this call and not from the last
    // update.
    if (local_) local_->setClock(runtime_.time().unscaledNow());
    backend_->show(placement, [cb = std::move(options.resultCallback)](ShowResult r) {
        if (cb) cb(r);
    });
}

void Adverts::beforeFrameSteps() { backend_->update(runtime_.time().unscaledNow()); }

void AdvertAnswers::onCreate() {
    auto* adverts = runtime().findService<Adverts>();
    LocalAdvertBackend* local = adverts ? AdvertsHost::local(*adverts) : nullptr;
    if (!local) {
        runtime().log().warning("AdvertAnswers: no local advert service to script");
        return;
    }
    local->ready = ready;
    local->result = result;
    local->delaySeconds = delaySeconds;
    for (const auto& a : placements) {
        local->setReady(a.placement, a.ready);
        local->setResult(a.placement, a.result);
    }
}

}  // namespace platform
