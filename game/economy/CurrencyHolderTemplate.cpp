/*
 * Assembles a counter's object tree in code and wires the parts into the pointers of its view and
 * resizer. The root carries the background, layout group, size fitter, view, resizer and button;
 * the icon and the amount are its two children. The children's layout elements state the sizes
 * they want, the group and fitter derive the root's width from them, and the resizer caps that
 * width when an amount is too long.
 */
#include "game/economy/CurrencyHolderTemplate.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/TemplateBuilders.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace CurrencyHolderTemplate {

CurrencyHolderView* Build(GameObject* parent, const char* name, const char* iconSprite, Vector2 anchor, Vector2 centre,
                          const Look& look) {
    auto* root = GameObject::Create(name, parent);
    // The maximum width is only a starting size: the fitter below replaces it with the preferred
    // width of the content.
    RectTransform* rect = Place(root, anchor, centre, {look.maxWidth, look.height});
    auto* view = root->AddComponent<CurrencyHolderView>();
    view->rectTransform = rect;
    root->AddComponent<Engine::CanvasGroup>();

    // A radius of half the height makes the ends full half circles, 21 for the default height of
    // 42.
    root->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(look.height / 2));
    auto* background = root->AddComponent<SDFSingleRenderer>();
    auto material = ShaderUtilities::CreateMaterial();
    material->EnableKeyword(ShaderUtilities::Keyword_STROKE);
    material->SetColor(ShaderUtilities::ID_StrokeColor, Hex("#D9A441"));
    material->SetFloat(ShaderUtilities::ID_StrokeWidth, 2);
    background->SetMaterial(material);
    background->SetColor(Hex("#FFFDF8"));
    // The button added at the end sits on this graphic, so it has to catch the taps.
    background->SetRaycastTarget(true);
    view->backgroundRenderer = background;

    auto* layout = root->AddComponent<Engine::HorizontalLayoutGroup>();
    // The default height of 42 gives 9.24, cut to 9, so the horizontal padding is 9 and 15, or 24
    // together.
    const int side = static_cast<int>(look.height * 0.22f);
    layout->SetPadding({side, side + 6, 0, 0});
    layout->SetSpacing(6);
    layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // With expansion off and size control on, the children get the sizes their layout elements ask
    // for and do not share out spare room.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    auto* fitter = root->AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);

    auto* icon = Picture("Icon", root, iconSprite);
    icon->SetPreserveAspect(true);
    auto* iconLayout = icon->GameObject()->AddComponent<Engine::LayoutElement>();
    iconLayout->SetPreferredWidth(look.iconSize);
    iconLayout->SetPreferredHeight(look.iconSize);
    view->iconImage = icon;

    auto* amountObject = GameObject::Create("Amount", root);
    RectTransform::Ensure(amountObject);
    QuenorTMP* amount = Text(amountObject, look.fontSize, Hex("#2B2B2B"), 2);
    // The amount stays on one line, and when the resizer narrows it the font can shrink to 60
    // percent, from 20 down to 12 by default.
    amount->SetEnableWordWrapping(false);
    amount->SetEnableAutoSizing(true);
    amount->SetFontSizeMin(look.fontSize * 0.6f);
    amount->SetFontSizeMax(look.fontSize);
    auto* textLayout = amountObject->AddComponent<Engine::LayoutElement>();
    textLayout->SetPreferredHeight(look.height - 6);
    if (look.minTextWidth > 0) textLayout->SetMinWidth(look.minTextWidth);
    // When components on one object disagree about a layout value, the higher priority wins, so a
    // width the resizer sets here overrides lower-priority ones.
    textLayout->SetLayoutPriority(2);
    view->currencyAmountText = amount;

    auto* resizer = root->AddComponent<CurrencyHolderResizer>();
    // The resizer works on the same rect and layout elements as the layout itself, so its width
    // sum must match the padding and spacing set above.
    resizer->rectTransform = rect;
    resizer->textLayoutElement = textLayout;
    resizer->iconLayoutElement = iconLayout;
    resizer->backgroundLayoutGroup = layout;
    resizer->maxWidth = look.maxWidth;
    view->resizer = resizer;

    view->button = ButtonOn<BaseButtonView>(background);
    return view;
}

}  // namespace CurrencyHolderTemplate
