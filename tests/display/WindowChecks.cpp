/*
 * Walks the widget tree of a shown work window and reports, through gtest expectations, where its
 * geometry, texts or pictures do not match the room they have. Two registries hold the picture
 * probes and the checks of single windows; static objects fill them before the tests run, and the
 * check functions read them later. checkWindow runs the common checks first, then those registered
 * under the window's object name. It measures the sizes of that moment and waits for nothing;
 * settle is the function that waits for layouts.
 */
#include "display/WindowChecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "acquisition/ui/GaugePanel.h"
#include "canvas/ui/TracePicture.h"
#include "support/Waits.h"

namespace display {
namespace {
// How far the visible parts may stay from the window's right and bottom edges:
// the margins of the layouts (a tenth of the window at most), not a strip of
// empty window.
int edgeAllowance(int length) { return std::max(60, length * 12 / 100); }

// Names a widget in failure messages by its chain of containers, with the class name standing in
// for an empty object name. The walk ends below the first top-level window, so the path of a part
// in an MDI work window also runs through that work window and its frame.
QString path(const QWidget* w) {
    QString p = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    for (const QWidget* parent = w->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget())
        p = (parent->objectName().isEmpty() ? QString(parent->metaObject()->className()) : parent->objectName()) +
            "/" + p;
    return p;
}

// Inside an item view, a scroll area or a combo box the platform's own widgets
// scroll and clip as they should.
bool insideScrolledContent(const QWidget* w, const QWidget* window) {
    // The walk starts at the parent, so a scroll area itself is still checked and only its
    // contents are excused. It must stop at the window: the QMdiArea further up is a scroll area
    // too and would excuse every widget.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QTabBar*>(p))
            return true;
    }
    return false;
}

// A blank picture gives no size, so checkPicturesAtSize asks nothing of it.
const AddPictureProbe tracePictures([](const QWidget* w) -> std::optional<QSize> {
    const auto* picture = qobject_cast<const TracePicture*>(w);
    if (!picture || picture->isBlank()) return std::nullopt;
    return picture->image().size();
});

const AddPictureProbe gaugePictures([](const QWidget* w) -> std::optional<QSize> {
    const auto* picture = qobject_cast<const GaugePicture*>(w);
    if (!picture || picture->image().isNull()) return std::nullopt;
    return picture->image().size();
});

// A picture shown in a label is one too.
const AddPictureProbe labelPictures([](const QWidget* w) -> std::optional<QSize> {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->pixmap().isNull()) return std::nullopt;
    // QPixmap::size counts device pixels: a label of 100 x 50 at a ratio of 2 needs a pixmap of
    // 200 x 100.
    return label->pixmap().size();
});
}  // namespace

// The vector is built at the first call, so a static AddPictureProbe in another source file can
// register whichever file's statics are constructed first.
std::vector<PictureProbe>& pictureProbes() {
    static std::vector<PictureProbe> probes;
    return probes;
}

// A multimap, so that several checks can be registered for the same window; all of them run.
std::multimap<std::string, WindowCheck>& windowChecks() {
    static std::multimap<std::string, WindowCheck> checks;
    return checks;
}

// QSize times a factor rounds to the nearest whole pixel: 101 x 51 at a ratio of 1.5 gives 152 x
// 77.
QSize devicePixels(const QWidget* w) { return w->size() * w->devicePixelRatioF(); }

// Settled means three looks in a row equal to the look before, each after 40 ms of events; a
// single change starts the count again. A failed wait does not end the calling test.
void settle(const QWidget* window) {
    QList<QSize> last;
    int stable = 0;
    EXPECT_TRUE(waitUntil([&] {
        // What the window system has sent so far is taken in before each look.
        QGuiApplication::sync();
        QTest::qWait(40);
        QList<QSize> now;
        // A hidden widget is entered with an invalid size, so showing or hiding a part counts as a
        // change too.
        for (const QWidget* w : window->findChildren<QWidget*>())
            now << (w->isVisible() ? w->size() : QSize());
        stable = now == last ? stable + 1 : 0;
        last = now;
        return stable >= 3;
    })) << window->objectName().toStdString()
        << " never settled at its sizes";
}

