// "Faq": the FAQ popup as the help centre opens it, over the canned help centre (no service is
// named in the shipped settings), on a quiet backdrop of the game's deep colour.
#pragma once

namespace Lexora::App {

inline constexpr const char* FaqSceneName = "Faq";

void BuildFaqScene();

}  // namespace Lexora::App
