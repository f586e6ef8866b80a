// The pictures through the window: the background picture chosen, shown, kept and never repainted
// by play; the block-style dialog's outcome on the board; and the splash.
#include "platform/gdi/Color.h"
#include "platform/testing/TestSupport.h"
#include "solo/BackgroundPicture.h"
#include "solo/BlockPictures.h"
#include "solo/BufferedPaintBox.h"
#include "solo/GameDrawing.h"
#include "solo/SettingsFile.h"
#include "solo/SoloSplash.h"
#include "solo/WindowLayout.h"
#include "solo/tests/LookTest.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace solo {
namespace {

using testing::LookTest;
using testing::paletteColor;
using testing::quadrants;
using testing_support::messageBoxes;

// The background picture: shown stretched over the client area exactly while its option is
// checked; a JPEG or BMP becomes the picture and its path the setting.
TEST_F(LookTest, BackgroundPictureChosenAndShown)
{
    makeLookWindow();
    const QImage four = quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    struct Case {
        const char* name;
        const char* format;
    };
    for (const Case& c : {Case {"back.jpg", "JPG"}, Case {"back.bmp", "BMP"}}) {
        SCOPED_TRACE(c.name);
        pickedFile = pictureFile(c.name, four, c.format);
        ASSERT_TRUE(command("MenuBackImage"));
        EXPECT_EQ(solo->settings().backgroundPicture, pickedFile.toStdString());
        const QImage shown = background()->stretched().toImage();
        ASSERT_EQ(shown.size(), window->centralWidget()->size());
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
                && std::abs(a.blue() - b.blue()) < 40;
        };
        const int w = shown.width(), h = shown.height();
        EXPECT_TRUE(near(shown.pixelColor(w / 4, h / 4), Qt::red));
        EXPECT_TRUE(near(shown.pixelColor(3 * w / 4, h / 4), Qt::green));
        EXPECT_TRUE(near(shown.pixelColor(w / 4, 3 * h / 4), Qt::blue));
        EXPECT_TRUE(near(shown.pixelColor(3 * w / 4, 3 * h / 4), Qt::yellow));
    }
    EXPECT_TRUE(background()->isVisible());
    const QWidget* client = window->centralWidget();
    EXPECT_LT(client->children().indexOf(background()), client->children().indexOf(panel()))
        << "behind the game panel";
    command("MenuShowBack");
    EXPECT_FALSE(background()->isVisible());
    EXPECT_FALSE(background()->picture().isNull()) << "hiding keeps the picture";

    // Cancel changes nothing.
    const std::string path = solo->settings().backgroundPicture;
    pickedFile.clear();
    ASSERT_TRUE(command("MenuBackImage"));
    EXPECT_EQ(solo->settings().backgroundPicture, path);
    EXPECT_FALSE(background()->picture().isNull());
    EXPECT_TRUE(messageBoxes().shown.empty());
}

// A file that cannot be decoded keeps the picture shown and its path, and says so, naming it.
TEST_F(LookTest, UndecodablePictureKeepsThePrevious)
{
    makeLookWindow();
    pickedFile = pictureFile("good.jpg", quadrants(Qt::red, Qt::red, Qt::red, Qt::red), "JPG");
    ASSERT_TRUE(command("MenuBackImage"));
    const QImage before = background()->picture();

    const QString png = pictureFile("other.png", quadrants(Qt::blue, Qt::blue, Qt::blue, Qt::blue), "PNG");
    for (const QString& bad : {brokenFile("broken.jpg"), png}) {
        SCOPED_TRACE(bad.toStdString());
        messageBoxes().clear();
        pickedFile = bad;
        ASSERT_TRUE(command("MenuBackImage"));
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
        EXPECT_EQ(messageBoxes().shown[0].icon, platform::MsgIcon::Error);
        EXPECT_TRUE(messageBoxes().shown[0].text.contains(bad)) << messageBoxes().shown[0].text.toStdString();
        EXPECT_EQ(background()->picture(), before);
        EXPECT_EQ(solo->settings().backgroundPicture, program.filePath("good.jpg").toStdString());
    }
}

