// Compiled shaders kept on disk: a second build of the same sources loads the kept binary, and a
// kept file is never trusted blindly: a damaged, cut, foreign or driver-refused file makes the
// build compile the sources again and keep a good binary in its place; a folder that cannot be
// written only costs a warning.
#include "look_fixture.h"

#include "engine/core/log.h"
#include "engine/platform/sdl/gl_device.h"
#include "engine/platform/sdl/program_cache.h"
#include "support/daycare_process.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using engine::gl::Device;
using engine::gl::ProgramCache;

// Draws one triangle that covers the whole screen without a vertex buffer: gl_VertexID 0, 1 and 2
// give the corners (-1,-1), (3,-1) and (-1,3).
const char* kVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";
// Differs from kFragment only in the swizzle, so it yields a valid program whose kept file belongs
// to other sources.
const char* kOtherFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor.bgra; }
)";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next Load reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ProgramCacheLook : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        session = look::OpenOffscreen(error);
        ASSERT_TRUE(session) << error;
    }
    // Goes through the cache it is given, so it may load a kept file or compile and keep one. The
    // check is EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    unsigned Build(ProgramCache& cache, const char* fragment = kFragment) {
        std::string error;
        const unsigned program = Device::BuildProgram(kVertex, fragment, error, cache);
        EXPECT_NE(program, 0u) << error;
        return program;
    }

    std::unique_ptr<engine::SdlSession> session;
    support::TempDir dir;
};

TEST_F(ProgramCacheLook, TheNextBuildLoadsTheKeptBinary) {
    ProgramCache cache(dir.File("programs"));
    EXPECT_EQ(cache.Load(kVertex, kFragment), 0u) << "nothing is kept yet";
    Build(cache);
    EXPECT_TRUE(std::filesystem::is_regular_file(cache.PathFor(kVertex, kFragment)));
    EXPECT_NE(cache.Load(kVertex, kFragment), 0u);
    EXPECT_EQ(cache.Load(kVertex, kOtherFragment), 0u) << "other sources find nothing of this program's";
}

TEST_F(ProgramCacheLook, AFileThatIsNotAGoodBinaryIsCompiledOverAndReplaced) {
    ProgramCache cache(dir.File("programs"));
    // Built first so that its file exists to be copied over the other program's path below.
    Build(cache, kOtherFragment);
    Build(cache);
    const std::string path = cache.PathFor(kVertex, kFragment);
    const std::string good = ReadAll(path);
    const std::string other = ReadAll(cache.PathFor(kVertex, kOtherFragment));
    // The loop below starts at size() - 32, which would wrap around for a shorter file.
    ASSERT_GT(good.size(), 64u);
    std::string flipped = good;
    // Inverting a byte always changes it, and the length stays the same, so a check of the size
    // alone would miss this damage. In a file of 1000 bytes, bytes 968 to 999 change.
    for (size_t i = flipped.size() - 32; i < flipped.size(); ++i) flipped[i] = char(~flipped[i]);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbage", std::string(4096, '\x5a')},
        {"cut short", good.substr(0, good.size() / 2)},
        {"one byte too many", good + "x"},
        {"another program's file", other},
        {"the driver's bytes damaged", flipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path, c.bytes);
        // Load must refuse the file before Build runs, and accept it afterwards. That proves the
        // file on disk was replaced, not just that a program was compiled.
        EXPECT_EQ(cache.Load(kVertex, kFragment), 0u);
        Build(cache);
        EXPECT_NE(cache.Load(kVertex, kFragment), 0u) << "a good binary took its place";
    }
}

TEST_F(ProgramCacheLook, AFolderThatCannotBeWrittenOnlyWarns) {
    // A plain file stands where the parent folder should be, so creating the folder fails even for
    // root, whom permission bits would not stop.
    WriteAll(dir.File("a-file"), "not a folder");
    ProgramCache cache(dir.File("a-file") + "/programs");
    engine::LogCapture log;
    Build(cache);
    // The second build fails to keep its binary as well, yet must still return a program and add
    // no second warning.
    Build(cache);
    int warnings = 0;
    for (const engine::LogLine& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("cannot keep compiled shaders") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

} // namespace
