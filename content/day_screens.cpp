/*
 * Builds the day view, the classified board and the tutorial from JSON layouts and wires them to
 * the game's components. For the day view and the board, a layout is loaded, its named nodes are
 * looked up and stored in the screen's fields, and click listeners are attached that call back
 * into that screen. The day view also reads its care actions from a separate file, which must
 * cover the four types. A missing node or a bad entry ends the build with a ContentError, so the
 * caller gets a complete set or none.
 */
#include "content/day_screens.h"

#include "content/action_icons.h"
#include "content/make_screen.h"
#include "content/tutorial_overlay.h"
#include "content/ui_kit.h"
#include "content/ui_loader.h"
#include "engine/render/asset_owner.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/classified/classified_panel_base.h"
#include "game/classified/classified_screen.h"
#include "game/core/action_menu_object.h"
#include "game/day/day_screen.h"
#include "game/world/day_total.h"
#include "game/pools/dress_up_ui_pool.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace content {

using namespace engine;

namespace {

// Shared by the ad loop, the ad numbering and the total in adCount, so the three agree. The row
// positions in MakePage are centred for exactly three ads.
constexpr int kAdsPerPage = 3;

// Reads a built node, naming the file it came from when it is missing.
template <class T>
T& NeedIn(GameObject& root, const std::string& path, const std::string& file) {
    try {
        return NeedComponent<T>(root, path);
    } catch (const ContentError& e) {
        // Thrown as a new ContentError with the longer message, so handlers for that type still
        // catch it. Other exception types pass through unchanged.
        throw ContentError(std::string(e.what()) + " (in " + file + ")");
    }
}

// Pages differ only in their index; each one loads the same ad layout once per ad. The ads go into
// thisSubPanel in the order of their panelId.
game::ClassifiedPanelBase* MakePage(Scene& scene, Transform* parent, const std::string& assetsDir, int pageIndex,
                                    game::ClassifiedScreen* board) {
    // Relative on purpose: LoadUiTree takes the directory separately, while the lookups below join
    // the two for their messages.
    const std::string file = "ui/classified_ad.json";
    GameObject* page = MakeNode(scene, parent, "Page" + std::to_string(pageIndex), {}, true);
    auto* base = page->AddComponent<game::ClassifiedPanelBase>();
    for (int i = 0; i < kAdsPerPage; ++i) {
        GameObject* ad = LoadUiTree(scene, &page->transform(), assetsDir, file);
        ad->SetName("Ad" + std::to_string(i));
        // Rows are 124 apart around the page's centre: ads 0, 1 and 2 get 124, 0 and -124.
        ad->GetComponent<RectTransform>()->anchoredPosition = {0, 124.0f * float(1 - i)};
        auto* panel = ad->AddComponent<game::ClassifiedSubPanel>();
        // Ids run on from page to page without gaps: page 2, ad 1 gives 2 * 3 + 1 = 7.
        panel->panelId = pageIndex * kAdsPerPage + i;
        panel->babyName = &NeedIn<Text>(*ad, "Name", assetsDir + "/" + file);
        panel->babyImage = &NeedIn<Image>(*ad, "Frame/Portrait", assetsDir + "/" + file);
        panel->babyReward = &NeedIn<Text>(*ad, "Reward", assetsDir + "/" + file);
        Button& select = NeedIn<Button>(*ad, "Select", assetsDir + "/" + file);
        Button& chosen = NeedIn<Button>(*ad, "Chosen", assetsDir + "/" + file);
        panel->selectGO = &select.gameObject();
        panel->selectedGO = &chosen.gameObject();
        // Both listeners capture plain pointers, so the board and the panel must still exist when
        // a click arrives. The captured panel tells the board which ad was clicked.
        select.onClick.Add(board, std::function<void(Button*)>([board, panel](Button*) { board->OnSelectPanelClick(panel); }));
        chosen.onClick.Add(board, std::function<void(Button*)>([board, panel](Button*) { board->OnUnSelectPanelClick(panel); }));
        base->thisSubPanel.push_back(panel);
    }
    return base;
}

// Fills the board's fields from the layout first, then stocks the pages whose buttons call back
// into it. adCount is an output, written only once the pages are built.
game::ClassifiedScreen* BuildBoard(Scene& scene, Transform* canvas, const std::string& assetsDir, int& adCount) {
    const std::string file = assetsDir + "/ui/classifieds.json";
    GameObject* root = LoadUiTree(scene, canvas, assetsDir, "ui/classifieds.json");
    auto* board = MakeScreen<game::ClassifiedScreen>(*root);
    board->dayText = &NeedIn<Text>(*root, "Base/Masthead", file);
    board->pickCountText = &NeedIn<Text>(*root, "Base/PickCount", file);
    for (int i = 0; i < 4; ++i) {
        auto& marker = NeedIn<RectTransform>(*root, "Base/Markers/Marker" + std::to_string(i), file);
        // The filled image is expected as a child of the marker, so a childless marker stops the
        // build here and never reaches statusBase.
        if (marker.transform().ChildCount() == 0) throw ContentError("content: " + file + ": Marker" + std::to_string(i) + " needs its filled image");
        board->statusBase.push_back(&marker);
    }
    board->baseGo = &Need(*root, "Base");
    board->nextBtnGo = &NeedIn<Button>(*root, "Base/Next", file).gameObject();
    GameObject& scroller = Need(*root, "Base/Scroller");
    auto* view = scroller.AddComponent<ScrollView>();
    view->content = &NeedIn<RectTransform>(scroller, "Content", file);
    view->pagination = &Need(*root, "Base/Pagination").transform();
    // Toggles start right of the pagination object, which moves left as pages are added.
    view->pagination->gameObject().GetComponent<RectTransform>()->anchoredPosition.x = game::ClassifiedScreen::kToggleSpacing;
    board->classifiedScroller = view;

    // Static because the board keeps the template's address, which must outlive this call. The
    // corner radius 13 is half of the 26 side, which makes the dot a full circle.
    static const Template toggle{"Toggle", [](GameObject& o) {
        auto* rt = o.AddComponent<RectTransform>();
        rt->sizeDelta = {26, 26};
        auto* dot = o.AddComponent<Image>();
        dot->color = palette::kPlum;
        dot->cornerRadius = 13;
        o.AddComponent<Button>();
    }};
    board->toggleGO = &toggle;

    // The panel pool the board's view takes its pages from. It adopts the pages placed under it
    // when it starts (hiding them until the first opening) and lends the last adopted first, so
    // the pages go under it last to first and "Page0" is the first lent.
    GameObject* stock = MakeNode(scene, canvas, "ClassifiedPages", {}, true);
    // Counting down changes only the order of creation: Page0 is made last, yet its ads still have
    // panelId 0 to 2.
    for (int k = game::ClassifiedScreen::kPageCount - 1; k >= 0; --k) MakePage(scene, &stock->transform(), assetsDir, k, board);
    stock->AddComponent<game::DressUpUIPool>();
    adCount = game::ClassifiedScreen::kPageCount * kAdsPerPage;
    return board;
}

// The text must match a MiniGameTypeName exactly, capitals included. Anything else, such as
// "rockingchair", gives Empty, which LoadActions treats as an error.
game::MiniGameType TypeNamed(const std::string& name) {
    for (int t = 1; t <= 4; ++t)
        if (name == game::MiniGameTypeName(game::MiniGameType(t))) return game::MiniGameType(t);
    return game::MiniGameType::Empty;
}

// Checks each entry and appends it to miniGameDefArray in file order, then checks the list as a
// whole. The file must have been read before the menu can show any action.
void LoadActions(game::DayScreen& day, AssetOwner& assets, const std::string& assetsDir) {
    const std::string path = assetsDir + "/actions.json";
    std::ifstream in(path);
    if (!in) throw ContentError("content: cannot read " + path);
    // With exceptions switched off, broken JSON comes back as a discarded value, so the test below
    // can report it as a ContentError with the path.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("actions") || !j["actions"].is_array())
        throw ContentError("content: " + path + " must hold an \"actions\" list");
    for (size_t i = 0; i < j["actions"].size(); ++i) {
        const auto& a = j["actions"][i];
        const std::string where = path + ": actions[" + std::to_string(i) + "]";
        if (!a.is_object()) throw ContentError("content: " + where + " must be an object");
        const game::MiniGameType type = TypeNamed(a.value("type", ""));
        if (type == game::MiniGameType::Empty)
            throw ContentError("content: " + where + " needs a type: ShakingToy, SpoonFeeding, RockingChair or BalloonBlow");
        const std::string caption = a.value("caption", "");
        if (caption.empty()) throw ContentError("content: " + where + " needs a caption");
        // A missing colour falls back to white, but a missing icon has no fallback and fails on
        // the next line.
        const TextureId icon = PaintActionIcon(a.value("icon", ""), Color::Hex(a.value("color", "#FFFFFF")));
        if (!icon) throw ContentError("content: " + where + " needs an icon: spoon, rattle, horse or balloon");
        day.miniGameDefArray.push_back({type, assets.Own(icon), caption});
    }
    // The loop above judges entries one at a time and cannot notice an absent one. A list of three
    // valid actions passes it and fails here, with the missing type named.
    for (int t = 1; t <= 4; ++t)
        if (!day.GetDefForType(game::MiniGameType(t)))
            throw ContentError("content: " + path + " has no action for " + game::MiniGameTypeName(game::MiniGameType(t)));
}

// The layout supplies the node, its icon and its caption; the menu component and the button are
// added here, so the JSON needs neither.
game::ActionMenuObject* MenuButton(GameObject& root, const std::string& path, const std::string& file, game::DayScreen* day) {
    GameObject& o = Need(root, path);
    auto* menu = o.AddComponent<game::ActionMenuObject>();
    menu->thisRect = o.GetComponent<RectTransform>();
    menu->miniGameImage = &NeedIn<Image>(o, "Icon", file);
    menu->miniGameName = &NeedIn<Text>(o, "Caption", file);
    auto* button = o.AddComponent<Button>();
    button->onClick.Add(day, std::function<void(Button*)>([day, menu](Button*) { day->ActionClick(menu); }));
    return menu;
}

game::DayScreen* BuildDayScreen(Scene& scene, Transform* canvas, const std::string& assetsDir) {
    const std::string file = assetsDir + "/ui/day_screen.json";
    GameObject* root = LoadUiTree(scene, canvas, assetsDir, "ui/day_screen.json");
    game::DayScreen* day = nullptr;
    // Scene data is set before the screen's creation step reads it (the build defers it).
    day = root->AddComponent<game::DayScreen>();
    day->gameplay.baseGo = &Need(*root, "Base/Gameplay");
    day->gameplay.bottomBtnBaseGo = &Need(*root, "Base/BottomBar");
    day->gameplay.repBtn = &NeedIn<RectTransform>(*root, "Base/RepBtn", file);
    Need(*root, "Base/Gameplay/Today").AddComponent<game::DayTotal>()->totalText = &NeedIn<Text>(*root, "Base/Gameplay/Today/Text", file);
    day->correctAction = MenuButton(*root, "Base/Menu/CorrectAction", file, day);
    day->wrongAction = MenuButton(*root, "Base/Menu/WrongAction", file, day);
    std::vector<Button*> buttons;
    // Collected after both MenuButton calls, so the buttons they added are in the list too and get
    // bound besides their own ActionClick listener.
    root->GetComponentsInChildren<Button>(buttons, true);
    for (Button* b : buttons) day->BindButton(b);
    // The owner of the icon textures is a component on the screen's root, which ties them to that
    // object.
    LoadActions(*day, *root->AddComponent<AssetOwner>(), assetsDir);
    return day;
}

} // namespace

DayScreenSet BuildDayScreens(Scene& scene, Transform* canvas, const std::string& assetsDir) {
    DayScreenSet set;
    // Draw order below the banner: the day view, the board over it, the tutorial.
    set.day = BuildDayScreen(scene, canvas, assetsDir);
    set.board = BuildBoard(scene, canvas, assetsDir, set.adCount);
    BuildTutorialOverlay(scene, canvas, assetsDir);
    return set;
}

} // namespace content
