/*
 * Renders metafiles built by WmfBuilder through RenderWmf, then checks the image size and colours
 * sampled in each half. The picture claims 1000 x 500 units at 1000 per inch, which is 96 x 48
 * pixels at 96 dpi. A larger box keeps that size, and a smaller box scales the picture down while
 * keeping its 2:1 ratio. Unreadable bytes or a missing file give a null image.
 */
#include "app/wmf_picture.h"
#include "wmf_fixture.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kRed = 0x000000FF; // 0x00BBGGRR
constexpr uint32_t kBlue = 0x00FF0000;

std::string RedBluePicture()
{
    return WmfBuilder(1000, 500, 1000)
        .FilledRect(0, 0, 500, 500, kRed)
        .FilledRect(500, 0, 1000, 500, kBlue)
        .Bytes();
}

// Each channel may be off by up to 39, so smoothing at edges or colour conversion does not fail
// the check.
bool Near(QColor c, int r, int g, int b)
{
    return std::abs(c.red() - r) < 40 && std::abs(c.green() - g) < 40 &&
           std::abs(c.blue() - b) < 40;
}

TEST(WmfPicture, DrawsTheRecordsAtTheirOwnSize)
{
    const QImage image = RenderWmf(RedBluePicture(), QSize(400, 250));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(96, 48));
    EXPECT_TRUE(Near(image.pixelColor(20, 24), 255, 0, 0))
        << image.pixelColor(20, 24).name().toStdString();
    EXPECT_TRUE(Near(image.pixelColor(76, 24), 0, 0, 255))
        << image.pixelColor(76, 24).name().toStdString();
}

TEST(WmfPicture, ScalesDownToTheBoxKeepingProportions)
{
    const QImage image = RenderWmf(RedBluePicture(), QSize(48, 48));
    ASSERT_FALSE(image.isNull());
    // The 48 x 48 box limits the width to 48, and keeping the ratio halves the height to 24.
    EXPECT_EQ(image.size(), QSize(48, 24));
    EXPECT_TRUE(Near(image.pixelColor(10, 12), 255, 0, 0));
    EXPECT_TRUE(Near(image.pixelColor(38, 12), 0, 0, 255));
}

TEST(WmfPicture, UnusableBytesGiveNoImage)
{
    const std::string good = RedBluePicture();
    const std::string cases[] = {
        "",
        "not a metafile at all, just some text",
        good.substr(0, 30), // header cut short
        std::string(200, '\0'),
    };
    for (const std::string& bytes : cases)
        EXPECT_TRUE(RenderWmf(bytes, QSize(400, 250)).isNull()) << bytes.size();
}

TEST(WmfPicture, MissingFileGivesNoImage)
{
    EXPECT_TRUE(RenderWmfFile("/nonexistent/folder/Start.wmf", QSize(10, 10)).isNull());
}

} // namespace
