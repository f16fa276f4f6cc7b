#pragma once
// The results graph window: one results page of the current vertical, or of
// the verticals chosen for it, with the controls that change it around it
// (scales of the depth axis and of the panels, cross-section settings,
// automatic scales and the graph dialogs). A click on the page opens the main
// window's picture menu, whose copy puts the page on the clipboard.
//
// The window keeps its own page. It starts it afresh, from the automatic page
// of the current vertical, the first time it is shown and whenever the change
// flags say the site's data changed (asked at every paint and by the options
// dialog through checkSyncGraph).
#include <QImage>
#include <QWidget>

#include "graph/ResultsPageModel.h"

class QFrame;
class ResultsGraphControls;

class frmGrafici : public QWidget {
    Q_OBJECT
public:
    explicit frmGrafici(QWidget* parent = nullptr);
    ~frmGrafici() override;

    // Starts the page afresh when the site's data changed since it was built.
    Q_INVOKABLE void checkSyncGraph();
    // The page as a picture of the whole results canvas at the results image
    // resolution on the clipboard; false (the clipboard as it was) without a page.
    Q_INVOKABLE bool pictureCopy();
    Q_INVOKABLE void loadStrings();

    // The page shown.
    const ResultsPageModel& page() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void scheduleCheck();
    void initGraph();
    // Places the controls for the window's size; the picture draws the page
    // at its own size when that changes.
    void layoutControls();
    void picDMTGraph_Click(const QPoint& globalPos);

    ResultsGraphControls* controls_;
    QFrame* fraVertical;
    QFrame* fraScalesNormal;
    QFrame* fraScalesProfile;
    QFrame* fraButtons;
    QFrame* fraHorizontal;
    // The surface of the clipboard copy.
    QImage Picture1;
    bool checkPending_ = false;
    bool building_ = false;
    // The last rebuild of the site's results failed: paints stop asking until
    // the window is shown again.
    bool askFailed_ = false;
};
