#pragma once

#include "Classes/run/ControlHints.h"
#include "engine/scene/LabelBMFont.h"

// A hint's name written small beside a button, rewritten when the host names it anew.
class ControlHintLabel : public engine::LabelBMFont {
public:
    // Null when the font cannot be read.
    static ControlHintLabel* create(ControlHints::Hint hint);
    bool init(ControlHints::Hint hint);

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

private:
    ControlHints::Hint mHint = ControlHints::ePowerUp;
    unsigned mRevision = 0;
};
