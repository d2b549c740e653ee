#pragma once
// The wait cursor through wx's busy cursor; nested scopes count.
#include "platform/seams.h"

namespace orva {

class WxWaitCursor : public IWaitCursor {
public:
    ~WxWaitCursor() override;
    void Begin() override;
    void End() override;
    int Depth() const { return m_depth; }

private:
    int m_depth = 0;
};

}
