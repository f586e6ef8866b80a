// Skins' pictures on screens of ratio 1 and 2: a section's picture for dense screens is read with
// its ratio, button faces and tiled backgrounds take it on a screen of ratio 2 and follow a window
// that moves, and on a 1x screen everything is as without it.
#include "platform/skin/SkinEngine.h"
#include "platform/skin/tests/SkinTestFiles.h"
#include "platform/testing/PictureChecks.h"

#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform::skin;
using namespace testing_support;

namespace {

const QColor FaceAt1x(200, 40, 40), FaceAt2x(40, 40, 200);
const QColor PanelAt1x(40, 160, 40), PanelAt2x(220, 200, 40);

// A button face and a panel background, each with a picture for dense screens when `dense`.
QByteArray skinWithPictures(bool dense)
{
    QByteArray extra = "[button]\npicture = " + skin_test::pngOf(8, 8, FaceAt1x).toBase64() + "\n";
    if (dense)
        extra += "picture.2x = " + skin_test::pngOf(16, 16, FaceAt2x).toBase64() + "\n";
    extra += "[panel]\npicture = " + skin_test::pngOf(4, 4, PanelAt1x).toBase64() + "\n";
    if (dense)
        extra += "picture.2x = " + skin_test::pngOf(8, 8, PanelAt2x).toBase64() + "\n";
    return skin_test::skinText("Dense", extra);
}

TEST(SkinPictures, ThePictureForDenseScreensCarriesItsRatio)
{
    const Skin skin = prepareSkin(parseSkinText(skinWithPictures(true)));
    const QString panel = QStringLiteral("panel"), button = QStringLiteral("button"),
                  list = QStringLiteral("list");
    ASSERT_TRUE(skin.picture(panel, 2));
    EXPECT_EQ(skin.picture(panel, 2)->devicePixelRatio(), 2.0);
    EXPECT_EQ(skin.picture(panel, 2)->size(), QSize(8, 8));
    EXPECT_EQ(skin.picture(panel, 2)->pixelColor(3, 3), PanelAt2x);
    EXPECT_EQ(skin.picture(panel)->pixelColor(3, 3), PanelAt1x) << "1x keeps its own";
    EXPECT_EQ(skin.picture(button, 1.5)->pixelColor(0, 0), FaceAt2x)
        << "any ratio above 1 takes the finer one";
    // The tiled background follows; the button's picture is a face, not a background.
    EXPECT_EQ(skin.palette(panel, 2).brush(QPalette::Window).textureImage().pixelColor(0, 0), PanelAt2x);
    EXPECT_EQ(skin.palette(panel, 1).brush(QPalette::Window).textureImage().pixelColor(0, 0), PanelAt1x);
    EXPECT_EQ(&skin.palette(list, 2), &skin.palette(list, 1)) << "a section without pictures has one palette";
    EXPECT_EQ(&skin.palette(button, 2), &skin.palette(button, 1));

    const Skin plain = prepareSkin(parseSkinText(skinWithPictures(false)));
    EXPECT_EQ(plain.picture(panel, 2), plain.picture(panel, 1))
        << "without a finer picture, the one there is";
    EXPECT_TRUE(plain.densePalettes.empty());
}

TEST(SkinOnTwoScreens, FacesAndBackgroundsFollowTheScreenAndStayAsTheyWereAt1x)
{
    QScreen* plainScreen = screenOfRatio(1);
    QScreen* denseScreen = screenOfRatio(2);
    ASSERT_TRUE(plainScreen && denseScreen) << "runs on two offscreen screens (ctest sets QT_QPA_PLATFORM)";

    struct Shown {
        QImage button, panel;
    };
    // The two controls as they show on a screen, under a skin with or without the finer pictures.
    auto showOn = [&](QScreen* screen, bool dense) {
        SkinEngine engine;
        engine.applySkin(prepareSkin(parseSkinText(skinWithPictures(dense))));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QPushButton(QString());
        auto* panel = new QFrame;
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFixedSize(60, 30);
        layout->addWidget(button);
        layout->addWidget(panel);
        window.resize(120, 100);
        window.setScreen(screen);
        window.move(screen->geometry().topLeft() + QPoint(10, 10));
        window.show();
        std::vector<Shown> shown;
        QScreen* other = screen == denseScreen ? plainScreen : denseScreen;
        for (QScreen* s : {screen, other, screen}) {
            EXPECT_TRUE(moveToScreen(&window, s));
            shown.push_back({button->grab().toImage(), panel->grab().toImage()});
        }
        return shown;
    };

    const auto centre
        = [](const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); };
    const std::vector<Shown> dense = showOn(plainScreen, true); // 1x, 2x, 1x
    const std::vector<Shown> plain = showOn(plainScreen, false);
    EXPECT_EQ(centre(dense[0].button), FaceAt1x);
    EXPECT_EQ(centre(dense[0].panel), PanelAt1x);
    EXPECT_EQ(centre(dense[1].button), FaceAt2x);
    EXPECT_EQ(centre(dense[1].panel), PanelAt2x);
    EXPECT_EQ(centre(dense[2].button), FaceAt1x) << "back on the 1x screen";
    EXPECT_EQ(centre(dense[2].panel), PanelAt1x);
    EXPECT_EQ(centre(plain[1].button), FaceAt1x) << "without a finer picture the face is enlarged";
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(dense[i].button, plain[i].button) << "at 1x every pixel as without the finer pictures";
        EXPECT_EQ(dense[i].panel, plain[i].panel);
    }

    // Made on the 2x screen, then moved to the 1x one.
    const std::vector<Shown> madeDense = showOn(denseScreen, true); // 2x, 1x, 2x
    EXPECT_EQ(centre(madeDense[0].panel), PanelAt2x);
    EXPECT_EQ(centre(madeDense[1].panel), PanelAt1x);
    EXPECT_EQ(madeDense[1].panel, plain[0].panel);
}

} // namespace
