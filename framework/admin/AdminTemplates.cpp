/*
 * Builds the admin tools' UI in code and registers each builder under a template name. A builder
 * receives a root object, adds child widgets at fixed coordinates and stores pointers to them in
 * the fields of the component that will drive them, so no lookup by name is needed here. The main
 * panel's builder makes the tabs and passes each to its own builder, and the monitor's builder
 * serves both the tab and the pinned strip. Registration stores the builders without running them,
 * so one template may use another that is registered later.
 */
#include "framework/admin/AdminTemplates.h"

#include <cctype>
#include <string>

#include "architecture/admin/KelvarAdminPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminPanelButton.h"
#include "framework/admin/AdminUi.h"
#include "framework/admin/DevelopmentMonitoringPanel.h"
#include "framework/admin/HomeAdminPanel.h"
#include "framework/admin/MonetizationAdminPanel.h"
#include "framework/admin/RemoteConfigTab.h"
#include "framework/admin/RootAdminPanel.h"
#include "framework/admin/ScreenShotButton.h"
#include "framework/ads/Ads.h"
#include "framework/core/ResourceData.h"

namespace Quenor::Ostrel::AdminTemplates {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using namespace AdminUi;

// The row of tab buttons spans y 150 to 230, so the content starts 20 below it. Moving or
// enlarging those buttons means changing this value too.
constexpr float ContentTop = 250;

// Each tab fills the same content area, so tabs overlap and just one should start shown. The state
// is set before the caller builds the tab's widgets.
GameObject* Tab(GameObject* content, const char* name, bool shown) {
    auto* tab = Engine::GameObject::Create(name, content);
    Fill(tab);
    tab->SetActive(shown);
    return tab;
}

// A caption at the left of a row and the value text beside it.
Engine::Text* Fact(GameObject* parent, const std::string& caption, float y) {
    // Object names are derived from the caption, so captions should differ within one parent. The
    // caption ends at x 390 and the value starts at 400, showing a dash until it is given a text.
    Label(parent, caption + "Caption", caption, {30, y}, {360, 60}, TextSize, DimInk());
    return Label(parent, caption + "Value", "-", {400, y}, {620, 60});
}

// A button whose label shows a state, with its caption before it.
AdminButton* StateButton(GameObject* parent, const std::string& caption, Vector2 at, Engine::Text*& text) {
    // The caption is 200 wide and the button starts 210 to the right. At x 540 the caption ends at
    // 740 and the button covers 750 to 1010.
    Label(parent, caption + "Caption", caption, at, {200, 80}, SmallSize, DimInk());
    AdminButton* button = Button(parent, caption, "-", {at.x + 210, at.y}, {260, 80});
    // Hands back the button's own label through the reference, so writing to that text changes
    // what the button shows. Callers pass a component's field here and have it filled by the same
    // call.
    text = button->label;
    return button;
}

// Makes a selection mark: a bar 10 high along the button's lower edge. The anchors stretch it
// across the button, so it follows any change of the button's width. It starts hidden.
GameObject* Overlay(AdminButton* button) {
    auto* mark = Engine::GameObject::Create("Selected", button->GameObject());
    auto* rect = Engine::RectTransform::Ensure(mark);
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 0));
    rect->SetPivot(Vector2(0.5f, 0));
    rect->SetSizeDelta(Vector2(0, 10));
    mark->AddComponent<Engine::Image>()->SetColor(Accent());
    mark->SetActive(false);
    return mark;
}

