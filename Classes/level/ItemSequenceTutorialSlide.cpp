#include "Classes/level/ItemSequenceTutorialSlide.h"

#include "Classes/level/ItemsOnLifter.h"

// The same load as the run's lifters carry: four columns of four bales.
void ItemSequenceTutorialSlide::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    ItemsOnLifter(4, 4).draw(gameInterface, node, x, y);
}
