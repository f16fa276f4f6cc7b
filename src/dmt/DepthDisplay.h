#pragma once
// What the results table needs of the shared graph options: whether results
// are shown against depth below the ground or against absolute level. The
// graph options object answers it; without one, depths are shown.
class DepthDisplay {
public:
    virtual ~DepthDisplay() = default;
    virtual bool isZDepth() const = 0;
};
