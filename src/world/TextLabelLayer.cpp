/*
 * Start writes the order once, so the TextLabel must already be there.
 */
#include "world/TextLabelLayer.h"

#include "platform/render/TextLabel.h"

void TextLabelLayer::Start() { GetComponent<engine::TextLabel>()->SortingOrder = kSortingOrder; }
