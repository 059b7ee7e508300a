// tests/engine/runtime_fixture.h — the fixture of the runtime tests: a fresh scene and frame loop
// on a clock at zero with no pending input and a silent log, and Probe, a counting component that
// writes every step it receives into a shared log as "<name>.<Step>".
#pragma once
#include "engine/core/component.h"
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using StepLog = std::vector<std::string>;

class Probe : public engine::Component {
public:
    Probe(StepLog* log, std::string name) : log_(log), name_(std::move(name)) {}

    // Optional extra work, run after the step is logged.
    std::function<void(Probe&)> onCreate, onStart, onUpdate, onLateUpdate, onDestroy;

    void OnCreate() override { Step("OnCreate", onCreate); }
    void OnStart() override { Step("OnStart", onStart); }
    void OnUpdate() override { Step("OnUpdate", onUpdate); }
    void OnPhysicsStep() override { if (logPhysics) Note("OnPhysicsStep"); ++physicsSteps; }
    void OnLateUpdate() override { Step("OnLateUpdate", onLateUpdate); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Note(paused ? "OnPause" : "OnResume"); }
    void OnApplicationQuit() override { Note("OnQuit"); }

    void Note(const std::string& what) { log_->push_back(name_ + "." + what); }
    const std::string& name() const { return name_; }
    bool logPhysics = false;
    int physicsSteps = 0;

private:
    void Step(const char* what, const std::function<void(Probe&)>& extra) {
        Note(what);
        if (extra) extra(*this);
    }
    StepLog* log_;
    std::string name_;
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FrameLoop::ResetClock();
        engine::Input::Reset();
        engine::UiEvents::Reset();
        engine::Tweens::KillAll();
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    Probe* AddProbe(engine::GameObject* object, const std::string& name) {
        return object->AddComponent<Probe>(&steps, name);
    }
    // Runs frames of the headless clock (60 per second unless told).
    void Frames(int n, int fps = 60) { loop.RunSimulated(n, fps); }
    // The entries of the log that end in ".<step>", in order.
    StepLog Only(const std::string& step) const {
        StepLog out;
        for (const auto& s : steps)
            if (s.size() > step.size() && s.compare(s.size() - step.size(), step.size(), step) == 0 &&
                s[s.size() - step.size() - 1] == '.')
                out.push_back(s);
        return out;
    }

    engine::LogCapture logs;
    StepLog steps;
    StepLog lifecycle;  // a second log, for probes whose steps a test keeps apart
    engine::Scene scene;  // after the logs: its components write to them as they go
    engine::FrameLoop loop{scene};
};
