// engine/core/application.h — what the game may ask of the application: its identifier and
// version (from the build), opening an address in the browser, quitting. The backend installs
// the URL opener; without one (headless) the request is only logged.
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    static const std::string& Identifier();
    static const std::string& Version();
    // Only http and https addresses (the scheme in any case, no blank or control character) are
    // opened; anything else is refused with a warning.
    // Returns whether the address was handed to the opener.
    static bool OpenURL(std::string_view url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static const std::string& LastOpenedUrl();  // what the game last asked to open (tools, tests)

    // Safe from any thread (a signal watcher asks for the quit; the frame loop acts on it).
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }

private:
    static inline std::atomic<bool> quitRequested_ = false;
};

} // namespace engine