void BuildHome(GameObject* tab) {
    auto* home = tab->AddComponent<HomeAdminPanel>();
    float y = 20;
    // Returns the current row and then moves on: 20, 86, 152 and so on. Rows are 60 high at a step
    // of 66, and the order of the calls below is the order on screen. After the ten facts y is
    // 680, which puts the penalty field at 700.
    auto next = [&y] { return (y += 66) - 66; };
    home->userGroupText = Fact(tab, "User group", next());
    home->levelText = Fact(tab, "Level", next());
    home->socialText = Fact(tab, "Social login", next());
    home->advertisingIdText = Fact(tab, "Advertising id", next());
    home->consentText = Fact(tab, "Consent", next());
    home->regionText = Fact(tab, "Region", next());
    home->appVersionText = Fact(tab, "App version", next());
    home->frameworkVersionText = Fact(tab, "Framework", next());
    home->storeText = Fact(tab, "Store", next());
    home->networkText = Fact(tab, "Network", next());
    Label(tab, "PenaltyCaption", "Penalty (0-4)", {30, y + 20}, {360, 64}, TextSize, DimInk());
    home->penaltyField = Input(tab, "Penalty", "level", {400, y + 20}, {200, 64});
    // These two settings restrict the form of the text and not its value: 12 can still be typed,
    // so the range named in the caption is not kept here.
    home->penaltyField->contentType = Engine::InputField::ContentType::IntegerNumber;
    home->penaltyField->characterLimit = 2;
    // Passes the penalty row: y becomes 810, so the two rows of buttons start at 810 and 930.
    y += 130;
    home->logStatusButton = Button(tab, "LogStatus", "LOG STATUS", {30, y}, {480, 100});
    home->mailButton = Button(tab, "Mail", "SUPPORT MAIL", {530, y}, {480, 100});
    home->clearDataButton = Button(tab, "ClearData", "CLEAR DATA", {30, y + 120}, {480, 100});
    home->baitButton = Button(tab, "Bait", "LEAVE ADMIN MODE", {530, y + 120}, {480, 100});
    home->baitButton->image->SetColor(ToggleButton::DisabledColor());
}

