/*
 * Feeds made-up facts about the machine to ChooseRenderer and checks the decision that comes back:
 * software or not, whether the driver is still to be checked, and a reason that names what settled
 * it. The table fixes which input wins when several apply. Two further tests cover the helpers
 * around that choice, one telling software OpenGL drivers by name and one reading the option's
 * word.
 */
#include <gtest/gtest.h>

#include "platform/sdl/RendererChoice.h"

namespace eng {
namespace {

struct ChoiceCase {
  const char* name;
  RendererPreference preference;
  GraphicsFacts facts;
  bool software;
  // Expected true in one row only: Auto, a device present and nothing set by the user. A forced
  // setting, the browser or an explicit option leaves it false.
  bool checkDriver;
  const char* reasonPart;
};

class RendererChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoiceTest, PicksTheRendererAndSaysWhy) {
  const ChoiceCase& c = GetParam();
  const RendererDecision decision = ChooseRenderer(c.preference, c.facts);
  EXPECT_EQ(decision.software, c.software);
  EXPECT_EQ(decision.checkDriver, c.checkDriver);
  // Matches a part of the reason, so its wording may change as long as it still names the deciding
  // fact.
  EXPECT_NE(decision.reason.find(c.reasonPart), std::string::npos) << decision.reason;
}

GraphicsFacts Gpu() { return {true, "", "", false}; }
GraphicsFacts NoGpu() { return {false, "", "", false}; }

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererChoiceTest,
    ::testing::Values(
        ChoiceCase{"NoDeviceDrawsInSoftware", RendererPreference::Auto, NoGpu(), true, false, "no GPU device"},
        ChoiceCase{"ADeviceIsCheckedByItsDriversName", RendererPreference::Auto, Gpu(), false, true, "GPU device"},
        ChoiceCase{"MesaForcedToSoftware",
                   RendererPreference::Auto,
                   {true, "LIBGL_ALWAYS_SOFTWARE=1", "", false},
                   true,
                   false,
                   "LIBGL_ALWAYS_SOFTWARE=1"},
        ChoiceCase{"TheUsersSdlSettingWins",
                   RendererPreference::Auto,
                   {false, "", "opengl", false},
                   false,
                   false,
                   "SDL_RENDER_DRIVER=opengl"},
        ChoiceCase{"TheUsersSdlSoftwareSetting",
                   RendererPreference::Auto,
                   {true, "", "software", false},
                   true,
                   false,
                   "SDL_RENDER_DRIVER=software"},
        ChoiceCase{"TheBrowserAlwaysUsesWebGl", RendererPreference::Auto, {true, "", "", true}, false, false, "WebGL"},
        // The option beats every fact, and is never second-guessed.
        ChoiceCase{"AskedForGpuWithoutADevice", RendererPreference::Gpu, NoGpu(), false, false, "--renderer gpu"},
        ChoiceCase{"AskedForSoftwareWithAGpu", RendererPreference::Software, Gpu(), true, false,
                   "--renderer software"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& test) { return test.param.name; });

TEST(RendererChoice, KnowsTheSoftwareOpenGlDriversByName) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
                           "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)",
                           "Software Rasterizer", "Mesa X11 swrast"}) {
    EXPECT_TRUE(IsSoftwareGlDriver(name)) << name;
  }
  // The Radeon name contains "LLVM" and must still count as hardware, so matching on that word
  // alone would fail here. An empty name is not software either.
  for (const char* name :
       {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
        "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""}) {
    EXPECT_FALSE(IsSoftwareGlDriver(name)) << name;
  }
}

TEST(RendererChoice, ReadsOnlyTheThreeWordsOfTheOption) {
  EXPECT_EQ(ParseRendererPreference("auto"), RendererPreference::Auto);
  EXPECT_EQ(ParseRendererPreference("gpu"), RendererPreference::Gpu);
  EXPECT_EQ(ParseRendererPreference("software"), RendererPreference::Software);
  EXPECT_EQ(ParseRendererPreference("GPU"), std::nullopt);
  EXPECT_EQ(ParseRendererPreference("opengl"), std::nullopt);
}

}  // namespace
}  // namespace eng
