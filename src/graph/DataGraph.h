#pragma once
// The results of every vertical of the open site, one result set each in site
// order, with the verticals that the current graph, table or report section
// draws. Selections never reload anything: they move the drawn marks kept on
// each result set (blnGraphVertical) and rebuild colDraw from them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/GraphVertical.h"

using VerticalList = std::vector<std::shared_ptr<GraphVertical>>;

class cls_DataGraph {
public:
    // Best depth range over every vertical of the site (m), as depth and in the
    // elevation frame.
    float bestZTopDepth = 0.0f;
    float bestZTopAbs = 0.0f;
    float bestZBottomDepth = 0.0f;
    float bestZBottomAbs = 0.0f;
    VerticalList colDraw;  // the verticals drawn now, in site order
    // Header texts shared by all drawn verticals; empty where they differ.
    std::string strCommonFirm;
    std::string strCommonCustomer;
    std::string strCommonJob;
    std::string strCommonSite;

    // Takes the result sets of the site's verticals, in site order (their drawn
    // marks as loaded), computes the best depth range and selects the current
    // vertical (1-based index in the site, 0 for none).
    void loadResults(VerticalList verticals, int16_t currentVerticalIndex);

    // Automatic curve style of every vertical, by its index in the site: the
    // style code of the shared page options, the colour sequence of the scales.
    void setAutoStyle();
    // Marks the verticals the shared page options need (all fitting ones on a
    // cross section or superimposed page, else the selected one when it fits)
    // and rebuilds colDraw; a cross section shows up to 12 per page. False
    // without shared page options.
    bool selectVerticalsToPlot();
    // The best depth range in the Z frame of the shared page options.
    float bestZTop() const;
    float bestZBottom() const;

    // Selects the current vertical of the application (Global::gCurrentVerticalIndex,
    // or the index given), or the first one. False when the index lies beyond the list.
    bool setVelmorsSelectedVertical();
    bool setVelmorsSelectedVertical(int16_t currentVerticalIndex);
    // Only vertical i (1-based) is drawn; false when i is outside the list.
    bool selectVerticalIndex(int16_t i);
    void setAllVertsDraw();
    void setAllVertsNotDraw();
    void selectDmtVerts();
    void selectSeimogramVerts();
    // Rebuilds colDraw from the marks (and the selection or the common texts).
    void selectCollection();

    // Report selections: colDraw becomes the verticals a report section covers,
    // by their report switches; the count taken. Marks, selection and common
    // texts stay.
    int16_t selectDmtTabularInterpVerts();
    int16_t selectDmtTabularFieldVerts();
    int16_t selectVsTabularVerts();
    int16_t selectVpTabularVerts();
    int16_t selectVsSeismogramVerts();
    int16_t selectVpSeismogramVerts();

    // A set of copies of the verticals (own drawn marks, Z shifts and curve
    // styles), with the same drawn verticals, selection and common texts.
    std::shared_ptr<cls_DataGraph> copy() const;

    void add(const std::shared_ptr<GraphVertical>& FO) { colAllVerts_.push_back(FO); }
    // Vertical i (1-based) of the whole list; none outside it.
    std::shared_ptr<GraphVertical> item(int16_t i) const;
    std::shared_ptr<GraphVertical> graphItem(int16_t i) const { return item(i); }
    int16_t Count() const { return static_cast<int16_t>(colAllVerts_.size()); }
    const VerticalList& allVerticals() const { return colAllVerts_; }

    // The selected vertical; none right after a load of an empty site. Writing
    // marks it drawn without rebuilding colDraw.
    const std::shared_ptr<GraphVertical>& selectedVertical() const { return selected_; }
    void selectedVertical(const std::shared_ptr<GraphVertical>& sV);

    // Indexes (1-based, ascending) of the drawn verticals, and back: exactly the
    // listed verticals drawn. False when an index lies outside the list (the
    // verticals before it are marked and colDraw is rebuilt all the same).
    std::vector<int16_t> getVertIndexes() const;
    bool setVertIndexes(const std::vector<int16_t>& colI);

    // Whether some drawn vertical has graph data / some vertical has C readings.
    bool checkGraphHasSense() const;
    bool colDrawHasCReading() const;
    // Whether some vertical of the site has report data / a dissipation table
    // chosen for the report.
    bool checkReportHasSense() const;
    bool existsDissipTabs() const;
    // Every DMT test of the site interpreted again with the current options.
    void refreshDMTElabVerticals();

private:
    template <typename Pred>
    int16_t selectForReport(Pred&& takes);

    VerticalList colAllVerts_;
    std::shared_ptr<GraphVertical> selected_;
};
