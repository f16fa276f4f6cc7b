#pragma once
// One results page as a window or dialog keeps it: its page options, its
// panels and its own copy of the site's results, whose drawn marks, Z shifts,
// curve styles and common header texts are the page's own. No window uses a
// page another one may replace or release: the graph window, the graph editor
// of the report and every graph dialog each hold their own.
//
// The graph model's steps (DrawManager) work on the process-wide page
// (Global::gGraphOptions, gGraphBoxes, gDataGraph); CurrentPage lends a model
// to them for as long as it lives. The results page (DrawZELK) draws the page
// it is given, the process-wide one only through its entry for that.
#include <memory>

#include "graph/BoxOptions.h"
#include "graph/DataGraph.h"
#include "graph/ResultsGraphOptions.h"

struct ResultsPageModel {
    std::shared_ptr<cls_ResultsGraphOptions> options;
    std::shared_ptr<BoxCollection> boxes;
    std::shared_ptr<cls_DataGraph> data;

    // Page options and results are there: the page can be built and drawn.
    bool exists() const { return options && data; }
    // A copy to edit: own options (the legend shared until rebuilt), own
    // panels (sharing the curves' value vectors), own copies of the verticals.
    ResultsPageModel copy() const;
};

// Makes the model the process-wide page while it lives. Afterwards the model
// holds the page options and panels the steps left (a panel set is replaced
// by every build), and the process-wide page is the one before; a result set
// of the site rebuilt meanwhile stays the process-wide one.
class CurrentPage {
public:
    explicit CurrentPage(ResultsPageModel& model);
    ~CurrentPage();
    CurrentPage(const CurrentPage&) = delete;
    CurrentPage& operator=(const CurrentPage&) = delete;

private:
    ResultsPageModel& model_;
    std::shared_ptr<cls_ResultsGraphOptions> savedOptions_;
    std::shared_ptr<BoxCollection> savedBoxes_;
    std::shared_ptr<cls_DataGraph> savedData_;
};
