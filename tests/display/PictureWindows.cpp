// The pictures of the seismic elaboration, dissipation and inclination
// windows, checked each time the real-display tests check one of these
// windows: each picture is drawn at its size and takes the room it is given.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

#include "acquisition/ui/frmInclination.h"
#include "base/ui/PictureCanvas.h"
#include "display/WindowChecks.h"
#include "canvas/ui/TracePicture.h"
#include "support/Waits.h"

namespace {
const display::AddPictureProbe inclinationPictures([](const QWidget* w) -> std::optional<QSize> {
    const auto* picture = qobject_cast<const InclinationPicture*>(w);
    if (!picture || picture->shown().isNull()) return std::nullopt;
    return picture->shown().size();
});

// The strike grid shows every text whole and is no higher than its rows need;
// the strips under it, drawn once a strike is selected, take the rest.
const display::AddWindowCheck strikes("frmSismElab", [](QWidget* w) {
    auto* grid = w->findChild<QTableWidget*>("Grid");
    ASSERT_TRUE(grid && grid->isVisible());
    ASSERT_GT(grid->rowCount(), 0);
    grid->setCurrentCell(0, 0);
    // The strips are drawn for the strike selected, and the window settles.
    EXPECT_TRUE(waitUntil([w] {
        for (const char* name : {"pic_GRAPH1", "pic_GRAPH2"}) {
            const auto* strip = w->findChild<TracePicture*>(name);
            if (!strip || !strip->isVisible() || strip->isBlank()) return false;
        }
        return true;
    })) << "no strike drawn";
    display::settle(w);
    std::vector<int> shown;
    for (int c = 0; c < grid->columnCount(); ++c) shown.push_back(grid->columnWidth(c));
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        grid->resizeColumnToContents(c);
        EXPECT_LE(grid->columnWidth(c), shown[static_cast<size_t>(c)]) << "column " << c << " cuts its texts";
        grid->setColumnWidth(c, shown[static_cast<size_t>(c)]);
    }
    for (const char* name : {"pic_GRAPH1", "pic_GRAPH2"}) {
        const auto* strip = w->findChild<TracePicture*>(name);
        ASSERT_TRUE(strip && strip->isVisible()) << name;
        EXPECT_FALSE(strip->isBlank()) << name;
        EXPECT_EQ(strip->image().size(), ui::devicePixelSize(*strip)) << name;
        EXPECT_GE(strip->height(), std::min(strip->width() * 45 / 100 - 2, w->height() / 3)) << name;
    }
});

const display::AddWindowCheck dissipation("frmDissipation", [](QWidget* w) {
    const auto* graph = w->findChild<TracePicture*>("picDissGraph");
    ASSERT_TRUE(graph);
    if (!graph->isVisible()) return;
    EXPECT_FALSE(graph->isBlank());
    EXPECT_GT(graph->width(), w->width() / 3);
    EXPECT_GT(graph->height(), w->height() / 2);
});
}  // namespace
