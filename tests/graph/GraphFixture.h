#pragma once
// Starts every graph model test from the start-up state of the graph globals.
#include "graph/GraphGlobals.h"
#include "support/TestSupport.h"

class GraphTest : public ZelkTest {
protected:
    void SetUp() override {
        ZelkTest::SetUp();
        DMTGlobal::initGraphGlobals();
    }
    void TearDown() override {
        DMTGlobal::initGraphGlobals();
        ZelkTest::TearDown();
    }
};
