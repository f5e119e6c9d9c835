/*
 * Builds the FAQ popup and its repeated pieces from code and registers each builder under a
 * template name. The panel builder puts the controllers on the root, lays out a card with header,
 * footer and a page area, and finally hands the created objects to the components that drive them.
 * Section buttons, article rows and text blocks are separate templates, referred to by name. The
 * small layout helpers at the top are shared by these builders, so a change to one of them moves
 * several parts of the popup.
 */
#include "framework/support/FaqTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/UiBuilders.h"
#include "framework/support/FaqController.h"
#include "framework/support/FaqHelpCenter.h"
#include "framework/support/FaqHelpCenterArticleRenderer.h"
#include "framework/support/FaqLocalizationHandler.h"
#include "framework/support/FaqLooks.h"
#include "framework/support/FaqUIController.h"
#include "framework/support/HelpCenterProvider.h"
#include "framework/support/HtmlTextHandler.h"
#include "framework/support/LinkHandler.h"

namespace Quenor::Ostrel::FaqTemplates {

namespace {

using namespace Engine;

constexpr const char* PanelName = "OstrelFaqPanel";

using UiBuilders::Child;

// Stretched over the parent, inset by left, right, top, bottom.
RectTransform* Fill(RectTransform* r, float left = 0, float right = 0, float top = 0, float bottom = 0) {
    // With the anchors on the parent's corners the offsets are distances from its edges, and the
    // upper right pair must be negative to point inwards. The card's 48, 48, 150, 120 become a
    // minimum of (48, 120) and a maximum of (-48, -150).
    r->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    r->SetPivot(Vector2(0.5f, 0.5f));
    r->SetOffsetMin(Vector2(left, bottom));
    r->SetOffsetMax(Vector2(-right, -top));
    return r;
}

// A band along the top (top = true) or bottom edge, `height` tall, inset from the sides.
RectTransform* Band(RectTransform* r, bool top, float height, float inset = 0, float offset = 0) {
    const float y = top ? 1.0f : 0.0f;
    r->SetAnchors(Vector2(0, y), Vector2(1, y));
    r->SetPivot(Vector2(0.5f, y));
    // The width is relative to the stretched anchors, so an inset of 48 is written as -96. The
    // pivot sits on the same edge as the anchors, which lets the height grow inwards and makes
    // offset the gap to that edge.
    r->SetSizeDelta(Vector2(-2 * inset, height));
    r->SetAnchoredPosition(Vector2(0, top ? -offset : offset));
    return r;
}

using UiBuilders::Panel;

using UiBuilders::Words;

// The column sets its children's width and height. Forced expansion is on for width only, so
// children fill the width but do not share out spare height.
VerticalLayoutGroup* Column(GameObject* go, float spacing, RectOffset padding) {
    auto* layout = go->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetPadding(padding);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    return layout;
}

// A scrolling column: the viewport clips, the content grows with its children.
RectTransform* ScrollColumn(const char* name, RectTransform* parent, float top, float spacing, RectOffset padding) {
    RectTransform* view = Fill(Child(name, parent->GameObject()), 0, 0, top, 0);
    view->GameObject()->AddComponent<RectMask2D>();
    auto* hit = view->GameObject()->AddComponent<Image>();
    hit->SetColor(Color(1, 1, 1, 0));   // takes drags anywhere in the view
    RectTransform* content = Child("Content", view->GameObject());
    // Anchors and pivot lie on the top edge, so the content grows downwards and its first child
    // stays at the top when more are added.
    content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content->SetPivot(Vector2(0.5f, 1));
    content->SetSizeDelta(Vector2(0, 0));
    Column(content->GameObject(), spacing, padding);
    // The height set above is zero; this fitter gives the content the height its children ask for.
    // Without it the scroll view would have no overflow to scroll.
    content->GameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->GameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    return content;
}

// Shared base of the section button and the article row; the label comes back through the out
// parameter so that the caller can style it and connect it. Minimum and preferred height are
// equal, which holds the row at that height inside a column.
void Row(GameObject& root, float height, float size, Text** label) {
    RectTransform::Ensure(&root);
    auto* element = root.AddComponent<LayoutElement>();
    element->SetMinHeight(height);
    element->SetPreferredHeight(height);
    Panel(&root, FaqLooks::Row());
    root.AddComponent<FaqClick>();
    RectTransform* bar = Child("Accent", &root);
    bar->SetAnchors(Vector2(0, 0), Vector2(0, 1));
    bar->SetPivot(Vector2(0, 0.5f));
    // The height is relative to the row: a 150 tall section button gets a bar of 150 - 36 = 114.
    // The bar covers 28 to 40 from the left edge, and the label starts at 64.
    bar->SetSizeDelta(Vector2(12, -36));
    bar->SetAnchoredPosition(Vector2(28, 0));
    bar->GameObject()->AddComponent<Image>()->SetColor(FaqLooks::Accent());
    RectTransform* text = Fill(Child("Label", &root), 64, 40, 0, 0);
    *label = Words(text->GameObject(), size, FaqLooks::Ink());
}

void BuildSectionButton(GameObject& root) {
    Text* label = nullptr;
    Row(root, 150, FaqLooks::RowSize + 12, &label);
    label->SetBold(true);
    root.AddComponent<FaqHelpCenterSectionButton>()->sectionText = label;
}

void BuildArticleRow(GameObject& root) {
    Text* label = nullptr;
    Row(root, 130, FaqLooks::RowSize + 8, &label);
    root.AddComponent<FaqHelpCenterArticle>()->articleTitleText = label;
}

// Sets no height of its own, unlike Row, because the length of a block depends on its text and on
// how it wraps.
void BuildArticleText(GameObject& root) {
    RectTransform::Ensure(&root);
    auto* text = root.AddComponent<Text>();
    text->SetFontSize(FaqLooks::BodySize + 10);
    text->SetColor(FaqLooks::Ink());
    text->SetEnableWordWrapping(true);
    text->SetLineSpacing(1.15f);
    root.AddComponent<FaqHelpCenterArticleText>();
}

// x is both anchor and pivot: 0 ties the button to the left edge and 1 to the right. The sign of
// the 24 shift follows it, so the button moves inwards on either side.
FaqClick* IconButton(const char* name, RectTransform* parent, float x, const char* icon) {
    RectTransform* r = Child(name, parent->GameObject());
    r->SetAnchors(Vector2(x, 0.5f), Vector2(x, 0.5f));
    r->SetPivot(Vector2(x, 0.5f));
    r->SetSizeDelta(Vector2(110, 110));
    r->SetAnchoredPosition(Vector2(x < 0.5f ? 24 : -24, 0));
    auto* image = r->GameObject()->AddComponent<Image>();
    image->SetSprite(Sprites::Get(icon));
    image->SetColor(FaqLooks::HeaderInk());
    return r->GameObject()->AddComponent<FaqClick>();
}

void BuildPanel(GameObject& root) {
    Fill(RectTransform::Ensure(&root));
    auto* group = root.AddComponent<CanvasGroup>();
    root.AddComponent<Image>()->SetColor(FaqLooks::Dim());   // keeps taps off the screen below
    auto* controller = root.AddComponent<FaqController>();
    auto* texts = root.AddComponent<FaqLocalizationHandler>();
    // The table's text is only stored here; nothing is parsed until ReadData runs.
    texts->translationsFile = FaqLocalizationHandler::ShippedTable();
    auto* html = root.AddComponent<HtmlTextHandler>();
    auto* links = root.AddComponent<LinkHandler>();
    auto* provider = root.AddComponent<HelpCenterProvider>();
    auto* ui = root.AddComponent<FaqUIController>();

    RectTransform* card = Fill(Child("Card", &root), 48, 48, 150, 120);
    Panel(card->GameObject(), FaqLooks::Paper(), 1.2f);

    RectTransform* header = Band(Child("Header", card->GameObject()), true, 170);
    Panel(header->GameObject(), FaqLooks::Header(), 1.2f);
    // The side insets of 150 keep a long title clear of the icon buttons, which reach 24 + 110 =
    // 134 in from each edge.
    Text* title = Words(Fill(Child("Title", header->GameObject()), 150, 150, 0, 0)->GameObject(), FaqLooks::TitleSize + 16,
                        FaqLooks::HeaderInk(), HorizontalAlignment::Center);
    title->SetBold(true);
    FaqClick* back = IconButton("Back", header, 0, "icon_back");
    FaqClick* close = IconButton("Close", header, 1, "icon_close");

    RectTransform* footer = Band(Child("Footer", card->GameObject()), false, 190);
    RectTransform* contact = Fill(Child("ContactUs", footer->GameObject()), 120, 120, 30, 40);
    Panel(contact->GameObject(), FaqLooks::Accent(), 1.4f);
    auto* contactClick = contact->GameObject()->AddComponent<FaqClick>();
    Text* contactText = Words(Fill(Child("Label", contact->GameObject()))->GameObject(), FaqLooks::RowSize + 10,
                              FaqLooks::HeaderInk(), HorizontalAlignment::Center);
    contactText->SetBold(true);

    // The insets equal the header's height of 170 and the footer's of 190. A change to either band
    // has to be repeated here, or the page would overlap it or leave a gap.
    RectTransform* page = Fill(Child("Page", card->GameObject()), 0, 0, 170, 190);
    auto* faq = page->GameObject()->AddComponent<FaqHelpCenter>();
    faq->sectionButtonTemplate = SectionButton;
    faq->articleListContentOverviewTemplate = ArticleRow;

    RectTransform* main = Fill(Child("MainPage", page->GameObject()));
    RectTransform* sections = ScrollColumn("Sections", main, 0, 28, RectOffset{40, 40, 40, 40});

    RectTransform* list = Fill(Child("ArticleList", page->GameObject()));
    Text* sectionTitle = Words(Band(Child("SectionTitle", list->GameObject()), true, 120, 48, 20)->GameObject(),
                               FaqLooks::TitleSize + 8, FaqLooks::Header());
    sectionTitle->SetBold(true);
    // The section title ends at 20 + 120 = 140 below the top, so the rows start at 150.
    RectTransform* rows = ScrollColumn("Rows", list, 150, 24, RectOffset{40, 40, 16, 40});
    RectTransform* empty = Band(Child("Empty", list->GameObject()), true, 12, 120, 240);
    empty->GameObject()->AddComponent<Image>()->SetColor(FaqLooks::RowEdge());

    RectTransform* article = Fill(Child("Article", page->GameObject()));
    Text* articleTitle = Words(Band(Child("ArticleTitle", article->GameObject()), true, 150, 48, 20)->GameObject(),
                               FaqLooks::TitleSize + 8, FaqLooks::Header());
    articleTitle->SetBold(true);
    // The vertical positions build on each other: the title ends at 20 + 150 = 170, the rule
    // covers 176 to 182 and the blocks begin at 200. Move them together.
    RectTransform* rule = Band(Child("Rule", article->GameObject()), true, 6, 48, 176);
    rule->GameObject()->AddComponent<Image>()->SetColor(FaqLooks::Accent());
    RectTransform* blocks = ScrollColumn("Blocks", article, 200, 30, RectOffset{48, 48, 10, 48});
    auto* renderer = article->GameObject()->AddComponent<FaqHelpCenterArticleRenderer>();
    renderer->articleRenderTargetGO = blocks->GameObject();

    RectTransform* error = Fill(Child("Error", page->GameObject()), 80, 80, 200, 200);
    Text* errorText = Words(error->GameObject(), FaqLooks::BodySize + 14, FaqLooks::Ink(), HorizontalAlignment::Center);

    // FaqHelpCenter receives plain pointers to objects inside this same panel. A renamed child
    // does no harm here, since nothing in this hookup is looked up by name.
    faq->myHelpCenterPanel = main->GameObject();
    faq->helpCenterScrollView = sections->GameObject()->Parent();
    faq->helpCenterView = sections->GameObject();
    faq->articleListPanel = list->GameObject();
    faq->articleListView = rows->GameObject();
    faq->emptyListPanel = empty->GameObject();
    faq->sectionTitle = sectionTitle;
    faq->articleRenderPanel = article->GameObject();
    faq->articleTitle = articleTitle;
    faq->footerPanel = footer->GameObject();
    faq->contactUsButton = contactClick;
    faq->myHelpCenterFooterContactUsButtonText = contactText;
    faq->backButtonContainer = back->GameObject();
    faq->headerTitle = title;
    faq->errorPanel = error->GameObject();
    faq->errorText = errorText;
    // The main page is the only one of the pages left active, so it is what shows first. The back
    // button stays hidden until there is a page to go back to.
    for (GameObject* hidden : {list->GameObject(), article->GameObject(), error->GameObject(), footer->GameObject(),
                               back->GameObject(), empty->GameObject()})
        hidden->SetActive(false);

    controller->faqLocalizationHandler = texts;
    controller->helpCenterProvider = provider;
    controller->htmlHandler = html;
    controller->linkHandler = links;
    controller->faqHelpCenter = faq;
    controller->faqUIController = ui;
    // FaqUIController gets its FaqHelpCenter from this object during Init and switches the same
    // object on and off, so it must be the one that carries the component.
    ui->_faqHelpCenterGO = page->GameObject();
    controller->articleRenderer = renderer;
    controller->canvasGroup = group;
    // Both handlers keep a raw pointer to a component on the popup's root, which is an ancestor of
    // the two buttons.
    close->onClick = [ui] { ui->CloseButton(); };
    back->onClick = [ui] { ui->BackButton(); };
}

}  // namespace

// A name that already exists is left alone, so a template registered earlier under one of these
// names stays in force.
void Register() {
    auto add = [](const char* name, Templates::Builder build) {
        if (!Templates::Exists(name)) Templates::Register(name, std::move(build));
    };
    add(PanelName, BuildPanel);
    // These names must match what the users ask for: BuildPanel hands SectionButton and ArticleRow
    // to the help centre, while the article renderer has its own constant with the same value as
    // ArticleText.
    add(SectionButton, BuildSectionButton);
    add(ArticleRow, BuildArticleRow);
    add(ArticleText, BuildArticleText);
}

}  // namespace Quenor::Ostrel::FaqTemplates
