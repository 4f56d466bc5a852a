/*
 * Draws a hint's name as bitmap text and compares revisions on each visit, so a changed name is
 * rewritten just before drawing, with no listener to register or remove.
 */
#include "Classes/run/ControlHintLabel.h"

ControlHintLabel* ControlHintLabel::create(ControlHints::Hint hint)
{
    return engine::createAutoreleased<ControlHintLabel>(hint);
}

bool ControlHintLabel::init(ControlHints::Hint hint)
{
    mHint = hint;
    // Taken together with the text, so an unchanged name is not set again.
    mRevision = ControlHints::revision();
    return initWithString(ControlHints::name(hint), "font_white_description.fnt", 0.f,
                          engine::TextHAlignment::eLeft, engine::Vec2());
}

void ControlHintLabel::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform)
{
    if (mRevision != ControlHints::revision()) {
        mRevision = ControlHints::revision();
        setString(ControlHints::name(mHint));
    }
    engine::LabelBMFont::visit(renderer, parentTransform);
}
