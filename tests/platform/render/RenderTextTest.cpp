/*
 * Checks how text is measured, broken into lines, turned into pixels and matched to font files.
 * The fixture gives a test its own TextRasterizer and TextStyle, so a test can change the style
 * step by step without affecting the next. The font override test builds its own rasterizers
 * instead, because it needs asset folders with chosen contents.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/Log.h"
#include "platform/render/TextRasterizer.h"

using namespace eng;

// Text layout needs no window, so these run headless too.
class RenderText : public ::testing::Test {
protected:
    TextRasterizer text{TRUCKGAME_ASSET_DIR};
    TextStyle style;
};

TEST_F(RenderText, WrapsWordsIntoTheBoxAndKeepsNewlines) {
    ASSERT_TRUE(text.ready());
    style.size = 20;
    const std::string s = "Deliver the cargo to the harbour before the sun sets";
    // A width of 0 means no limit, so this is the size of the text on a single line.
    Vec2 oneLine = text.measure(s, style, 0);
    std::vector<std::string> lines = text.layoutLines(s, style, 150);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(text.measure(l, style, 0).x, 150) << l;
        EXPECT_FALSE(l.empty());
        joined += (joined.empty() ? "" : " ") + l;
    }
    // Joining the lines with single spaces restores the input, so a wrap consumes exactly the
    // space it breaks at and loses no word.
    EXPECT_EQ(joined, s);
    Vec2 wrapped = text.measure(s, style, 150);
    EXPECT_LE(wrapped.x, 150);
    EXPECT_LT(wrapped.x, oneLine.x);
    EXPECT_NEAR(wrapped.y, oneLine.y + text.lineHeight(style) * float(lines.size() - 1), 1.0f);

    std::vector<std::string> explicitLines = text.layoutLines("a\n\nb", style, 0);
    EXPECT_EQ(explicitLines, (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(RenderText, BreaksAWordWiderThanTheBox) {
    style.size = 16;
    std::vector<std::string> lines = text.layoutLines("Überlandtransportgesellschaft", style, 60);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(text.measure(l, style, 0).x, 60) << l;
        joined += l;
    }
    // The pieces are joined without a separator, because a break inside a word has no space to
    // consume and must not add a hyphen.
    EXPECT_EQ(joined, "Überlandtransportgesellschaft");
}

TEST_F(RenderText, SizeBoldAndAlignmentShapeTheRaster) {
    style.size = 12;
    Vec2 small = text.measure("Truck", style, 0);
    style.size = 24;
    Vec2 big = text.measure("Truck", style, 0);
    EXPECT_GT(big.x, small.x * 1.6f);
    EXPECT_GT(big.y, small.y * 1.6f);
    style.bold = true;
    EXPECT_GT(text.measure("Truck", style, 0).x, big.x);

    // In a right-aligned block the short line's glyphs sit at the right edge.
    style.alignH = TextAlignH::Right;
    Image img;
    std::string err;
    ASSERT_TRUE(text.rasterize("a much longer line\nab", style, 0, img, err)) << err;
    int leftInk = 0, rightInk = 0;
    // The scan covers 16 rows ending 4 above the bottom, which at size 24 belong to the short
    // second line: an image 60 high gives rows 40 to 55. Alpha above 128 counts as ink, and with
    // right alignment the left half must have none.
    int lastRow = img.height - 4;
    for (int y = lastRow - 16; y < lastRow; ++y)
        for (int x = 0; x < img.width; ++x)
            (x < img.width / 2 ? leftInk : rightInk) += img.at(x, y)[3] > 128;
    EXPECT_EQ(leftInk, 0);
    EXPECT_GT(rightInk, 20);
}

TEST_F(RenderText, UnknownFontFallsBackToTheDefault) {
    Log::Capture log;
    EXPECT_EQ(text.resolveFontPath("NoSuchFont", false), text.resolveFontPath("", false));
    EXPECT_NE(text.resolveFontPath("", true), text.resolveFontPath("", false));
    style.font = "NoSuchFont";
    EXPECT_GT(text.measure("x", style, 0).x, 0);
    // The missing font was asked for twice, by resolveFontPath and again by measure, but may be
    // reported once.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u) << "warn once per missing font: " << log.dump();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchFont"));
}

TEST(RenderTextFonts, FontsUnderAssetsOverrideTheDefaults) {
    namespace fs = std::filesystem;
    fs::path assets = fs::path(TRUCKGAME_BINARY_DIR) / "render-test" / "font-assets";
    fs::create_directories(assets / "fonts");
    const fs::path serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    const fs::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    // Without an error code argument, copy_file throws when the source is missing, so this test
    // needs both DejaVu fonts installed. Overwriting lets it run again in the same build folder.
    fs::copy_file(serif, assets / "fonts" / "default.ttf", fs::copy_options::overwrite_existing);
    fs::copy_file(mono, assets / "fonts" / "Digits.ttf", fs::copy_options::overwrite_existing);

    // The test creates no "none" folder, so this rasterizer finds no overrides and shows the
    // defaults for comparison.
    TextRasterizer plain{(assets / "none").string()};
    TextRasterizer custom{assets.string()};
    EXPECT_EQ(custom.resolveFontPath("", false), (assets / "fonts" / "default.ttf").string());
    EXPECT_EQ(custom.resolveFontPath("Digits", false), (assets / "fonts" / "Digits.ttf").string());
    EXPECT_EQ(custom.resolveFontPath("Digits.ttf", false), (assets / "fonts" / "Digits.ttf").string());
    // No bold variant shipped: the regular default of the folder, not the system bold.
    EXPECT_EQ(custom.resolveFontPath("", true), (assets / "fonts" / "default.ttf").string());
    EXPECT_NE(plain.resolveFontPath("", false), custom.resolveFontPath("", false));

    TextStyle style;
    style.size = 20;
    TextStyle monoStyle = style;
    monoStyle.font = "Digits";
    // A monospaced face gives "iiii" and "MMMM" the same width; the proportional default does not.
    EXPECT_FLOAT_EQ(custom.measure("iiii", monoStyle, 0).x, custom.measure("MMMM", monoStyle, 0).x);
    EXPECT_LT(plain.measure("iiii", style, 0).x, plain.measure("MMMM", style, 0).x);
}
