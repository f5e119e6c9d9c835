// The FAQ's code-built templates: the popup ("OstrelFaqPanel"), its section button, article row and
// article text block, in the game's look.
#pragma once

namespace Quenor::Ostrel::FaqTemplates {

inline constexpr const char* SectionButton = "OstrelFaqSectionButton";
inline constexpr const char* ArticleRow = "OstrelFaqArticleRow";
inline constexpr const char* ArticleText = "OstrelFaqArticleText";

// Registers every FAQ template once (later calls do nothing).
void Register();

}  // namespace Quenor::Ostrel::FaqTemplates
