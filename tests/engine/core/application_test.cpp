// Opening an address: only http and https reach the browser; every other scheme, and anything
// with a blank or a control character in it, is refused with a warning and opens nothing.
#include "engine/core/application.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table. The name becomes the test's suffix, and opened is both the expected return
// value and the switch between the two sets of checks. The url is a std::string rather than a char
// pointer so that a row can carry a NUL byte.
struct UrlCase {
    const char* name;
    std::string url;
    bool opened;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UrlCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class OpenUrl : public testing::TestWithParam<UrlCase> {
protected:
    void SetUp() override {
        // The opener stands in for the browser. It writes into this fixture through the captured
        // this, so it must be taken out again before the fixture is gone.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            handed.push_back(url);
            return true;
        });
    }
    // The opener is set through a static function and would outlive the test, leaving a pointer to
    // a destroyed handed list.
    void TearDown() override { engine::Application::SetUrlOpener(nullptr); }
    std::vector<std::string> handed;
    engine::LogCapture log;
};

TEST_P(OpenUrl, HandsOnlyWebAddressesToTheBrowser) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(engine::Application::OpenURL(c.url), c.opened);
    if (c.opened) {
        EXPECT_EQ(handed, std::vector<std::string>{c.url});
        EXPECT_EQ(engine::Application::LastOpenedUrl(), c.url);
    } else {
        EXPECT_TRUE(handed.empty());
        EXPECT_TRUE(log.AnyContaining("app: refused to open")) << "the refusal is logged";
    }
}

// The last row gives its length, 21, which is the 20 characters of the address plus the NUL.
// Without a length the string would end before the NUL and become a plain address that is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenUrl,
    testing::Values(UrlCase{"Http", "http://example.org", true},
                    UrlCase{"HttpsWithPathQueryAndFragment", "https://example.org/daycare/privacy?x=1#top", true},
                    UrlCase{"UpperCaseWebScheme", "HTTPS://EXAMPLE.ORG", true},
                    UrlCase{"MixedCaseWebScheme", "Http://example.org", true},
                    UrlCase{"File", "file:///etc/passwd", false},
                    UrlCase{"JavaScript", "javascript:alert(1)", false},
                    UrlCase{"UpperCaseJavaScript", "JAVASCRIPT:alert(1)", false},
                    UrlCase{"Data", "data:text/html,<b>hello</b>", false},
                    UrlCase{"Intent", "intent://scan/#Intent;scheme=zxing;end", false},
                    UrlCase{"UpperCaseFile", "FILE:///etc/passwd", false},
                    UrlCase{"Ftp", "ftp://example.org", false},
                    UrlCase{"Mailto", "mailto:someone@example.org", false},
                    UrlCase{"SchemeRelative", "//example.org", false},
                    UrlCase{"LookalikeScheme", "httpx://example.org", false},
                    UrlCase{"SchemeOnly", "https://", false},
                    UrlCase{"OneSlash", "https:/example.org", false},
                    UrlCase{"Empty", "", false},
                    UrlCase{"Blank", " ", false},
                    UrlCase{"LeadingBlank", " https://example.org", false},
                    UrlCase{"TrailingBlank", "https://example.org ", false},
                    UrlCase{"BlankInside", "https://example.org/a b", false},
                    UrlCase{"TabInside", "https://example.org/\tx", false},
                    UrlCase{"NewlineInside", "https://example.org/\nfile:///etc/passwd", false},
                    UrlCase{"NulInside", std::string("https://example.org/\0x", 21), false}),
    [](const testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

} // namespace
