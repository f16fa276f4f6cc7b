#pragma once
// What the DMT editor's window tests share: the test site opened as the
// program opens it, and the editor's grid as the tests read and click it.
#include <QRect>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "app/ui/SubsystemSetup.h"
#include "app/ui/UiTestSupport.h"
#include "dmt/ui/frmDmt.h"
#include "site/CurrentVertical.h"
#include "site/cls_SITE.h"

class DmtEditorTest : public UiTest {
protected:
    // The test site "SITE_1" copied, opened and made the current site, with
    // the program's subsystems and the DMT editor joined as at start-up.
    static void openTestSite() {
        copyTestSites("site");
        auto site = std::make_shared<cls_SITE>();
        ASSERT_TRUE(site->sOpen("SITE_1"));
        site->Active = true;
        startup::gCurrentSite = site;
        startup::connectSubsystems();
        dmtui::connectDmtEditor();
    }
};

namespace editorgrid {
// What a cell shows; empty where the row has no item there.
inline QString cellText(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}
// A click in the middle of a cell, as a user's.
inline void clickCell(QTableWidget* grid, int row, int col) {
    const QRect r = grid->visualItemRect(grid->item(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}
}  // namespace editorgrid
