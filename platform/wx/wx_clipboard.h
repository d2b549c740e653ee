#pragma once
// The clipboard seam on wxClipboard: plain text, UTF-8 in the program.
#include "platform/seams.h"

namespace orva {

class WxClipboard : public IClipboard {
public:
    bool HasText() const override;
    bool GetText(std::string& utf8) override;
    bool SetText(const std::string& utf8) override;
};

}