// At start-up a picture that is gone is silently none; one that is broken is reported and the
// other settings still apply.
TEST_F(LookTest, BackgroundPictureAtStartUp)
{
    struct Case {
        const char* what;
        QString path;
        bool picture;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"there", pictureFile("start.jpg", quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow), "JPG"), true,
            0},
        {"gone", program.filePath(QStringLiteral("gone.jpg")), false, 0},
        {"broken", brokenFile("broken.jpg"), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeIni("BackImage=" + QFile::encodeName(c.path) + "\r\nWindowColor=255\r\n");
        messageBoxes().clear();
        makeLookWindow();
        EXPECT_EQ(messageBoxes().shown.size(), c.boxes);
        EXPECT_EQ(!background()->picture().isNull(), c.picture);
        EXPECT_EQ(solo->settings().backgroundPicture, c.path.toStdString()) << "kept for the file";
        EXPECT_EQ(solo->settings().windowColor, 255u);
    }
}

// The picture is stretched once per size: play repaints neither it nor its stretch.
TEST_F(LookTest, PlayDoesNotRepaintTheBackgroundPicture)
{
    makeLookWindow();
    pickedFile = pictureFile("back.jpg", quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow), "JPG");
    ASSERT_TRUE(command("MenuBackImage"));
    // Paints of the background picture and of the paint box above it.
    struct PaintCounter : QObject {
        int background = 0, box = 0;
        QObject* backgroundWidget;
        PaintCounter(QObject* b, QObject* p)
            : backgroundWidget(b)
        {
            b->installEventFilter(this);
            p->installEventFilter(this);
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++(watched == backgroundWidget ? background : box);
            return false;
        }
    } paints(background(), paintBox());
    const auto flushEvents = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };

    // Positive control: a new size stretches and repaints it, and the box above it.
    const int stretches = background()->stretchCount();
    window->resize(window->width() + 40, window->height() + 40);
    ASSERT_TRUE(testing_support::waitUntil([&] { return paints.background > 0 && paints.box > 0; }));
    EXPECT_EQ(background()->stretchCount(), stretches + 1);
    flushEvents();

    paints.background = 0;
    start();
    game().setLevel(10);
    for (int tick = 0; tick < 200 && game().isRunning(); ++tick) {
        window->gravityTick();
        if (tick % 10 == 0)
            QCoreApplication::processEvents();
    }
    // The play's last change reaches the screen with the next frame: once the box has shown it,
    // whatever that frame repaints has been painted.
    ASSERT_TRUE(game().isRunning());
    window->handleGameKey(solo->settings().keys.drop);
    const int boxPaints = paints.box;
    ASSERT_TRUE(testing_support::waitUntil([&] { return paints.box > boxPaints; }));
    flushEvents();
    EXPECT_EQ(paints.background, 0);
    EXPECT_EQ(background()->stretchCount(), stretches + 1);
}

class BlockStyleWindowTest : public LookTest {
public:
    // Picks in the dialog as a player would, then presses a button.
    static testing::DialogScript::Step choose(int style, bool useDefault, bool own, const char* button)
    {
        return [=](QDialog& dialog) {
            // The styles can be picked only while the default look is not chosen.
            auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("UseDefault"));
            if (box->isChecked())
                box->click();
            if (auto* radio = dialog.findChild<QRadioButton*>(QStringLiteral("Style%1").arg(style)))
                radio->click();
            if (useDefault && !box->isChecked())
                box->click();
            if (own) {
                dialog.findChild<QCheckBox*>(QStringLiteral("SelectOther"))->click();
                dialog.findChild<QPushButton*>(QStringLiteral("SelectOtherBtn"))->click();
            }
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        };
    }
    void openDialog(testing::DialogScript::Step step)
    {
        dialogs.then(std::move(step));
        ASSERT_TRUE(command("MenuBlockStyle"));
        EXPECT_EQ(dialogs.stepsLeft(), 0);
    }
    bool pictureIs(int style) const { return solo->look().blocks().blockPicture() == blockPicture(style); }
};