void checkFillsFrame(QWidget* window) {
    const QString name = window->objectName();
    // The sub-window must be the direct parent. The fatal assertion below leaves only this
    // function, so checkWindow still goes on to the pictures.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr) << name.toStdString() << " is not a window of the main window's frame";
    const QWidget* viewport = sub->mdiArea()->viewport();
    const QRect inViewport(window->mapTo(viewport, QPoint(0, 0)), window->size());
    // A maximised work window: the frame is all its own, but for its title.
    EXPECT_LE(std::abs(inViewport.left()), 8) << name.toStdString();
    // QRect::right is left + width - 1 on both sides. In a viewport 1000 wide (right 999), a
    // window at x 4 and 992 wide ends at 995, which is 4 off and passes.
    EXPECT_LE(std::abs(inViewport.right() - viewport->rect().right()), 8) << name.toStdString();
    EXPECT_LE(std::abs(inViewport.bottom() - viewport->rect().bottom()), 8) << name.toStdString();
    EXPECT_LE(inViewport.top(), 40) << name.toStdString();

    QRect parts;
    // Direct children only, because the geometry of deeper widgets is relative to their own
    // container and cannot be united with these.
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow()) parts |= child->geometry();
    }
    ASSERT_FALSE(parts.isEmpty()) << name.toStdString() << " shows nothing";
    // A window 1000 wide allows 120 pixels, so its parts must reach x 880; one 400 wide gets the
    // minimum of 60 and needs 340.
    EXPECT_GE(parts.right(), window->width() - edgeAllowance(window->width()))
        << name.toStdString() << ": its parts end at x " << parts.right() << " of " << window->width();
    EXPECT_GE(parts.bottom(), window->height() - edgeAllowance(window->height()))
        << name.toStdString() << ": its parts end at y " << parts.bottom() << " of " << window->height();
}

void checkNothingCutOff(QWidget* window) {
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || insideScrolledContent(w, window)) continue;
        const QWidget* parent = w->parentWidget();
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << path(w).toStdString() << " at (" << w->x() << ", " << w->y() << ") " << w->width() << " x "
            << w->height() << " is cut off by its container of " << parent->width() << " x " << parent->height();
        // Text that does not fit is cut off too.
        const bool texted = (qobject_cast<const QLabel*>(w) && qobject_cast<const QLabel*>(w)->pixmap().isNull() &&
                             !qobject_cast<const QLabel*>(w)->wordWrap()) ||
                            qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w);
        // Wrapped labels, labels with a picture and other kinds of widget are held only to the
        // bounds of their container.
        if (!texted) continue;
        const QSize needed = w->minimumSizeHint();
        EXPECT_GE(w->width(), needed.width()) << path(w).toStdString() << " is narrower than its text";
        EXPECT_GE(w->height(), needed.height()) << path(w).toStdString() << " is lower than its text";
    }
}

void checkPicturesAtSize(QWidget* window) {
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        for (const PictureProbe& probe : pictureProbes()) {
            const std::optional<QSize> drawn = probe(w);
            if (!drawn) continue;
            EXPECT_EQ(*drawn, devicePixels(w))
                << path(w).toStdString() << ": its picture is not drawn at its present size";
            // The first probe that gives a size decides for the widget; a widget for which none
            // does passes unchecked.
            break;
        }
    }
}

void checkWindow(QWidget* window) {
    SCOPED_TRACE(window->objectName().toStdString() + " at " + std::to_string(window->width()) + " x " +
                 std::to_string(window->height()));
    checkFillsFrame(window);
    checkPicturesAtSize(window);
    // A name without registered checks gives an empty range, and only the common checks apply.
    const auto [first, last] = windowChecks().equal_range(window->objectName().toStdString());
    for (auto it = first; it != last; ++it) it->second(window);
}
}  // namespace display
