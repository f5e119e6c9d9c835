/*
 * Drives the FAQ popup over a canned help centre and compares the requests sent, the panels shown,
 * the contact topic, the events and the log lines. A test changes the canned data or sets an error
 * first and then calls Open, which starts the service and, once that has succeeded, asks for the
 * main page. From there control runs from a section button to the article list, from a row to the
 * rendered article, and from a link inside it to another article. Answers arrive over frames, so a
 * step that sends a request is followed by Settle before its result is read.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLinks.h"
#include "framework/support/FaqHelpCenterArticleRenderer.h"
#include "framework/support/LinkHandler.h"
#include "framework/support/tests/FaqTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Gives the button texts in child order, so a comparison checks the order on the page as well as
// the texts.
std::vector<std::string> Labels(const std::vector<FaqHelpCenterSectionButton*>& buttons) {
    std::vector<std::string> labels;
    for (auto* b : buttons) labels.push_back(b->sectionText->GetText());
    return labels;
}

class FaqLoadingTest : public FaqTest {};

// Neither addition may show: the orphan's category 99 isn't among the categories, and category 30
// has no section to list. The page keeps its three buttons.
TEST_F(FaqLoadingTest, TheMainPageListsSectionsByCategoryAndShowsThePopup) {
    // An orphan section, and a category without sections.
    canned->Data().sections.push_back({301, 99, "Orphan"});
    canned->Data().categories.push_back({30, "Empty"});
    Open();
    EXPECT_EQ(controller->GetInitialisationStatus(), InitialisationStatus::Initialised);
    EXPECT_EQ(completions, 1);
    // The whole list is compared, so a repeated, additional or reordered request fails here.
    EXPECT_EQ(canned->Requests(), (std::vector<std::string>{"Start en-us", "GetCategories en-us", "GetSections en-us"}));
    EXPECT_EQ(Labels(Children<FaqHelpCenterSectionButton>(faq->helpCenterView)),
              (std::vector<std::string>{"How to play", "Hints & boosters", "Progress and devices"}));
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_TRUE(faq->helpCenterScrollView->ActiveInHierarchy());
    EXPECT_FALSE(faq->footerPanel->ActiveSelf());
    EXPECT_EQ(faq->ContactUsTopic(), "Help Center");
    EXPECT_EQ(faq->headerTitle->GetText(), "Help Center");
}

// Section 101 has two articles of its own and gets 1009 as a third. Its author id 404 matches no
// author, so the third row is still listed but has none.
TEST_F(FaqLoadingTest, ASectionListsItsArticlesWithTheirAuthorsAndAnArticleOpensFromItsRow) {
    canned->Data().articles.push_back({1009, "Ghost", "<p>x</p>", 404, std::nullopt});
    canned->Data().sectionArticles[101].push_back(1009);
    Open();
    // Drops the events of the start, so the two counted at the end come from the section click and
    // the article click, in that order.
    service->events.clear();
    Children<FaqHelpCenterSectionButton>(faq->helpCenterView)[0]->GameObject()->GetComponent<FaqClick>()->onClick();
    Settle();
    EXPECT_EQ(canned->Requests().back(), "GetArticlesBySectionId 101 en-us");
    auto rows = Children<FaqHelpCenterArticle>(faq->articleListView);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->GameObject()->Name(), "Article_1001");
    EXPECT_EQ(rows[0]->articleTitleText->GetText(), "Finding words");
    ASSERT_TRUE(rows[0]->Article().author);
    EXPECT_EQ(rows[0]->Article().author->id, 7);
    EXPECT_FALSE(rows[2]->Article().author);
    EXPECT_EQ(faq->sectionTitle->GetText(), "How to play");
    EXPECT_EQ(faq->ContactUsTopic(), "How to play");
    EXPECT_TRUE(faq->footerPanel->ActiveSelf());
    EXPECT_FALSE(faq->emptyListPanel->ActiveSelf());

    const std::size_t requests = canned->Requests().size();
    // No Settle follows, so the panel, the title and the text blocks must be in place when the
    // click handler returns.
    rows[0]->GameObject()->GetComponent<FaqClick>()->onClick();
    EXPECT_EQ(canned->Requests().size(), requests);   // the body came with the list
    EXPECT_TRUE(faq->articleRenderPanel->ActiveSelf());
    EXPECT_EQ(faq->articleTitle->GetText(), "Finding words");
    EXPECT_EQ(faq->ContactUsTopic(), "Finding words");
    auto* renderer = faq->articleRenderPanel->GetComponent<FaqHelpCenterArticleRenderer>();
    EXPECT_EQ(renderer->BlockTexts(), (std::vector<std::string>{"Trace letters next to each other to make a word.",
                                                                "Longer words score <b>more points</b>."}));
    ASSERT_EQ(service->events.size(), 2u);
    EXPECT_EQ(service->events[0].name, "faq_action");
    EXPECT_EQ(service->events[0].params->at(0), (ServiceParam{"topic", std::string("How to play")}));
    EXPECT_EQ(service->events[1].params->at(0), (ServiceParam{"article", std::string("Finding words")}));

    // The topic on show is what reaches the mail callback given to Init, here the title of the
    // open article.
    faq->contactUsButton->onClick();
    EXPECT_EQ(mails, std::vector<std::string>{"Finding words"});
}

// Opens the first article of section 102 from its row, then follows the link in its text to
// article 1001. Unlike a row, the link carries only a key, so the body has to be requested.
TEST_F(FaqLoadingTest, AnInternalLinkFetchesItsArticleWithoutAnEvent) {
    Open();
    faq->LoadArticlesFromSection(102, "Hints & boosters");
    Settle();
    Children<FaqHelpCenterArticle>(faq->articleListView)[0]->OpenArticle();
    // Cleared after the row was opened, as that sends events of its own. Whatever is left at the
    // end would come from the link.
    service->events.clear();
    auto* renderer = faq->articleRenderPanel->GetComponent<FaqHelpCenterArticleRenderer>();
    ASSERT_EQ(renderer->Blocks().size(), 1u);
    auto* text = renderer->Blocks()[0]->GetComponent<Engine::Text>();
    // The text component holds a key for its first link, and the link handler on the panel turns
    // that key into the article to fetch.
    const std::string key = text->LinkKey(0);
    ASSERT_FALSE(key.empty());
    panel->GetComponent<LinkHandler>()->HandleLink(key);
    Settle();
    EXPECT_EQ(canned->Requests().back(), "GetArticle 1001 en-us");
    EXPECT_EQ(faq->articleTitle->GetText(), "Finding words");
    // The title changes with the linked article, but the contact topic stays with the article
    // opened from the list.
    EXPECT_EQ(faq->ContactUsTopic(), "Using hints");
    EXPECT_TRUE(service->events.empty());
}

TEST_F(FaqLoadingTest, BackToTheMainPageReusesItsButtonsWithoutARequest) {
    Open();
    Children<FaqHelpCenterSectionButton>(faq->helpCenterView)[2]->OpenSection();
    Settle();
    EXPECT_TRUE(faq->backButtonContainer->ActiveSelf());
    // Counted after the section's own request, so the comparison below covers the way back alone.
    const std::size_t requests = canned->Requests().size();
    faq->backButtonContainer->GetComponent<FaqClick>()->onClick();
    Settle();
    EXPECT_EQ(canned->Requests().size(), requests);
    EXPECT_TRUE(faq->helpCenterScrollView->ActiveSelf());
    EXPECT_FALSE(faq->articleListPanel->ActiveSelf());
    EXPECT_EQ(faq->ContactUsTopic(), "Help Center");
    // Three and not six: the buttons built at the start are shown again instead of being added a
    // second time.
    EXPECT_EQ(Children<FaqHelpCenterSectionButton>(faq->helpCenterView).size(), 3u);
    EXPECT_FALSE(faq->backButtonContainer->ActiveSelf());
}

// Emptying the canned list for section 201 gives a successful answer with no articles. The list
// panel stays on with the empty panel, and no error is involved.
TEST_F(FaqLoadingTest, AnEmptySectionShowsTheEmptyPanelAndTheFooter) {
    canned->Data().sectionArticles[201].clear();
    Open();
    faq->LoadArticlesFromSection(201, "Progress and devices");
    Settle();
    EXPECT_TRUE(Children<FaqHelpCenterArticle>(faq->articleListView).empty());
    EXPECT_TRUE(faq->emptyListPanel->ActiveSelf());
    EXPECT_TRUE(faq->articleListPanel->ActiveSelf());
    EXPECT_TRUE(faq->footerPanel->ActiveSelf());
}

TEST_F(FaqLoadingTest, ErrorAnswersShowTheErrorPanelAndWriteTheirLines) {
    struct Case {
        const char* operation;
        const char* line;
    } cases[] = {{"GetCategories", "GetCategoriesCallback error."}, {"GetSections", "GetSectionsCallback error."},
                 {"GetArticlesBySectionId", "GetArticlesFromSectionCallback error."}};
    for (const Case& c : cases) {
        // Error and capture both come before Open, because categories and sections are requested
        // while it runs.
        canned->SetError(c.operation, "The help centre answered 500.");
        Engine::Debug::Capture capture;
        Open();
        // Open doesn't ask for articles, so this error shows only once a section is loaded.
        if (std::string(c.operation) == "GetArticlesBySectionId") {
            faq->LoadArticlesFromSection(101, "How to play");
            Settle();
        }
        EXPECT_TRUE(faq->errorPanel->ActiveSelf()) << c.operation;
        EXPECT_TRUE(faq->footerPanel->ActiveSelf()) << c.operation;
        EXPECT_EQ(faq->ContactUsTopic(), "No connection") << c.operation;
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.line)) << c.operation;
        EXPECT_FALSE(capture.Contains("help.lexora.example")) << c.operation;
        canned->SetError(c.operation, "");
        // Open overwrites the panel pointer, so the popup of this row is destroyed before the next
        // row opens another.
        Engine::DestroyImmediate(panel);
        panel = nullptr;
    }
}

// The help centre composes the one mail of a failed start; the controller asks for none.
TEST_F(FaqLoadingTest, AFailedStartLeavesTheMailToTheHelpCentre) {
    canned->SetError("Start", "The help centre could not be reached.");
    Open();
    EXPECT_EQ(controller->GetInitialisationStatus(), InitialisationStatus::Failed);
    EXPECT_TRUE(mails.empty());
    // The completion callback runs for a failed start too. It opens the main page only for the
    // status Initialised, which is why the popup stays transparent.
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
}

// The start itself succeeds, so the status is Initialised and the main page is asked for. The
// error panel then appears without a request for categories or sections.
TEST_F(FaqLoadingTest, AHelpCentreSwitchedOffShowsTheErrorPanel) {
    canned->Data().settings.helpCenterEnabled = false;
    Open();
    EXPECT_EQ(controller->GetInitialisationStatus(), InitialisationStatus::Initialised);
    EXPECT_TRUE(faq->errorPanel->ActiveSelf());
    EXPECT_EQ(canned->Requests(), std::vector<std::string>{"Start en-us"});
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
