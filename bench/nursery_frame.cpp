// bench/nursery_frame.cpp — what one drawn frame of the real nursery costs on this machine's GL
// (llvmpipe with no display), for scripts/bench. Builds the game's scene over an in-memory save,
// plays it to the view asked for, then draws frames and prints one line:
//   <wall ms per frame>\t<CPU ms per frame, every thread>\t<draw calls>\t<peak RSS MB>\t<share of
//   the screen drawn per frame>
// Views: board (the classified board after boot), day4 (the day view with four babies seated),
// minigame (a spoon-feeding game in progress over the day view).
//   bench_nursery_frame --view board --frames 200 [--samples 4] [--size 720x1280] [--redraw whole|changes] [--kept window|framebuffer|off]
//       [--detail levels|full] [--shot frame.png]
#ifdef DAYCARE_HAS_WINDOW
#include "engine/core/application.h"
#include "engine/platform/sdl/sdl_backend.h"
#include "support/window.h"
#include "harness/nursery.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

} // namespace

int main(int argc, char** argv) {
    std::string view = "board";
    int frames = 200, samples = 4, width = 720, height = 1280;
    bool whole = true, detail = true;
    auto kept = engine::SdlSession::KeptFrame::Window;
    std::string shot;  // a PNG of the last frame
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--view") view = v;
        else if (a == "--frames") frames = std::max(1, std::atoi(v.c_str()));
        else if (a == "--samples") samples = std::atoi(v.c_str());
        else if (a == "--size") std::sscanf(v.c_str(), "%dx%d", &width, &height);
        else if (a == "--redraw") whole = v != "changes";
        else if (a == "--kept") kept = v == "off" ? engine::SdlSession::KeptFrame::Off
                                      : v == "framebuffer" ? engine::SdlSession::KeptFrame::Framebuffer
                                                           : engine::SdlSession::KeptFrame::Window;
        else if (a == "--detail") detail = v != "full";
        else if (a == "--shot") shot = v;
    }
    support::Nursery n;
    if (view != "board") {
        // A player on day 5 or later: four babies a day.
        n.SaveReturningPlayer();
        n.store().SetInt(K("dayCount"), 6);
    }
    std::string error;
    auto session = bench::OpenWindow(width, height, samples, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    session->Attach(n.loop);
    // whole: every frame drawn whole, even when it would look the same (a camera moving);
    // changes: as the game draws, only where the picture changed (frames with none cost nothing).
    session->SetRedrawEveryFrame(whole);
    session->SetKeptFrame(kept);
    session->SetDetailLevels(detail);
    if (view == "board") {
        n.Boot();
        n.WaitForFade();
    } else {
        if (!n.BeginDay(4)) {
            std::fprintf(stderr, "bench: four babies could not be chosen\n");
            return 2;
        }
        if (view == "minigame") {
            // As a player starts one: the first cry answered from the menu.
            if (!n.CareFor(game::MiniGameType::SpoonFeeding)) {
                std::fprintf(stderr, "bench: no spoon-feeding game could be started\n");
                return 2;
            }
            n.RunSeconds(0.5);
        }
    }
    // Warm up: textures, text and programs are made on first use.
    for (int i = 0; i < 20; ++i) {
        session->Frame(n.loop, 1.0 / 60);
        session->Present();
    }
    session->Finish();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuSeconds();
    double drawnPixels = 0;
    for (int i = 0; i < frames; ++i) {
        session->Frame(n.loop, 1.0 / 60);
        if (session->LastFrameDrawn()) drawnPixels += double(session->Stats().redrawnPixels);
        session->Present();
        session->Finish();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = CpuSeconds() - c0;
    std::printf("%.3f\t%.3f\t%d\t%.1f\t%.3f\n", wall * 1e3 / frames, cpu * 1e3 / frames, session->Stats().drawCalls, PeakRssMb(),
                drawnPixels / (double(frames) * width * height));
    if (!shot.empty() && !engine::sdl::WritePng(session->Capture(), shot, error)) std::fprintf(stderr, "%s\n", error.c_str());
    session->Detach();
    return 0;
}
#else
int main() { return 0; }
#endif
