/*
 * Queues pictures and steps together and takes them strictly from the front. The queue has no
 * lock, so add, then and flush belong on one thread; only the spare images are shared with the
 * workers.
 */
#include "report/draw/OrderedPictures.h"

#include "report/draw/PlotPng.h"

namespace Report {
Word::Picture pictureOf(const QImage& image) {
    Word::Picture p;
    p.png = plotPng(image);
    p.pixelWidth = image.width();
    p.pixelHeight = image.height();
    return p;
}

// --- Images -------------------------------------------------------------------------------------

PictureImages::PictureImages(const QImage& picture)
    : size_(picture.size()), dotsX_(picture.dotsPerMeterX()), dotsY_(picture.dotsPerMeterY()) {}

// The job keeps a bare pointer to this object, which must therefore outlive every job made here.
PictureWorkers::Job PictureImages::drawing(std::function<void(QImage&)> draw) {
    return [this, draw = std::move(draw)] {
        QImage image = take();
        draw(image);
        Word::Picture png = pictureOf(image);
        std::lock_guard lock(mutex_);
        spare_.push_back(std::move(image));
        return png;
    };
}

QImage PictureImages::take() {
    QImage image;
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            image = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // Allocated and filled outside the lock, so other workers can take or return images meanwhile.
    if (image.isNull()) {
        image = QImage(size_, QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsX_);
        image.setDotsPerMeterY(dotsY_);
        image.fill(Qt::white);
    }
    return image;
}

// --- Placing in order ---------------------------------------------------------------------------

OrderedPictures::~OrderedPictures() {
    for (auto& w : waiting_)
        if (w.png) w.png->wait();
}

// With 4 threads, a 17th picture first places entries until fewer than 16 pictures wait; steps met
// on the way run but free no slot.
void OrderedPictures::add(PictureWorkers::Job job, Place place) {
    while (pictures_ >= 4 * static_cast<size_t>(workers_.threads())) placeFirst();
    waiting_.push_back({workers_.submit(std::move(job)), std::move(place), {}});
    ++pictures_;
}

void OrderedPictures::then(std::function<void()> step) {
    if (waiting_.empty()) {
        step();
        return;
    }
    waiting_.push_back({std::nullopt, {}, std::move(step)});
}

void OrderedPictures::flush() {
    while (!waiting_.empty()) placeFirst();
}

void OrderedPictures::placeFirst() {
    // Off the queue before it is used: get() rethrows a job's exception and empties the future,
    // which the destructor must not wait on.
    Waiting w = std::move(waiting_.front());
    waiting_.pop_front();
    if (!w.png) {
        w.step();
        return;
    }
    --pictures_;
    w.place(w.png->get());
}
}  // namespace Report
