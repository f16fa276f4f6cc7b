#pragma once
// The pictures of a report section: drawn and packed by the picture workers,
// placed in the document in the order they were given, with the document
// steps between them (headers, section breaks) kept in that order too. The
// writer's thread goes on reading and preparing while the workers draw; it
// waits only when a few pictures for every worker are waiting already.
#include <QImage>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

#include "report/docx/WordDocument.h"
#include "report/draw/PictureWorkers.h"

namespace Report {
// The PNG picture of an image.
Word::Picture pictureOf(const QImage& image);

// The images the jobs draw on. A job takes a spare image of the report
// picture's size and resolution (or makes a white one), draws on it, packs it
// and gives it back for the next job: the writer's thread never touches the
// pixels. A page image is several megabytes: allocating one for every picture
// would cost the workers more than the drawing. A spare image still shows the
// picture drawn on it last: every drawing of the report clears its whole
// picture first, in its back colour, as it takes it.
class PictureImages {
public:
    // Images like the report picture as it is now.
    explicit PictureImages(const QImage& picture);
    // The job that draws a picture with `draw` and packs it.
    PictureWorkers::Job drawing(std::function<void(QImage&)> draw);

private:
    QImage take();
    const QSize size_;
    const int dotsX_, dotsY_;
    std::mutex mutex_;
    std::vector<QImage> spare_;
};

class OrderedPictures {
public:
    using Place = std::function<void(Word::Picture)>;
    explicit OrderedPictures(PictureWorkers& workers) : workers_(workers) {}
    // Pictures not placed (a section that failed or was stopped) stay out of
    // the document; their jobs end first.
    ~OrderedPictures();
    OrderedPictures(const OrderedPictures&) = delete;
    OrderedPictures& operator=(const OrderedPictures&) = delete;

    // A picture: drawn by the job, then placed.
    void add(PictureWorkers::Job job, Place place);
    // A step of the document that comes after the pictures given before it.
    void then(std::function<void()> step);
    // Places every picture given and takes every step.
    void flush();

private:
    struct Waiting {
        std::optional<std::future<Word::Picture>> png;  // none: a step
        Place place;
        std::function<void()> step;
    };
    void placeFirst();
    PictureWorkers& workers_;
    std::deque<Waiting> waiting_;
    size_t pictures_ = 0;  // of those waiting
};
}  // namespace Report
