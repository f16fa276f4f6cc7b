#include "support/ReportFace.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

namespace {
class ReportFace : public ::testing::Environment {
public:
    void SetUp() override {
        // Asked for as the pictures ask for it: a sans-serif face, plain and
        // bold. A failure here fails the run of every test, which still runs.
        for (const QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
            QFont font("Arial");
            font.setStyleHint(QFont::SansSerif);
            font.setWeight(weight);
            // The family without the foundry Qt adds where several make one.
            const std::string face = QFontInfo(font).family().section(" [", 0, 0).toStdString();
            EXPECT_EQ(face, kReportFace)
                << "\"Arial\" resolves to \"" << face << "\", not to " << kReportFace
                << ", the face of Arial's metrics that the pages are laid out for: run tools/install-deps, "
                   "which installs it (fonts-liberation).";
        }
    }
};
}  // namespace

void requireTheReportFace() { ::testing::AddGlobalTestEnvironment(new ReportFace); }
