#pragma once
// The threads that draw a report's pictures: a job draws one picture on an
// image and a canvas of its own and packs it as PNG. With one thread the jobs
// run on the caller's thread as they are given; with more, on a pool of that
// many workers, each job's picture coming back through its future, so that
// the writer places the pictures in the order of the report whatever order
// they are finished in. A job must not reach the user (no prompts): it draws
// what the calling thread prepared for it.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "report/docx/WordDocument.h"

namespace Report {
class PictureWorkers {
public:
    using Job = std::function<Word::Picture()>;

    // threads below 1 count as 1.
    explicit PictureWorkers(unsigned threads);
    // Waits for the jobs given and ends the workers.
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    std::future<Word::Picture> submit(Job job);
    unsigned threads() const { return threads_; }

    // One thread for every processor the process may run on (at least 1).
    static unsigned coreCount();

private:
    void work();

    const unsigned threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Word::Picture()>> jobs_;
    bool ending_ = false;
    std::vector<std::thread> workers_;
};
}  // namespace Report
