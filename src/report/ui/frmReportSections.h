#pragma once
// The report composer: the graph pages of the report with their preview and
// commands, the table choices and the seismogram choices of every vertical on
// three tabs, and the command that writes the report. The window is a view of
// a ReportComposer: every action goes to the composition, then the controls
// show it again. It rebuilds the composition from the defaults whenever the
// site's data changed since it last looked.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "report/ReportComposer.h"
#include "report/ReportDriver.h"

class DepthDisplay;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class TracePicture;

class frmReportSections : public QWidget {
    Q_OBJECT
public:
    explicit frmReportSections(QWidget* parent = nullptr);
    ~frmReportSections() override;

    // Looks at the report's change flag and rebuilds the composition from the
    // defaults when the data changed.
    Q_INVOKABLE void checkSyncGraph();
    Q_INVOKABLE void loadStrings();

    const ReportComposer& composer() const { return composer_; }

    // Where the report is written (the report document, or a recording one
    // in tests), made for each run with the hidden picture the report's
    // pictures are drawn on and the stored graph pages. Without one the
    // report cannot be written.
    using WriterFactory = std::function<std::unique_ptr<Report::ReportWriter>(
        QImage& picture, const std::vector<ReportGraph>& pages, const DepthDisplay* display)>;
    static WriterFactory writerFactory;

protected:
    bool event(QEvent* event) override;

private:
    void buildGraphTab();
    void buildTablesTab();
    void buildSeismogramsTab();
    void connectControls();
    // Runs an action of the user on the composition, then shows it.
    void act(const std::function<void()>& action);
    void syncView();
    void syncGraphTab();
    void syncChoices();
    void drawPreview();
    void tbsReport_Click();
    void arrangeControls();
    void cmdCreateWord_Click();
    ComposerDialogs dialogs();

    ReportComposer composer_;
    bool syncing_ = false;
    bool checking_ = false;
    bool checkPending_ = false;
    uint64_t drawnCount_ = 0;
    // The hidden picture of the report's pictures.
    QImage Picture1;

    QLabel* lblDescription;
    QPushButton* cmdCreateWord;
    QTabBar* tbsReport;
    QFrame* fraGraph;
    QFrame* fraTabular;
    QFrame* fraSeismograms;
    // Graph tab.
    QCheckBox* chkGraphs;
    QPushButton* cmdDefaultGraphs;
    QLabel* lblAllGraphs;
    QPushButton* cmdReportOptions;
    QFrame* fraButtons;
    QLabel* lblSingleGraph;
    QPushButton* cmdModify;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdMove;
    QFrame* fraPage;
    QPushButton* cmdPageDown;
    QLabel* lblPage;
    QLineEdit* txtPageNumber;
    QPushButton* cmdPageUp;
    TracePicture* picReport;
    // Tables tab.
    QCheckBox* chkTabular;
    QFrame* fraSelection;
    QLabel* lblVertical;
    QListWidget* lstVerticals;
    QPushButton* cmdSetDefaultPrintouts;
    QFrame* fraDMT;
    QLabel* fraDMTCaption;
    QCheckBox* chkDmtTabular;
    QListWidget* lstDMTTab;
    QFrame* fraDissipation;
    QLabel* fraDissipationCaption;
    QCheckBox* chkDissipTab;
    QListWidget* lstDissipationList;
    QFrame* fraVs;
    QLabel* fraVsCaption;
    QCheckBox* chkVsTabular;
    QListWidget* lstVsTab;
    QFrame* fraVp;
    QLabel* fraVpCaption;
    QCheckBox* chkVpTabular;
    // Seismograms tab.
    QCheckBox* chkSeismograms;
    QListWidget* lstSeismograms;
    QCheckBox* chkVsSeismograms;
    QCheckBox* chkVpSeismograms;
};

namespace reportui {
// Puts the composer into the window set of every vertical selected from now on.
void connectReportWindows();
}  // namespace reportui