// OK on the dialog as it opens gives style 1, whatever was chosen before; the mode stays as it was.
TEST_F(BlockStyleWindowTest, OkUntouchedGivesStyleOne)
{
    for (bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "picture mode" : "default look");
        writeIni(pictures ? "UseImageBlock=1\r\n" : "UseImageBlock=0\r\n");
        makeLookWindow();
        openDialog(choose(6, !pictures, false, "OkBtn"));
        ASSERT_TRUE(pictureIs(6));
        ASSERT_EQ(solo->look().blocksArePictures(), pictures);

        openDialog([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("方块式样"));
            EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("UseDefault"))->isChecked(), !pictures);
            EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("Style1"))->isChecked());
            dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        });
        EXPECT_EQ(solo->look().blocksArePictures(), pictures);
        EXPECT_EQ(solo->settings().useBlockPicture, pictures);
        EXPECT_TRUE(pictureIs(1));
    }
}

// The default look turns pictures off but still takes the chosen picture, shown once pictures
// come back; Cancel changes nothing.
TEST_F(BlockStyleWindowTest, DefaultLookKeepsTheChosenPicture)
{
    makeLookWindow();
    openDialog(choose(5, true, false, "OkBtn"));
    EXPECT_FALSE(solo->look().blocksArePictures());
    EXPECT_FALSE(solo->settings().useBlockPicture);
    EXPECT_TRUE(pictureIs(5));

    openDialog(choose(8, false, false, "CancelBtn"));
    EXPECT_FALSE(solo->look().blocksArePictures());
    EXPECT_TRUE(pictureIs(5)) << "Cancel";

    // A landed block shows the picture in 14 x 14 pixels once pictures are on again.
    start();
    window->handleGameKey(platform::vk::Shift);
    openDialog(choose(5, false, false, "OkBtn"));
    EXPECT_TRUE(solo->look().blocksArePictures());
    const QImage stretched = solo->look().blocks().stretchedBlock();
    const int x = cellPixelX(10), y = cellPixelY(26);
    EXPECT_EQ(paintBox()->buffer().pixelColor(x + 7, y + 7), stretched.pixelColor(7, 7));
}

TEST_F(BlockStyleWindowTest, OwnPictureWinsOverTheSelectedStyle)
{
    makeLookWindow();
    const QImage own = quadrants(Qt::magenta, Qt::magenta, Qt::cyan, Qt::cyan);
    pickedFile = pictureFile("own.bmp", own, "BMP");
    openDialog(choose(3, false, true, "OkBtn"));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(solo->look().blocks().blockPicture(), own.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(solo->look().blocksArePictures());
}

// After the dialog the board is drawn again, whatever the result.
TEST_F(BlockStyleWindowTest, BoardIsRedrawnAfterTheDialog)
{
    makeLookWindow();
    for (const char* button : {"CancelBtn", "OkBtn"}) {
        SCOPED_TRACE(button);
        paintBox()->buffer().setPixelColor(100, 100, Qt::white);
        openDialog(choose(2, false, false, button));
        EXPECT_EQ(boxPixel(100, 100), solo->look().playfieldColor());
    }
}

TEST(SplashTest, BorderlessPictureCentredOnTheScreen)
{
    SoloSplash splash;
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(357, 239));
    const auto* picture = splash.findChild<QLabel*>(QStringLiteral("ImageSplash"));
    ASSERT_TRUE(picture);
    const QImage image = picture->pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(357, 239));
    EXPECT_NE(image.pixel(10, 10), image.pixel(300, 200)) << "a picture, not a plain colour";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash.geometry().center(), screen.center());
}

} // namespace
} // namespace solo