void BuildMonetization(GameObject* tab) {
    auto* ads = tab->AddComponent<MonetizationAdminPanel>();
    // State buttons sit in two columns, at x 30 and x 540. Each call returns the button and also
    // fills the text field given as its last argument.
    ads->adsButton = StateButton(tab, "Forced ads", {30, 20}, ads->adsText);
    ads->noAdsButton = StateButton(tab, "No ads", {540, 20}, ads->noAdsText);
    ads->proButton = StateButton(tab, "Pro", {30, 120}, ads->proText);
    ads->purchaseButton = StateButton(tab, "Purchase", {540, 120}, ads->purchaseText);

    Label(tab, "MediationCaption", "Mediation", {30, 230}, {400, 60}, SmallSize, DimInk());
    auto upper = [](std::string s) {
        // The cast to unsigned char is needed because toupper has undefined behaviour for negative
        // values, which a plain char can hold for bytes outside ASCII.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    // The two captions come from the ends of the mediation order, which must therefore have at
    // least one entry. With a single entry both buttons carry the same name.
    ads->primaryButton = Button(tab, "Primary", upper(Ads::MediationOrder.front()), {30, 290}, {313, 90});
    ads->lastButton = Button(tab, "Last", upper(Ads::MediationOrder.back()), {365, 290}, {313, 90});
    ads->bothButton = Button(tab, "Both", "BOTH", {700, 290}, {313, 90});
    // The marks are children of the buttons, so the buttons must exist first. All three start
    // hidden, which leaves no choice marked until one is activated.
    ads->primaryOverlay = Overlay(ads->primaryButton);
    ads->lastOverlay = Overlay(ads->lastButton);
    ads->bothOverlay = Overlay(ads->bothButton);

    ads->adRevenueButton = Button(tab, "AddAdRevenue", "+ AD $", {30, 410}, {220, 80});
    ads->adRevenueText = Label(tab, "AdRevenue", "0", {265, 410}, {240, 80});
    ads->iapRevenueButton = Button(tab, "AddIapRevenue", "+ IAP $", {540, 410}, {220, 80});
    ads->iapRevenueText = Label(tab, "IapRevenue", "0", {775, 410}, {240, 80});
    ads->progressButton = Button(tab, "AddProgress", "LEVEL +1", {30, 510}, {220, 80});
    ads->progressText = Label(tab, "Progress", "0", {265, 510}, {240, 80});
    ads->screenshotSwitch = StateButton(tab, "Screenshot", {540, 510}, ads->screenshotText);

    Label(tab, "BannerCaption", "Banner", {30, 610}, {400, 60}, SmallSize, DimInk());
    ads->bannerHide = Button(tab, "BannerHide", "HIDE", {30, 670}, {235, 80});
    ads->bannerShow = Button(tab, "BannerShow", "SHOW", {280, 670}, {235, 80});
    ads->bannerRequest = Button(tab, "BannerRequest", "REQUEST", {530, 670}, {235, 80});
    ads->bannerDestroy = Button(tab, "BannerDestroy", "DESTROY", {780, 670}, {235, 80});
    Label(tab, "TestCaption", "Test ads and suites", {30, 770}, {400, 60}, SmallSize, DimInk());
    ads->testInter = Button(tab, "TestInter", "INTERSTITIAL", {30, 830}, {485, 80});
    ads->testRewarded = Button(tab, "TestRewarded", "REWARDED", {530, 830}, {485, 80});
    // The suite buttons are kept in a list, and this first one starts with an empty label.
    ads->testSuiteButtons.push_back(Button(tab, "TestSuite0", "", {30, 930}, {235, 80}));

    float y = 1050;
    // Places a small caption with its value 340 to the right, so the column at x 540 has its
    // values from 880 to 1030. The reference to y is read by the call arguments below; the rows
    // step by 60 from 1050 to 1230.
    auto counter = [&](const char* caption, Vector2 at) {
        Label(tab, std::string(caption) + "Caption", caption, at, {330, 56}, SmallSize, DimInk());
        return Label(tab, std::string(caption) + "Value", "0", {at.x + 340, at.y}, {150, 56}, SmallSize);
    };
    ads->interImpressions = counter("Inter shown", {30, y});
    ads->interNoFill = counter("Inter no fill", {540, y});
    ads->interCooldown = counter("Inter cooldown", {30, y + 60});
    ads->interNoConnection = counter("Inter offline", {540, y + 60});
    ads->interLowLevel = counter("Inter low level", {30, y + 120});
    ads->bannerImpressions = counter("Banner shown", {540, y + 120});
    ads->rewardedImpressions = counter("Rewarded shown", {30, y + 180});
    ads->earlyClassText = counter("Early class", {540, y + 180});
}

void BuildRemoteConfig(GameObject* tab) {
    auto* rc = tab->AddComponent<RemoteConfigTab>();
    Label(tab, "OstrelCaption", "OSTREL", {30, 20}, {160, 70}, SmallSize, DimInk());
    rc->ostrelSwitch = Button(tab, "OstrelSwitch", "HIDE", {190, 20}, {160, 70});
    // Keeps the button's own label, so setting this text renames the switch itself.
    rc->ostrelSwitchText = rc->ostrelSwitch->label;
    Label(tab, "UnusedCaption", "UNUSED", {420, 20}, {160, 70}, SmallSize, DimInk());
    rc->unusedSwitch = Button(tab, "UnusedSwitch", "SHOW", {580, 20}, {160, 70});
    rc->unusedSwitchText = rc->unusedSwitch->label;
    rc->dropdown = Choice(tab, "Keys", {30, 110}, {980, 80});
    rc->dropdown->itemFontSize = SmallSize;
    rc->valueField = Input(tab, "Value", "value", {30, 210}, {980, 520});
    // The field is 520 high and meant for long values. Text starts at the top left, wraps at the
    // field's width, and whatever does not fit at the end is cut off.
    rc->valueField->textComponent->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
    rc->valueField->textComponent->SetEnableWordWrapping(true);
    rc->valueField->textComponent->SetOverflowMode(Engine::TextOverflowMode::Truncate);
    rc->fetchButton = Button(tab, "Fetch", "FETCH", {30, 750}, {310, 90});
    rc->defaultsButton = Button(tab, "Defaults", "DEFAULTS", {355, 750}, {310, 90});
    rc->resetButton = Button(tab, "ResetAll", "RESET ALL", {680, 750}, {330, 90});
    Label(tab, "OverridesCaption", "OVERRIDES", {30, 860}, {400, 50}, SmallSize, DimInk());
    // The viewport carries the background, the clipping mask and the scroll component, while its
    // child Rows is the content that moves. Rows outside the 980 x 560 area are clipped by the
    // mask.
    auto* viewport = Engine::GameObject::Create("Overrides", tab);
    Place(viewport, {30, 920}, {980, 560});
    viewport->AddComponent<Engine::Image>()->SetColor(Field());
    viewport->AddComponent<Engine::RectMask2D>();
    auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
    // The list moves vertically and stops at its ends, with no overshoot.
    scroll->SetHorizontal(false);
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    auto* rows = Engine::GameObject::Create("Rows", viewport);
    auto* rowsRect = Engine::RectTransform::Ensure(rows);
    // Anchored and pivoted at the top left, the content grows downwards when its height is set.
    // The height starts at 0 and has to follow the rows for scrolling to work: eight rows of 68
    // take 544 and fit in 560, nine take 612 and do not.
    rowsRect->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    rowsRect->SetPivot(Vector2(0, 1));
    rowsRect->SetSizeDelta(Vector2(980, 0));
    scroll->SetContent(rowsRect);
    rc->rowsParent = rows;
}

// The performance monitor's lines and controls, in the tab (full width) or pinned over the game
// (a compact strip under the top edge, on a see-through backdrop).
void BuildMonitor(GameObject* root, bool pinned) {
    auto* monitor = root->AddComponent<DevelopmentMonitoringPanel>();
    // Both layouts share the code below and differ in these measures. The pinned strip trades line
    // height and font size for covering less of the game.
    const float width = pinned ? 1000 : 990, x = 24, lineHeight = pinned ? 40 : 56, size = pinned ? 24 : SmallSize;
    auto* main = Engine::GameObject::Create("MainContent", root);
    Fill(main);
    monitor->_mainContent = main;
    float y = pinned ? 12 : 24;
    // Adds one line and moves y down by the same height; a height of 0 stands for the default. In
    // the pinned layout eight lines of 40 take y from 12 to 332, and the note's 64 takes it to
    // 396.
    auto line = [&](const char* name, float height = 0) {
        Engine::Text* text = Label(main, name, "", {x, y}, {width - 2 * x, height > 0 ? height : lineHeight}, size);
        y += height > 0 ? height : lineHeight;
        return text;
    };
    monitor->_platformText = line("Platform");
    monitor->_platformText->SetColor(Accent());
    monitor->_platformText->SetBold(true);
    monitor->_cpuText = line("Cpu");
    monitor->_gpuText = line("Gpu");
    monitor->_powerText = line("Power");
    monitor->_batteryText = line("Battery");
    monitor->_thermalText = line("Thermal");
    monitor->_drawCallsText = line("DrawCalls");
    monitor->_frameText = line("Frame");
    monitor->_noteText = line("Note", pinned ? 64 : 96);
    monitor->_noteText->SetColor(DimInk());
    monitor->_noteText->SetFontSize(pinned ? 20 : 24);
    monitor->_noteText->SetEnableWordWrapping(true);
    y += pinned ? 8 : 24;
    const float h = pinned ? 64 : 90;
    // Just one of the two buttons is made, and the pointer to the other is not set here. Code
    // using these fields must allow for the missing one.
    if (pinned) {
        monitor->_unpinButton = Button(main, "Unpin", "UNPIN", {x, y}, {220, h});
    } else {
        monitor->_pinButton = Button(main, "Pin", "PIN", {x, y}, {220, h});
    }
    Label(main, "DurationCaption", "Seconds", {x + 240, y}, {130, h}, size, DimInk());
    monitor->_durationInput = Input(main, "Duration", "30", {x + 370, y}, {130, h});
    monitor->_recordButton = Button(main, "Record", "RECORD", {x + 520, y}, {220, h});
    monitor->_recordButtonLabel = monitor->_recordButton->label;
    // The width is what remains up to the right margin. Pinned, 1000 - 48 - 760 gives 192, so the
    // button runs from 784 to 976, which is 24 short of 1000.
    monitor->_viewRecordingButton = Button(main, "ViewRecording", "VIEW", {x + 760, y}, {width - 2 * x - 760, h});

    // The detail view is a sibling of MainContent over the same area, so either can be switched on
    // or off without affecting the other.
    auto* detail = Engine::GameObject::Create("RecordingDetail", root);
    Fill(detail);
    monitor->_recordingDetailPanel = detail;
    Label(detail, "DetailTitle", "RECORDING", {x, pinned ? 12.0f : 24.0f}, {600, lineHeight}, size, Accent())->SetBold(true);
    monitor->_recordingDetailText = Label(detail, "Summary", "", {x, pinned ? 56.0f : 90.0f}, {width - 2 * x, pinned ? 330.0f : 520.0f}, size);
    monitor->_recordingDetailText->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
    // Reuses the y reached by the main view, so CLOSE takes the same place as the pin or unpin
    // button.
    monitor->_closeRecordingButton = Button(detail, "CloseRecording", "CLOSE", {x, y}, {220, h});
}

void BuildPinnedMonitor(GameObject& root) {
    // The height follows from the pinned layout: its controls start at 404 and end at 468, which
    // leaves 16 below them. Adding a line there means raising 484.
    Place(&root, {20, 110}, {1040, 484});
    auto* back = root.AddComponent<Engine::Image>();
    // The panel's backdrop colour with its own alpha, so the game stays faintly visible behind the
    // readings.
    back->SetColor(Engine::Color(Backdrop().r, Backdrop().g, Backdrop().b, 0.9f));
    back->SetRaycastTarget(true);
    BuildMonitor(&root, true);
}

void BuildPanel(GameObject& root) {
    Fill(&root);
    auto* back = root.AddComponent<Engine::Image>();
    back->SetColor(Backdrop());
    back->SetRaycastTarget(true);   // the game below takes no taps while the panel is open
    auto* panel = root.AddComponent<RootAdminPanel>();
    Label(&root, "Title", "ADMIN", {30, 56}, {400, 80}, 44, Accent())->SetBold(true);
    // The buttons are 240 wide at a step of 260. MONITOR and LIBRARY reuse the last two columns in
    // the title row at y 56.
    panel->_adsButton = Button(&root, "AdsTab", "ADS", {30, 150}, {240, 80});
    panel->_rcButton = Button(&root, "RemoteTab", "REMOTE", {290, 150}, {240, 80});
    panel->_consoleButton = Button(&root, "ConsoleTab", "CONSOLE", {550, 150}, {240, 80});
    panel->_gmButton = Button(&root, "GameTab", "GAME", {810, 150}, {240, 80});
    auto* content = Engine::GameObject::Create("Content", &root);
    Fill(content, 15, ContentTop, 15, 20);
    content->AddComponent<Engine::Image>()->SetColor(Section());
    // Home is the one tab created as shown; the others start inactive in the same area.
    panel->_mainPanel = Tab(content, "Home", true);
    BuildHome(panel->_mainPanel);
    panel->_adsPanel = Tab(content, "Monetization", false);
    BuildMonetization(panel->_adsPanel);
    panel->_rcPanel = Tab(content, "RemoteConfig", false);
    BuildRemoteConfig(panel->_rcPanel);
    panel->_gmHolder = Tab(content, "Game", false);
    // An empty container inside the tab. Keeping it apart from its holder lets the content be
    // handled without touching the object that shows or hides the tab.
    panel->_gmContent = Engine::GameObject::Create("GameContent", panel->_gmHolder);
    Fill(panel->_gmContent);
    panel->_monitorButton = Button(&root, "MonitorTab", "MONITOR", {810, 56}, {240, 80});
    panel->_monitorPanel = Tab(content, "Monitor", false);
    BuildMonitor(panel->_monitorPanel, false);
    panel->_kvButton = Button(&root, "LibraryTab", "LIBRARY", {550, 56}, {240, 80});
    panel->_kvPanel = Tab(content, "Library", false);
    // The template must be registered by the time a panel is built, not by the time this builder
    // is registered, so Register can add it last.
    Engine::Templates::Instantiate(Kelvar::KelvarAdminTemplates::PANEL, panel->_kvPanel);
    // The library tab shows only while some service declares testing hooks.
    auto* checker = panel->_kvButton->GameObject()->AddComponent<Kelvar::AdminEmptyChecker>();
    checker->_mainPanel = panel->_mainPanel;
    checker->_kvPanel = panel->_kvPanel;
    // This field takes the button's image and not the AdminButton itself.
    checker->_kvButton = panel->_kvButton->image;
}

void BuildRow(GameObject& root) {
    // The width matches the Rows container and its viewport in the remote-config tab, so the three
    // need to change together. The key ends at 640, SELECT covers 650 to 840 and the delete button
    // 855 to 965.
    Place(&root, {0, 0}, {980, 68});
    root.AddComponent<Engine::Image>()->SetColor(Section());
    auto* row = root.AddComponent<ModifiedRCValue>();
    row->_text = Label(&root, "Key", "", {20, 4}, {620, 60}, SmallSize);
    row->_selectButton = Button(&root, "Select", "SELECT", {650, 6}, {190, 56});
    row->_deleteButton = Button(&root, "Delete", "X", {855, 6}, {110, 56});
    row->_deleteButton->image->SetColor(ToggleButton::DisabledColor());
}

void BuildButton(GameObject& root) {
    auto* image = root.AddComponent<Engine::Image>();
    image->SetRaycastTarget(true);
    auto* button = root.AddComponent<AdminPanelButton>();
    // AdminPanelButton::Awake reads the image and the start mode, so these fields must be filled
    // before it runs. The sprite is not shown at first but is needed by the first switch to the
    // draggable mode.
    button->_image = image;
    button->_draggableSprite = Engine::Sprites::Get("icon_settings");
    // Unseen until a tester long-presses the strip: a player sees nothing.
    button->startInvisible = true;
}

// A camera on a disc; the disc takes the button's colour (white, or green for a transparent background).
void BuildScreenShotButton(GameObject& root) {
    Engine::RectTransform::Ensure(&root)->SetSizeDelta(Vector2(120, 120));
    auto* image = root.AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprites::Get("icon_camera"));
    image->SetRaycastTarget(true);
    root.AddComponent<ScreenShotButton>()->_image = image;
}

