/*
 * Checks what initNewVertical fills into a fresh vertical: with no vertical in the site it takes
 * the default firm, otherwise it copies from the vertical last in the list.
 */
#include "site/NewVertical.h"

#include <gtest/gtest.h>

#include "base/AppSettings.h"
#include "base/DMTGlobal.h"
#include "site/SiteTestSupport.h"
#include "site/cls_SITE.h"

namespace {
class NewVerticals : public SiteTest {};

TEST_F(NewVerticals, FirstTakesTheDefaultsLaterOnesCopyTheLastVertical) {
    makeSite("SITE_1", "S");
    cls_SITE site;
    ASSERT_TRUE(site.sOpen("SITE_1"));
    DMTGlobal::gDefaultFirm = "Geo Lab";
    cls_VERTICAL first;
    // The constructor alone already gives today's date and a vZw of 3.0, before initNewVertical
    // runs.
    EXPECT_EQ(first.vDate, DMTGlobal::todayText());
    EXPECT_EQ(first.vZw, 3.0f);
    FS::initNewVertical(first, site);
    EXPECT_EQ(first.vFirm, "Geo Lab");
    EXPECT_EQ(first.vCustomer, "CUSTOMER");
    EXPECT_EQ(first.vJob, "JOB");
    EXPECT_EQ(first.vSite, "SITE");
    // The two verticals differ in firm and vZw, so copying the wrong one would show as F1 or 1.5.
    auto a = std::make_shared<cls_VERTICAL>();
    a->vFirm = "F1";
    a->vZw = 1.5f;
    auto b = std::make_shared<cls_VERTICAL>();
    b->vFirm = "F2";
    b->vCustomer = "C2";
    b->vJob = "J2";
    b->vSite = "S2";
    b->vZw = 2.5f;
    // The test name belongs to one vertical only, so next must keep its empty one.
    b->vTestname = "not copied";
    site.VERTICALS.load(a);
    site.VERTICALS.load(b);
    a->Active = true;  // the current vertical is not the one copied
    cls_VERTICAL next;
    FS::initNewVertical(next, site);
    EXPECT_EQ(next.vFirm, "F2");
    EXPECT_EQ(next.vCustomer, "C2");
    EXPECT_EQ(next.vJob, "J2");
    EXPECT_EQ(next.vSite, "S2");
    EXPECT_EQ(next.vZw, 2.5f);
    EXPECT_EQ(next.vTestname, "");
    DMTGlobal::gDefaultFirm = "FIRM";
}
}  // namespace
