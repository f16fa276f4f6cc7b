/*
 * Starts jobs in the order given, on a pool or, with one thread, inside submit itself. Either way
 * a packaged task carries the picture or the job's exception into the future.
 */
#include "report/draw/PictureWorkers.h"

#include <algorithm>

#include "base/ProcessorCount.h"

namespace Report {
PictureWorkers::PictureWorkers(unsigned threads) : threads_(std::max(1u, threads)) {
    if (threads_ == 1) return;
    workers_.reserve(threads_);
    for (unsigned i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
}

PictureWorkers::~PictureWorkers() {
    {
        // Set under the lock, or a worker that has just found nothing to do could miss the wake-up
        // and sleep on, hanging the join.
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

unsigned PictureWorkers::coreCount() { return Global::usableProcessorCount(); }

std::future<Word::Picture> PictureWorkers::submit(Job job) {
    std::packaged_task<Word::Picture()> task(std::move(job));
    auto picture = task.get_future();
    if (workers_.empty()) {
        task();
        return picture;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    return picture;
}

void PictureWorkers::work() {
    while (true) {
        std::packaged_task<Word::Picture()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            // Jobs given before the end are still drawn: their futures wait for them.
            if (jobs_.empty()) return;
            task = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run with the lock released, so the other workers can take jobs meanwhile.
        task();
    }
}
}  // namespace Report