void BuildHeader(GameObject& root) {
    auto* rect = Engine::RectTransform::Ensure(&root);
    rect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 1));
    // Stretched along the top edge with no height of its own, the header is just an anchor line
    // for the items added to it.
    rect->SetSizeDelta(Vector2(0, 0));
    root.AddComponent<HeaderArea>();
}

}  // namespace

void Register() {
    const auto& resources = ResourceData::Require();
    auto add = [](const std::string& name, Engine::Templates::Builder build) {
        // An empty name means the resource data sets no template for that tool, and it is skipped.
        // A name that is already registered keeps its present builder, so a template added earlier
        // takes precedence and running this again does not replace anything added here.
        if (!name.empty() && !Engine::Templates::Exists(name)) Engine::Templates::Register(name, std::move(build));
    };
    add(resources.AdminPanel, &BuildPanel);
    add(resources.AdminPanelButton, &BuildButton);
    add(resources.HeaderArea, &BuildHeader);
    add(resources.ScreenShotButton, &BuildScreenShotButton);
    add(RemoteConfigTab::ROW_TEMPLATE, &BuildRow);
    add(DevelopmentMonitoringPanel::PINNED_TEMPLATE, &BuildPinnedMonitor);
    Kelvar::KelvarAdminTemplates::Register();
}

}  // namespace Quenor::Ostrel::AdminTemplates
