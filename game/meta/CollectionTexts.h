// The collection's shipped texts as read, shared by the loader that converts them and the rules that
// check them.
#pragma once

#include <vector>

#include "game/meta/MetaCollection.h"

struct CollectionTexts {
    std::vector<MovementInfo> collections;     // the language's
    std::vector<MovementInfo> englishCollections;
    std::vector<PaintingJsonData> paintings;   // the language's
    CollectionProgressData progress;
};
