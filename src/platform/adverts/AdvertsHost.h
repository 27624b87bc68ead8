#pragma once
// The host's side of the Adverts service: which back-end answers, and the local back-end that
// tests and level data (AdvertAnswers) script. Game code asks isReady() and show() on Adverts.
#include <memory>

#include "platform/adverts/Adverts.h"

namespace platform {

struct AdvertsHost {
    static void setBackend(Adverts& adverts, std::unique_ptr<AdvertBackend> backend) {
        adverts.setBackend(std::move(backend));
    }
    // The local back-end when it is the one in use, else null.
    static LocalAdvertBackend* local(const Adverts& adverts) { return adverts.local_; }
};

}  // namespace platform
