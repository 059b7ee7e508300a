// The cross-promotion request and picture download against a real HTTP server on the loopback
// address: what is logged for each outcome (and only with isLogEnabled), the caps, the refused
// redirects and paths, and a request let go at once when its routine dies.
#include "support/loopback_server.h"
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/net/http.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "game/services/cross_promotion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace {

using support::LoopbackServer;
using support::Reply;

// A 24-bit BMP of w x h pixels, all one colour.
std::string Bmp(int w, int h) {
    // BMP rows are padded to a multiple of four bytes: for w = 3, (9 + 3) / 4 * 4 gives 12, and
    // for w = 2049 the 6147 bytes of pixels become 6148.
    const int row = (w * 3 + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header and the 40-byte info header, so Bmp(3, 2) is 54 +
    // 12 * 2 = 78 bytes long.
    const uint32_t size = 54 + uint32_t(row) * uint32_t(h);
    // Starting from zeros leaves the header fields that are not written below at 0; for the
    // compression field that means plain, uncompressed pixels.
    std::string b(size, '\0');
    // The format is little-endian, so the bytes are placed by shifting, whatever the byte order of
    // the machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    // Offset 10 tells a reader where the pixels begin, and offset 14 how long the info header is;
    // both must agree with the 54 used for the size.
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    // The plane count and the bits per pixel are 16-bit fields, but both values fit in the low
    // byte and the high byte is already 0.
    b[26] = 1;
    b[28] = 24;
    for (size_t i = 54; i < b.size(); ++i) b[i] = char(0x80);
    return b;
}

// Constants of one source file are initialised in the order they stand in, so this must stay above
// kPromoPath, which is built from it.
const std::string kAppId = engine::Application::Identifier();
// A loaded machine may be slow to carry even a loopback reply: the waits below, and the client's
// own time-outs, are bounded far past any real delay. Only the stalled reply's case shortens the
// request's time-out, to see it end.
constexpr float kPatientSeconds = 60.0f;
// Longer than kPatientSeconds, so a request that does run into its own time-out can still end and
// be logged before the wait gives up.
constexpr auto kWaitLimit = std::chrono::seconds(90);
const std::string kPromoPath = "/api/v1/getpromo/" + kAppId;

// The raw pointers belong to the scene's objects: they are null until Make runs and must not be
// used once the scene is cleared. The server is declared after the harness, so it is destroyed
// first.
class CrossPromo : public testing::Test {
protected:
    // The panel as the scene has it: the component on an active root, the panel below it.
    void Make(const std::string& host, bool logs = true) {
        engine::GameObject* root = h.scene.CreateObject("CrossPromotion");
        panel = h.scene.CreateObject("Panel", &root->transform());
        engine::GameObject* image = h.scene.CreateObject("GameImage", &panel->transform());
        engine::GameObject* name = h.scene.CreateObject("GameName", &panel->transform());
        engine::GameObject* back = h.scene.CreateObject("Back", &panel->transform());
        backButton = back->AddComponent<engine::Button>();
        playButton = h.scene.CreateObject("PlayNow", &panel->transform())->AddComponent<engine::Button>();
        promo = root->AddComponent<game::CrossPromotion>();
        promo->parentObject = panel;
        promo->gameImage = image->AddComponent<engine::RawImage>();
        promo->txtGameName = name->AddComponent<engine::Text>();
        promo->gameName = "Tiny Bakery";
        // The component puts the app identifier straight after this address, which is how the
        // request comes to ask for kPromoPath; the slash at the end is needed.
        promo->baseURL = host + "/api/v1/getpromo/";
        promo->imageURL = host + "/upload/";
        promo->isLogEnabled = logs;
        // The component sends its request from its start step in the first frame, not when it is
        // added, so a test can still change these fields between Make and that frame.
        promo->connectTimeout = kPatientSeconds;
        promo->requestTimeout = kPatientSeconds;
    }
    // Frames, with the wall clock moving, until `done` holds or the wait's limit passes.
    template <class Done>
    void RunUntil(Done done) {
        // The condition is tested before the first frame, so nothing runs if it holds already.
        // Nothing is returned on reaching the limit, so callers check the outcome themselves.
        const auto end = std::chrono::steady_clock::now() + kWaitLimit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            h.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Frames, with the wall clock moving, until a cross-promotion line is logged (bounded).
    std::string NextPromoLine(int after = 0) {
        // `after` is the number of cross-promotion lines to pass over, counted from the start of
        // the log and not from the last call: 0 is the app identifier's line, 1 the reply's, 2 a
        // picture's. At the limit this placeholder is returned, and it then shows up in the
        // caller's failed expectation.
        std::string found = "(nothing logged)";
        RunUntil([&] {
            // The whole log is scanned again on each try, so the count has to start again too. It
            // goes up only on lines with the prefix, because && skips the increment on the others.
            int seen = 0;
            for (const auto& line : h.log.Lines())
                if (line.text.rfind("CrossPromo : ", 0) == 0 && seen++ >= after) {
                    found = line.text;
                    return true;
                }
            return false;
        });
        return found;
    }
    // Frames until the server has seen `n` requests (bounded).
    bool RunUntilServerHas(size_t n) {
        RunUntil([&] { return server.Requests().size() >= n; });
        // Asked again because the wait also ends at its limit, with the requests still missing.
        return server.Requests().size() >= n;
    }
    // Returns at once when nothing is in flight, so the request to wait for must have been started
    // before the call.
    void RunUntilIdle() {
        RunUntil([] { return engine::Http::InFlight() == 0; });
    }

    support::Harness h;
    LoopbackServer server;
    engine::GameObject* panel = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* playButton = nullptr;
    game::CrossPromotion* promo = nullptr;
};

struct PromoCase {
    std::string what;
    Reply reply;
    std::string logged;  // a fragment of the line after the app identifier's
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes, which for the large replies would be useless.
void PrintTo(const PromoCase& c, std::ostream* os) { *os << c.what; }

class PromoReplies : public CrossPromo, public testing::WithParamInterface<PromoCase> {};

TEST_P(PromoReplies, AreLoggedAndTheGameGoesOn) {
    // The reply has to be in place before the first frame, which sends the request.
    server.Serve(kPromoPath, GetParam().reply);
    Make(server.Base());
    // Still in time, as no frame has run since Make.
    if (GetParam().reply.stall) promo->requestTimeout = 1.0f;  // short, so the stalled reply times out quickly
    h.RunFrames(1);
    EXPECT_FALSE(panel->ActiveSelf()) << "the panel hides when it starts";
    EXPECT_EQ(NextPromoLine(0), "CrossPromo : " + kAppId);
    const std::string line = NextPromoLine(1);
    // A fragment is enough, as the rest of an error's wording is not fixed here; the success case
    // gives the whole line, prefix included.
    EXPECT_NE(line.find(GetParam().logged), std::string::npos) << line;
    EXPECT_EQ(server.Count(kPromoPath), 1) << "one request per start";
    EXPECT_EQ(engine::Http::InFlight(), 0);
    EXPECT_FALSE(panel->ActiveSelf()) << "the reply is only logged";
}

// One byte past the cap: 1048576 + 1 = 1048577 bytes, the smallest reply that has to be refused.
const std::string kBig(game::CrossPromotion::kMaxReplyBytes + 1, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, PromoReplies,
    testing::Values(
        PromoCase{"success", {.body = R"({"promo":"Tiny Bakery"})"}, R"(CrossPromo : {"promo":"Tiny Bakery"})"},
        PromoCase{"error status", {.status = 500, .body = "oops"}, "CrossPromo : HTTP error 500"},
        PromoCase{"stalled", {.stall = true}, "timed out"},
        PromoCase{"too large, said up front", {.body = kBig}, "larger than 1048576 bytes"},
        PromoCase{"too large, found on the way", {.body = kBig, .noLength = true}, "larger than 1048576 bytes"},
        PromoCase{"redirect to https", {.status = 302, .headers = {{"Location", "https://127.0.0.1/x"}}}, "refused"},
        PromoCase{"redirect to another scheme", {.status = 301, .headers = {{"Location", "ftp://127.0.0.1/x"}}}, "refused"},
        PromoCase{"redirect to another host", {.status = 302, .headers = {{"Location", "http://localhost/x"}}}, "refused"}));

TEST_F(CrossPromo, ARefusedConnectionIsLogged) {
    Make("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()));
    const std::string line = NextPromoLine(1);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(line.find("onnect"), std::string::npos) << line;
}

TEST_F(CrossPromo, ARedirectOnTheSameHostIsFollowed) {
    // Base() keeps the scheme, host and port of the first request, unlike the refused redirects in
    // the table above. The log then shows the final body and nothing of the 302.
    server.Serve(kPromoPath, {.status = 302, .headers = {{"Location", server.Base() + "/moved"}}});
    server.Serve("/moved", {.body = "here"});
    Make(server.Base());
    EXPECT_EQ(NextPromoLine(1), "CrossPromo : here");
}

TEST_F(CrossPromo, NothingIsLoggedWithoutIsLogEnabledNotEvenAnError) {
    server.Serve(kPromoPath, {.status = 404});
    Make(server.Base(), false);
    // With no log line to wait for, the test waits for the request to arrive and then to end.
    // Checking sooner could pass merely because the 404 had not come back yet.
    ASSERT_TRUE(RunUntilServerHas(1));
    RunUntilIdle();
    // The shorter text, without the colon, also covers the app identifier's line.
    EXPECT_FALSE(h.log.AnyContaining("CrossPromo"));
}

TEST_F(CrossPromo, ThePanelsBackButtonAndBackKeyWorkOnlyWhileShown) {
    Make("http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()));
    h.RunFrames(1);
    // An injected key is handled by the next frame, hence the single frame after each injection.
    engine::Input::InjectBackKey();
    h.RunFrames(1);
    EXPECT_FALSE(promo->isPromoShown);
    promo->ShowCrossPromo();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(h.log.Contains("CrossPromo : call in show cross promo"));
    engine::Input::InjectBackKey();
    h.RunFrames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    // The link is set by hand, since the closed port gives no reply that could bring one.
    promo->gameLink = "https://example.org/store/bakery";
    promo->ButtonClick(playButton);
    EXPECT_NE(engine::Application::LastOpenedUrl(), promo->gameLink) << "hidden: the buttons do nothing";
    // The same click now opens the link, so it was the hidden panel that stopped it before.
    promo->ShowCrossPromo();
    promo->ButtonClick(playButton);
    EXPECT_EQ(engine::Application::LastOpenedUrl(), promo->gameLink);
    promo->ButtonClick(backButton);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(CrossPromo, AQuitDuringAStalledRequestLetsItGoAtOnce) {
    server.Serve(kPromoPath, {.stall = true});
    Make(server.Base());
    // Far longer than the 90 s wait limit, so within this test the request cannot end by timing
    // out; only clearing the scene can end it.
    promo->requestTimeout = 600.0f;
    ASSERT_TRUE(RunUntilServerHas(1));
    ASSERT_EQ(engine::Http::InFlight(), 1);
    // Quit is announced while the objects still exist, then they are destroyed. After Clear the
    // fixture's pointers to them are dangling, so the checks below use only the client and the
    // server.
    h.scene.BroadcastQuit();
    h.scene.Clear();
    EXPECT_EQ(engine::Http::InFlight(), 0) << "the routine's request went with it";
    EXPECT_TRUE(server.WaitForClosedStalls(1)) << "the connection was closed, not left to time out";
}

TEST_F(CrossPromo, ReleasingEverythingTurnsAHeldRequestIntoAFailure) {
    server.Serve("/slow", {.stall = true});
    engine::HttpRequest r = engine::Http::Get({.url = server.Base() + "/slow"});
    // No frames run in this test, so the loop has to poll the client itself to move the request
    // along.
    while (server.Requests().empty()) {
        engine::Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Http::ReleaseAll();
    // The handle outlives the release and reads as done and failed, so code waiting on it goes on
    // instead of waiting for a reply that cannot come.
    EXPECT_TRUE(r.IsDone());
    EXPECT_TRUE(r.Failed());
    EXPECT_TRUE(server.WaitForClosedStalls(1));
}

TEST_F(CrossPromo, OnlyHttpAndHttpsAreAsked) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
        // Checked straight after Get with no poll between, so the refusal has to be immediate.
        engine::HttpRequest r = engine::Http::Get({.url = url});
        EXPECT_TRUE(r.IsDone() && r.Failed()) << url;
    }
    EXPECT_EQ(engine::Http::InFlight(), 0);
}

struct PictureCase {
    std::string what;
    std::string path;
    Reply reply;
    std::string logged;  // empty: the picture is shown
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.what; }

class Pictures : public CrossPromo, public testing::WithParamInterface<PictureCase> {};

TEST_P(Pictures, AreShownOrLeaveThePanelAsItWas) {
    const PictureCase& c = GetParam();
    server.Serve(kPromoPath, {.body = "{}"});
    server.Serve("/upload/" + c.path, c.reply);
    Make(server.Base());
    EXPECT_EQ(NextPromoLine(1), "CrossPromo : {}");
    promo->StartRoutine(promo->GetPromoImage(c.path));
    if (c.logged.empty()) {
        // A shown picture has no log line to wait for, so the end of the download is awaited
        // instead, and one more frame lets the routine act on it.
        RunUntilIdle();
        h.RunFrames(1);
        const engine::TextureData* t = engine::Textures::Get(promo->gameImage->texture);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width, 3);
        EXPECT_EQ(t->height, 2);
        EXPECT_EQ(promo->txtGameName->text(), "Tiny Bakery") << "the texts follow the picture";
        return;
    }
    const std::string line = NextPromoLine(2);
    EXPECT_NE(line.find(c.logged), std::string::npos) << line;
    // Make gives the image no texture, so "unchanged" here means still none, and the name stays
    // empty because it is set only once a picture is shown.
    EXPECT_FALSE(promo->gameImage->texture) << "the picture is unchanged";
    EXPECT_EQ(promo->txtGameName->text(), "");
}

const std::string kHugeBmp(game::CrossPromotion::kMaxPictureBytes + 1, 'B');

// The wide picture is one pixel over the side limit but only 54 + 6148 = 6202 bytes long, so the
// byte cap cannot be what refuses it. %2e and %2E are escaped dots: "a/%2e%2e/%2E%2e/x" reads as
// "a/../../x" and climbs out of the upload folder, so a path must be judged with its escapes
// undone.
INSTANTIATE_TEST_SUITE_P(
    Table, Pictures,
    testing::Values(PictureCase{"a picture", "games/bakery.bmp", {.body = Bmp(3, 2)}, ""},
                    PictureCase{"too wide", "wide.bmp", {.body = Bmp(2049, 1)}, "2049 x 1, more than the 2048 x 2048"},
                    PictureCase{"too many bytes", "huge.bmp", {.body = kHugeBmp}, "larger than 4194304 bytes"},
                    PictureCase{"not a picture", "text.bmp", {.body = "hello"}, "not a picture"},
                    PictureCase{"missing", "gone.png", {.status = 404}, "HTTP error 404"},
                    PictureCase{"absolute", "/etc/passwd", {}, "picture path refused"},
                    PictureCase{"with a scheme", "http://127.0.0.1/x.png", {}, "picture path refused"},
                    PictureCase{"climbing", "../api/v1/x", {}, "picture path refused"},
                    PictureCase{"climbing, escaped", "a/%2e%2e/%2E%2e/x", {}, "picture path refused"}));

TEST_F(CrossPromo, ARefusedPicturePathSendsNothing) {
    server.Serve(kPromoPath, {.body = "{}"});
    Make(server.Base());
    EXPECT_EQ(NextPromoLine(1), "CrossPromo : {}");
    promo->StartRoutine(promo->GetPromoImage("../secret"));
    RunUntilIdle();
    // The one request is the promo's own; a refused path never reaches the server.
    EXPECT_EQ(server.Requests().size(), 1u);
}

} // namespace

namespace {

// The nursery's panel with the shipped endpoint, which this machine cannot reach: hidden from
// the start, and the day's board opens as ever.
TEST(CrossPromoInTheNursery, AnUnreachableEndpointLeavesThePanelHiddenAndTheGameGoingOn) {
    support::Nursery n;
    n.Boot();
    EXPECT_FALSE(n.Visible("GuiController/MainCanvas/CrossPromotion/Panel"));
    // The addresses come from the scene's own data here, not from Make, so changing the shipped
    // endpoint means changing these lines too.
    EXPECT_EQ(game::CrossPromotion::instance()->baseURL, "https://promo.example.org/api/v1/getpromo/");
    EXPECT_EQ(game::CrossPromotion::instance()->imageURL, "https://promo.example.org/upload/");
    EXPECT_EQ(n.Label(support::kCreditText), "5K");
}

} // namespace
